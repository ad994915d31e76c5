/*
 * Collects a frame's draws as transformed pixel triangles, sorts and merges them into batches, and
 * has SDL render them into a 9:16 view centred in the output. The Draw calls convert their corners
 * to view pixels and end in Push, which copies the geometry into a queue between BeginFrame and
 * EndFrame. EndFrame builds the batches and draws them either straight onto the output or into a
 * view target that is then copied there with black bars. The queue and batches stay until the next
 * BeginFrame, so ViewFrame and CopyFrameTo can draw the same frame again for a read-back. The
 * flags hasFrame_ and targetCurrent_ tell whether a frame exists and whether the view target
 * already holds it. Textures released while a queue may still use them are kept until the next
 * frame starts.
 */
#include "platform/render/Graphics.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/io/Debug.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/GlyphAtlas.hpp"
#include "platform/render/ScreenShake.hpp"
#include "platform/render/SoftwareGl.hpp"
#include "platform/render/SortingLayer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteAtlas.hpp"
#include "platform/render/Texture.hpp"

namespace {
// Clamps before scaling, so a channel above 1 saturates instead of wrapping in the 8-bit cast.
// Rounding is to nearest: 0.5 gives 127.5 and becomes 128.
SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        // Alpha shares the return after the switch, which also gives a value outside the enum
        // ordinary blending.
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// The part `visible` (fractions from the lower left) of a texture region (v runs down).
TextureRegion Trimmed(const TextureRegion& r, const Rect& visible) {
    // Because v runs down while `visible` runs up, its top edge sets the new v0. With v from 0 to
    // 1 and visible y from 0.25 to 1, v0 stays 0 and v1 becomes 0.75: the lowest quarter of the
    // picture is cut.
    const float du = r.u1 - r.u0, dv = r.v1 - r.v0;
    return {r.texture, r.u0 + visible.xMin() * du, r.v0 + (1 - visible.yMax()) * dv, r.u0 + visible.xMax() * du,
            r.v0 + (1 - visible.yMin()) * dv};
}

// How many batches back a draw may move to join one of its texture and blend mode.
constexpr std::size_t kBatchLookBack = 16;

// The value must be exactly "software"; any other value, or none, leaves the accelerated drivers
// to be tried first.
bool ForcedSoftware() {
    const char* r = std::getenv("STARCOOP_RENDERER");
    return r && std::strcmp(r, "software") == 0;
}

// Creates a renderer for `window` with the driver named by the render-driver hint `driver`.
SDL_Renderer* CreateWithDriver(SDL_Window* window, const char* driver, Uint32 flags) {
    const char* previous = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // Copied into a string because setting the hint below may free the text `previous` points to.
    const std::string saved = previous ? previous : "";
    // A null driver leaves the hint as it is, so SDL picks by its current setting.
    if (driver) SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    // The hint is global to the process, so it is put back whether or not the renderer was made;
    // otherwise later renderers would inherit this driver.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, saved.empty() ? nullptr : saved.c_str());
    return r;
}
}  // namespace

// A coordinate outside the image reads as clear, so callers may sample past the edges. This also
// covers an empty image, where no coordinate is inside.
Color FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    // Rows are packed without padding, four bytes a pixel: in an image 10 wide, pixel (3, 2)
    // starts at byte (2 * 10 + 3) * 4 = 92. The cast comes first so that the product is computed
    // in size_t.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

bool FrameImage::SavePNG(const std::string& file) const {
    if (width <= 0 || height <= 0) {
        Debug::LogError("No frame to write to {}", file);
        return false;
    }
    // The surface borrows the pixels of `rgba` rather than copying them, so the vector must stay
    // unchanged until the surface is freed. The const_cast is there because SDL takes a mutable
    // pointer; saving only reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        Debug::LogError("Cannot write {}: {}", file, SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) Debug::LogError("Cannot write the PNG {}: {}", file, IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

ViewRect Graphics::FitView(int w, int h) {
    if (w <= 0 || h <= 0) return {0, 0, 0, 0};
    ViewRect v;
    // Compares w / h with 9 / 16 by cross-multiplying, which is exact; long long keeps the
    // products from overflowing. An exact 9:16 output takes this branch and gets no bars.
    if (static_cast<long long>(w) * 16 >= static_cast<long long>(h) * 9) {  // wide: bars left and right
        v.height = h;
        // At least one pixel, since a very flat output would otherwise round to a view of no
        // width.
        v.width = std::max(1, static_cast<int>(std::lround(h * 9.0 / 16.0)));
    } else {  // tall: bars above and below
        v.width = w;
        v.height = std::max(1, static_cast<int>(std::lround(w * 16.0 / 9.0)));
    }
    v.x = (w - v.width) / 2;
    v.y = (h - v.height) / 2;
    return v;
}

std::unique_ptr<Graphics> Graphics::CreateOffscreen(int width, int height) {
    // The driver can be chosen only before video starts; if it already runs, this renderer shares
    // the driver in use.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // The offscreen driver draws with EGL on Mesa and needs no display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    SoftwareGl::PrepareThreads();
    // SDL counts these initialisations. This one belongs to the Graphics being made: its
    // destructor gives it back, and so does the failure path below.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError("Off-screen rendering: SDL video cannot start: {}", SDL_GetError());
        return nullptr;
    }
    static bool pinned = false;
    if (!pinned) {
        // SDL video and the GL library stay loaded for the rest of the process:
        // loading Mesa again for every renderer is slow, and Mesa does not free
        // everything it allocated when it is unloaded.
        pinned = true;
        // A second count that the destructor does not give back, so the count cannot reach zero
        // when the last Graphics goes.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_LoadLibrary(nullptr);
    }
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;
    // Tries OpenGL by name first, then whichever accelerated driver SDL offers, and falls to
    // software when neither can be made or when the environment forces it.
    if (!ForcedSoftware()) {
        window = SDL_CreateWindow("Starcoop", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (window) {
            renderer = CreateWithDriver(window, "opengl", SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (!renderer)
                renderer = CreateWithDriver(window, nullptr, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!renderer) {
            Debug::LogWarning("Off-screen rendering: no OpenGL renderer ({}); using the slow software renderer",
                              SDL_GetError());
            // This window was created for OpenGL; the software path below makes a plain one of its
            // own.
            if (window) SDL_DestroyWindow(window);
            window = nullptr;
        }
    }
    if (!renderer) {
        window = SDL_CreateWindow("Starcoop", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        if (window) renderer = CreateWithDriver(window, "software", SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        Debug::LogError("Off-screen rendering: no renderer can be created: {}", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SoftwareGl::Report(renderer);
    // The window is passed twice: as the one drawn to and as the one owned, which the destructor
    // destroys. `true` hands over the video count taken above.
    return std::unique_ptr<Graphics>(new Graphics(renderer, window, true, window));
}

std::unique_ptr<Graphics> Graphics::CreateForWindow(SDL_Window* window, bool vsync) {
    const Uint32 vs = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    if (!ForcedSoftware())
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vs);
    if (!renderer) {
        Debug::LogWarning("No accelerated renderer ({}); using the slow software renderer", SDL_GetError());
        renderer = CreateWithDriver(window, "software", SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        Debug::LogError("No renderer can be created for the window: {}", SDL_GetError());
        return nullptr;
    }
    SoftwareGl::Report(renderer);
    // The window stays the caller's and no video count is taken, so the destructor leaves both
    // alone. The caller must keep the window alive as long as this object.
    std::unique_ptr<Graphics> g(new Graphics(renderer, window, false, nullptr));
    // Setting the variable to any value, even an empty one, sends each frame through the view
    // target.
    g->directAllowed_ = std::getenv("STARCOOP_VIEW_TARGET") == nullptr;
    return g;
}

// The newest Graphics becomes the current one. Ids come from a rising counter instead of the
// address, so an id kept after its Graphics is destroyed does not match a later one placed at the
// same address.
Graphics::Graphics(SDL_Renderer* renderer, SDL_Window* window, bool ownsVideo, SDL_Window* ownedWindow)
    : renderer_(renderer),
      window_(window),
      ownedWindow_(ownedWindow),
      ownsVideo_(ownsVideo),
      atlas_(std::make_unique<SpriteAtlas>(renderer)),
      glyphs_(std::make_unique<GlyphAtlas>(renderer)),
      id_(nextId_++),
      previous_(current_) {
    current_ = this;
    alive_.push_back(this);
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    view_ = FitView(outputW_, outputH_);
    // Ticks before the first frame already see the view's size.
    if (view_.width > 0 && view_.height > 0) {
        Screen::width = view_.width;
        Screen::height = view_.height;
    }
    Debug::Log("Renderer: {} ({} x {} pixels)", rendererName(), outputW_, outputH_);
}

Graphics::~Graphics() {
    // Textures and atlases go while the renderer still exists. Destroying the renderer frees its
    // remaining textures, so a destroy call after that would touch freed memory. The window goes
    // after the renderer that draws to it, and video last.
    for (SDL_Texture* t : releaseAfterFrame_) SDL_DestroyTexture(t);
    if (viewTarget_) SDL_DestroyTexture(viewTarget_);
    atlas_.reset();
    glyphs_.reset();
    SDL_DestroyRenderer(renderer_);  // frees every texture made on it
    if (ownedWindow_) SDL_DestroyWindow(ownedWindow_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    alive_.erase(std::remove(alive_.begin(), alive_.end(), this), alive_.end());
    // Falls back to the most recently created Graphics still alive, or to none.
    if (current_ == this) current_ = alive_.empty() ? nullptr : alive_.back();
}

// Lets a holder of an id ask whether its Graphics still exists; null means it has been destroyed.
Graphics* Graphics::Find(std::uint64_t id) {
    for (Graphics* g : alive_) {
        if (g->id_ == id) return g;
    }
    return nullptr;
}

std::string Graphics::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "unknown";
    return info.name;
}

bool Graphics::isSoftware() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Fills the texture with opaque black and puts the previous render target back, so it can be
// called while another target is set. The draw colour stays changed; DrawBatches and EndFrame set
// their own before clearing.
void Graphics::ClearTexture(SDL_Texture* texture) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, texture);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
}

void Graphics::ReleaseTexture(SDL_Texture* texture) {
    if (!texture) return;
    // Queued draws hold bare texture pointers. While a frame is being recorded, or after one went
    // straight to the output and may be drawn again by ViewFrame, the texture has to outlive the
    // queue. Once the view target holds the frame, no replay follows and it can go at once.
    if (inFrame_ || (hasFrame_ && !targetCurrent_)) {
        releaseAfterFrame_.push_back(texture);
    } else {
        SDL_DestroyTexture(texture);
    }
}

// Makes the view target match the view's size, keeping the old one when it already does. Returns
// false for an empty view or a failed creation, and then there is no target.
bool Graphics::EnsureViewTarget() {
    if (viewTarget_ && viewTargetW_ == view_.width && viewTargetH_ == view_.height) return true;
    if (viewTarget_) SDL_DestroyTexture(viewTarget_);
    viewTarget_ = nullptr;
    // The old target's picture is lost with it. A caller that draws the frame again sets this back
    // to true.
    hasFrame_ = false;
    if (view_.width <= 0 || view_.height <= 0) return false;
    viewTarget_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view_.width, view_.height);
    if (!viewTarget_) {
        Debug::LogError("Cannot create the {} x {} view target: {}", view_.width, view_.height, SDL_GetError());
        return false;
    }
    // The copy onto the output then replaces pixels instead of blending by the alpha the frame
    // left in the target.
    SDL_SetTextureBlendMode(viewTarget_, SDL_BLENDMODE_NONE);
    viewTargetW_ = view_.width;
    viewTargetH_ = view_.height;
    return true;
}

void Graphics::BeginFrame(const Camera* camera) {
    // A frame left open is finished first, so its draws are not lost.
    if (inFrame_) EndFrame();
    // The last frame's queue may still have used these (a capture replays it).
    for (SDL_Texture* t : releaseAfterFrame_) SDL_DestroyTexture(t);
    releaseAfterFrame_.clear();
    // The queue is about to be emptied, so a frame that was drawn straight to the output can no
    // longer be replayed. One already in the view target can still be read while the new frame is
    // recorded.
    hasFrame_ = hasFrame_ && targetCurrent_;
    ++frame_;
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    view_ = FitView(outputW_, outputH_);
    if (view_.width > 0 && view_.height > 0) {
        Screen::width = view_.width;
        Screen::height = view_.height;
    }
    // Atlases are emptied here because queued draws store texture pointers and coordinates into
    // them; a reset in the middle of a frame would leave earlier draws pointing at pixels that are
    // gone.
    if (atlas_->overfull() || atlasResetAsked_) atlas_->Reset();
    atlasResetAsked_ = false;
    glyphs_->Maintain();

    const float halfHeight = camera && camera->orthographicSize > 0 ? camera->orthographicSize : 6.4f;
    // Pixels per world unit: the camera's half height spans half the view. With the default 6.4, a
    // view 1280 high gives 1280 / 12.8 = 100.
    ppu_ = view_.height / (2 * halfHeight);
    cameraPos_ = camera ? Vector2(camera->transform().position()) : Vector2{};
    shake_ = camera ? ScreenShake::Offset(*camera) : Vector2{};
    clearColor_ = camera ? camera->backgroundColor : Camera().backgroundColor;

    items_.clear();
    vertices_.clear();
    indices_.clear();
    culled_ = 0;
    // Set last, when the view, scale and camera that the Draw calls read are all in place.
    inFrame_ = true;
}

// Opens a frame with the main camera if none is open and leaves it open, so several scenes can go
// into one frame before EndFrame.
void Graphics::DrawScene(Scene& scene) {
    if (!inFrame_) BeginFrame(Camera::main());
    Drawable::Compact();
    const auto& all = Drawable::All();
    // Goes by index and reads the size again each time, so a Render that adds to the list does not
    // break the walk. Empty slots are skipped.
    for (std::size_t i = 0; i < all.size(); ++i) {
        Drawable* d = all[i];
        if (d && d->isActiveAndEnabled() && &d->scene() == &scene) d->Render(*this);
    }
}

// Records and draws a whole frame but does not show it; Present is a separate call.
void Graphics::RenderScene(Scene& scene) {
    BeginFrame(Camera::main());
    DrawScene(scene);
    EndFrame();
}

// Converts y-up positions to pixels with y down from the view's top left. Screen positions are
// already in pixels and are just flipped. In a 720 x 1280 view at 100 pixels per unit with the
// camera at the origin, world (1, 2) becomes (360 + 100, 640 - 200) = (460, 440).
Vector2 Graphics::ToPixels(RenderPass pass, Vector2 p) const {
    if (pass == RenderPass::Screen) return {p.x, view_.height - p.y};
    return {(p.x - cameraPos_.x) * ppu_ + view_.width * 0.5f, view_.height * 0.5f - (p.y - cameraPos_.y) * ppu_};
}

Vector2 Graphics::ToPixels(const DrawKey& key, Vector2 p) const {
    // Shake moves the world but not the screen pass or the background layer. Subtracting the
    // offset has the effect of moving the camera by it.
    if (key.pass == RenderPass::Screen || key.layer == SortingLayer::Background) return ToPixels(key.pass, p);
    return ToPixels(key.pass, p - shake_);
}

// The result has y up from the view's lower left, as screen-pass positions do, and leaves the
// shake out. The point at pixel (460, 440) of a view 1280 high comes back as (460, 840).
Vector2 Graphics::WorldToView(Vector2 world) const {
    const Vector2 px = ToPixels(RenderPass::World, world);
    return {px.x, view_.height - px.y};
}

// The single entry to the queue. It copies vertices and indices, so callers may pass local or
// reused arrays. Indices count from the draw's own first vertex and are rebased in BuildBatches.
// Outside a frame the draw is dropped.
void Graphics::Push(const DrawKey& key, SDL_Texture* texture, BlendMode blend, const SDL_Vertex* v, int vertexCount,
                    const int* indices, int indexCount) {
    if (!inFrame_ || vertexCount <= 0 || indexCount <= 0) return;
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < vertexCount; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    // Tests the bounding box, so a rotated shape whose box touches the view is kept even if its
    // triangles miss it.
    if (maxX < 0 || maxY < 0 || minX > view_.width || minY > view_.height) {
        ++culled_;
        return;
    }
    // A draw squeezed to a line or a point (a text scaled to nothing) fills no pixel.
    if (maxX - minX <= 0 || maxY - minY <= 0) return;
    Item item;
    item.key = key;
    // Submission order, used as the last tie-break when sorting. The first-vertex and first-index
    // offsets below must likewise be taken before this draw's data is appended.
    item.sequence = static_cast<std::uint32_t>(items_.size());
    item.texture = texture;
    item.blend = blend;
    item.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    item.vertexCount = static_cast<std::uint32_t>(vertexCount);
    item.firstIndex = static_cast<std::uint32_t>(indices_.size());
    item.indexCount = static_cast<std::uint32_t>(indexCount);
    item.bounds = {minX, minY, maxX, maxY};
    vertices_.insert(vertices_.end(), v, v + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    items_.push_back(item);
}

// Corners run lower left, lower right, upper right, upper left. The lower two take v1 because v
// runs down the texture.
void Graphics::DrawQuad(const DrawKey& key, const TextureRegion& region, const Vector2 (&corners)[4], Color tint,
                        BlendMode blend) {
    const SDL_Color c = ToSdl(tint);
    // Tested after rounding to 8 bits, so an alpha under about 0.002 is dropped too.
    if (c.a == 0) return;  // adds nothing in either blend mode
    const Vector2 p0 = ToPixels(key, corners[0]), p1 = ToPixels(key, corners[1]), p2 = ToPixels(key, corners[2]),
                  p3 = ToPixels(key, corners[3]);
    const SDL_Vertex v[4] = {
        {{p0.x, p0.y}, c, {region.u0, region.v1}},
        {{p1.x, p1.y}, c, {region.u1, region.v1}},
        {{p2.x, p2.y}, c, {region.u1, region.v0}},
        {{p3.x, p3.y}, c, {region.u0, region.v0}},
    };
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    Push(key, region.texture, blend, v, 4, kQuad, 6);
}

void Graphics::DrawSprite(const DrawKey& key, Sprite& sprite, const Affine2D& m, Color tint, bool flipX, bool flipY,
                          BlendMode blend) {
    if (!inFrame_ || !sprite.valid()) return;
    const Vector2 size = sprite.size(), pivot = sprite.pivot();
    // The sprite's rectangle with the pivot at the origin: size 2 x 1 with pivot (0.5, 0.5) spans
    // -1 to 1 and -0.5 to 0.5. `m` then places it.
    const float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    const float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    const Vector2 corners[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
    // Cull before rasterising: a sprite off screen costs nothing.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const Vector2& c : corners) {
        const Vector2 p = ToPixels(key, c);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (maxX < 0 || maxY < 0 || minX > view_.width || minY > view_.height) {
        ++culled_;
        return;
    }
    const float passScale = key.pass == RenderPass::World ? ppu_ : 1.0f;
    // The sprite's height in pixels once `m` has stretched it: the length of (c, d) is the scale
    // along its y axis whatever the rotation. World units also need the pixels-per-unit factor;
    // screen units are pixels already.
    const float heightPixels = size.y * std::sqrt(m.c * m.c + m.d * m.d) * passScale;
    TextureRegion region = sprite.Region(*this, heightPixels);
    if (!region.texture) return;
    // Only the visible part of the art: fewer pixels to fill, the same picture.
    const Rect vis = sprite.visibleRect();
    region = Trimmed(region, vis);
    // A flip mirrors the visible part within the full rectangle, not about its own middle. Visible
    // x from 0.2 to 0.5 becomes 0.5 to 0.8, so trimmed art lands where the untrimmed flip would
    // put it.
    const float fx0 = flipX ? 1 - vis.xMax() : vis.xMin(), fx1 = flipX ? 1 - vis.xMin() : vis.xMax();
    const float fy0 = flipY ? 1 - vis.yMax() : vis.yMin(), fy1 = flipY ? 1 - vis.yMin() : vis.yMax();
    const float tx0 = x0 + fx0 * size.x, tx1 = x0 + fx1 * size.x;
    const float ty0 = y0 + fy0 * size.y, ty1 = y0 + fy1 * size.y;
    const Vector2 tight[4] = {m.Apply({tx0, ty0}), m.Apply({tx1, ty0}), m.Apply({tx1, ty1}), m.Apply({tx0, ty1})};
    // The corners keep their order and the texture coordinates are swapped instead, which mirrors
    // the picture inside the moved quad. This must follow the trimming, which expects the region
    // unflipped.
    if (flipX) std::swap(region.u0, region.u1);
    if (flipY) std::swap(region.v0, region.v1);
    DrawQuad(key, region, tight, tint, blend);
}

// Stretches the sprite over the rectangle, ignoring its pivot and proportions.
void Graphics::DrawSpriteInRect(const DrawKey& key, Sprite& sprite, Rect r, Color tint, BlendMode blend) {
    if (!inFrame_ || !sprite.valid()) return;
    const float passScale = key.pass == RenderPass::World ? ppu_ : 1.0f;
    TextureRegion region = sprite.Region(*this, std::fabs(r.height) * passScale);
    if (!region.texture) return;
    const Rect vis = sprite.visibleRect();
    region = Trimmed(region, vis);
    // The visible fractions scaled into the target. For a 100 x 50 rectangle at the origin and a
    // visible part x 0.25, width 0.5 and full height, the quad is x 25, width 50, height 50.
    const Rect t{r.x + vis.x * r.width, r.y + vis.y * r.height, vis.width * r.width, vis.height * r.height};
    const Vector2 corners[4] = {{t.xMin(), t.yMin()}, {t.xMax(), t.yMin()}, {t.xMax(), t.yMax()}, {t.xMin(), t.yMax()}};
    DrawQuad(key, region, corners, tint, blend);
}

// `uv` is in texture fractions with v running down, so uv.y is the edge shown at the top of the
// rectangle. Nothing is drawn if the texture cannot be had for this renderer.
void Graphics::DrawTexture(const DrawKey& key, Texture& texture, Rect r, Color tint, Rect uv, BlendMode blend) {
    if (!inFrame_) return;
    SDL_Texture* t = texture.Get(*this);
    if (!t) return;
    const TextureRegion region{t, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height};
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    DrawQuad(key, region, corners, tint, blend);
}

void Graphics::DrawRect(const DrawKey& key, Rect r, Color color, BlendMode blend) {
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    // A region without a texture makes the quad plain colour; such quads batch together like those
    // sharing a texture.
    DrawQuad(key, TextureRegion{}, corners, color, blend);
}

void Graphics::DrawTriangles(const DrawKey& key, SDL_Texture* texture, std::span<const Vertex2D> vertices,
                             std::span<const int> indices, BlendMode blend) {
    if (!inFrame_ || vertices.empty() || indices.size() < 3) return;
    const int n = static_cast<int>(vertices.size());
    // All indices are checked before anything is queued. Vertices of many draws end up in one
    // array, so a bad index would pick up another draw's vertices or run past the end.
    for (int i : indices) {
        if (i < 0 || i >= n) {
            Debug::LogError("DrawTriangles: index {} is outside the {} vertices; nothing drawn", i, n);
            return;
        }
    }
    scratch_.clear();
    for (const Vertex2D& v : vertices) {
        const Vector2 p = ToPixels(key, v.position);
        scratch_.push_back(SDL_Vertex{{p.x, p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    }
    // A trailing incomplete triangle is left out: 8 indices draw 2 triangles from the first 6.
    const std::size_t indexCount = indices.size() - indices.size() % 3;
    Push(key, texture, blend, scratch_.data(), n, indices.data(), static_cast<int>(indexCount));
}

void Graphics::EndFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    lastCulled_ = culled_;
    BuildBatches();
    // A view that fills the output is drawn straight into it: no off-screen
    // pass, no copy. The queue stays until the next frame, so a capture or a
    // read-back can still draw the same frame into the view target (ViewFrame).
    direct_ = directAllowed_ && view_.x == 0 && view_.y == 0 && view_.width == outputW_ && view_.height == outputH_ &&
              view_.width > 0 && view_.height > 0;
    // Happens when the output is exactly the view, such as 720 x 1280; a 1920 x 1080 output needs
    // bars and takes the path below. targetCurrent_ becomes false because any picture in the view
    // target is now an older frame.
    if (direct_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        DrawBatches();
        targetCurrent_ = false;
        hasFrame_ = true;
        return;
    }
    if (!EnsureViewTarget()) return;
    SDL_SetRenderTarget(renderer_, viewTarget_);
    DrawBatches();
    targetCurrent_ = true;
    // The view onto the output, black bars around it.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst{view_.x, view_.y, view_.width, view_.height};
    SDL_RenderCopy(renderer_, viewTarget_, nullptr, &dst);
    hasFrame_ = true;
}

void Graphics::BuildBatches() {
    // The greater depth is drawn first, so smaller depths end on top. The sequence makes each
    // comparison decisive, which matters because std::sort does not keep the order of equal
    // elements.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.key.pass != b.key.pass) return a.key.pass < b.key.pass;
        if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
        if (a.key.order != b.key.order) return a.key.order < b.key.order;
        if (a.key.depth != b.key.depth) return a.key.depth > b.key.depth;
        return a.sequence < b.sequence;
    });
    // Each draw joins the batch of its texture and blend mode that it can reach
    // going back past batches it does not overlap: drawing it earlier then
    // changes no pixel (a pixel it covers sees the same draws in the same
    // order), and a bullet among glows or a label among panels no longer
    // splits a batch in two.
    batches_.clear();
    for (Item& item : items_) {
        std::size_t target = batches_.size();
        // The oldest batch to look at: with 20 batches the search runs from index 19 down to 4.
        // The limit bounds the cost per draw.
        const std::size_t stop = batches_.size() > kBatchLookBack ? batches_.size() - kBatchLookBack : 0;
        for (std::size_t j = batches_.size(); j > stop; --j) {
            const Batch& b = batches_[j - 1];
            // The match is tested before the overlap because joining an overlapping batch is fine:
            // the draw goes to its end and still lands on top. Overlap with a batch of another
            // kind stops the search, as moving in front of it would change the picture.
            if (b.texture == item.texture && b.blend == item.blend) {
                target = j - 1;
                break;
            }
            if (b.bounds.Overlaps(item.bounds)) break;
        }
        if (target == batches_.size()) batches_.push_back(Batch{item.texture, item.blend, 0, 0, 0, 0, item.bounds});
        Batch& b = batches_[target];
        // The box covers all draws in the batch and the gaps between them, so it may report an
        // overlap where none exists. That costs an extra batch but does not change the order of
        // overlapping draws.
        b.bounds.Add(item.bounds);
        b.vertexCount += item.vertexCount;
        b.indexCount += item.indexCount;
        // Stored as an index, since batches_ may reallocate as it grows.
        item.batch = static_cast<std::uint32_t>(target);
    }
    // Lay the batches out one after another, their draws in order.
    std::uint32_t vertexAt = 0, indexAt = 0;
    for (Batch& b : batches_) {
        b.firstVertex = vertexAt;
        b.firstIndex = indexAt;
        vertexAt += b.vertexCount;
        indexAt += b.indexCount;
        // The totals have fixed each batch's place, so the counts restart as write positions for
        // the copy below, which brings them back to the totals.
        b.vertexCount = 0;
        b.indexCount = 0;
    }
    batchVertices_.resize(vertexAt);
    batchIndices_.resize(indexAt);
    for (const Item& item : items_) {
        Batch& b = batches_[item.batch];
        std::copy_n(vertices_.begin() + item.firstVertex, item.vertexCount,
                    batchVertices_.begin() + b.firstVertex + b.vertexCount);
        // Indices count from the batch's first vertex, because DrawBatches passes a pointer to
        // that vertex. The second quad in a batch has base 4, so 0 1 2 0 2 3 becomes 4 5 6 4 6 7.
        const int base = static_cast<int>(b.vertexCount);
        int* out = batchIndices_.data() + b.firstIndex + b.indexCount;
        for (std::uint32_t i = 0; i < item.indexCount; ++i) out[i] = base + indices_[item.firstIndex + i];
        b.vertexCount += item.vertexCount;
        b.indexCount += item.indexCount;
    }
}

// Sums triangle areas, so overlapping draws count repeatedly and parts beyond the view's edge
// count too; the result can exceed the view's area. A 10 x 10 quad adds 50 + 50 = 100.
double Graphics::coveredPixels() const {
    // Measured on request (the --fps log, a benchmark) from the frame's kept draws, not in every frame.
    double covered = 0;
    for (const Item& item : items_) {
        for (std::uint32_t i = 0; i + 2 < item.indexCount; i += 3) {
            const SDL_FPoint& p = vertices_[item.firstVertex + indices_[item.firstIndex + i]].position;
            const SDL_FPoint& q = vertices_[item.firstVertex + indices_[item.firstIndex + i + 1]].position;
            const SDL_FPoint& r = vertices_[item.firstVertex + indices_[item.firstIndex + i + 2]].position;
            covered += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5;
        }
    }
    return covered;
}

// Draws the built batches into whatever target is set, after clearing it to the camera's colour.
// It leaves the batches untouched, so it can run again for the same frame.
void Graphics::DrawBatches() {
    lastDrawCalls_ = 0;
    lastTriangles_ = 0;
    const SDL_Color bg = ToSdl(clearColor_.WithAlpha(1));
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    for (const Batch& b : batches_) {
        if (b.texture) {
            // The blend mode is state of the texture, and one texture may appear in both additive
            // and alpha batches, so it is set before each draw. Without a texture, SDL uses the
            // renderer's draw blend mode.
            SDL_SetTextureBlendMode(b.texture, ToSdl(b.blend));
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, ToSdl(b.blend));
        }
        SDL_RenderGeometry(renderer_, b.texture, batchVertices_.data() + b.firstVertex, static_cast<int>(b.vertexCount),
                           batchIndices_.data() + b.firstIndex, static_cast<int>(b.indexCount));
        ++lastDrawCalls_;
        lastTriangles_ += static_cast<int>(b.indexCount / 3);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Returns the last frame as a texture, drawing it into the view target first if it went straight
// to the output. The texture remains owned by this object and is replaced when the view's size
// changes. Null means there is no frame or no target could be made.
SDL_Texture* Graphics::ViewFrame() {
    if (!hasFrame_) return nullptr;
    if (targetCurrent_) return viewTarget_;
    if (!EnsureViewTarget()) return nullptr;
    // EnsureViewTarget clears this when it makes a new target, but the batches are still there and
    // are drawn into it next.
    hasFrame_ = true;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, viewTarget_);
    DrawBatches();
    SDL_SetRenderTarget(renderer_, previous);
    targetCurrent_ = true;
    return viewTarget_;
}

void Graphics::Present() { SDL_RenderPresent(renderer_); }

// Reads tightly packed RGBA rows; a null target means the output itself. The previous render
// target is restored on failure too, and the image then comes back empty, which SavePNG refuses.
FrameImage Graphics::Read(SDL_Texture* target, int width, int height) {
    FrameImage img;
    if (width <= 0 || height <= 0) return img;
    img.width = width;
    img.height = height;
    img.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, img.rgba.data(), width * 4) != 0) {
        Debug::LogError("Cannot read the frame back: {}", SDL_GetError());
        img = FrameImage{};
    }
    SDL_SetRenderTarget(renderer_, previous);
    return img;
}

FrameImage Graphics::ReadFrame() {
    SDL_Texture* frame = hasFrame_ ? ViewFrame() : nullptr;
    if (!frame) {
        Debug::LogError("No frame has been drawn yet");
        return {};
    }
    // Uses the target's own size, not the view's: after BeginFrame the view may already have
    // changed while the target still holds the previous frame.
    return Read(frame, viewTargetW_, viewTargetH_);
}

// Includes the black bars. Call it before Present, since SDL treats the back buffer's contents as
// invalid afterwards.
FrameImage Graphics::ReadOutput() { return Read(nullptr, outputW_, outputH_); }

bool Graphics::SaveFramePNG(const std::string& file) { return ReadFrame().SavePNG(file); }

bool Graphics::CopyFrameTo(Texture& target) {
    if (!target.isRenderTarget()) {
        Debug::LogError("CopyFrameTo: the texture is not a render target");
        return false;
    }
    if (hasFrame_ && !targetCurrent_ && view_.width > 0 && view_.height > 0) {
        // A frame drawn straight to the window is drawn again into the target,
        // scaled to its size: no view target (a window-sized texture) is made
        // just for the copy.
        SDL_Texture* dst = target.Get(*this);
        if (!dst) return false;
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, dst);
        // Batches are in view pixels, so the scale maps them to the target: a 720 x 1280 view into
        // a 360 x 640 texture uses 0.5 on both axes. Differing proportions stretch the picture.
        SDL_RenderSetScale(renderer_, static_cast<float>(target.width()) / static_cast<float>(view_.width),
                           static_cast<float>(target.height()) / static_cast<float>(view_.height));
        DrawBatches();
        // A target keeps the scale it was given; the next one starts unscaled.
        SDL_RenderSetScale(renderer_, 1, 1);
        SDL_SetRenderTarget(renderer_, previous);
        return true;
    }
    SDL_Texture* frame = ViewFrame();
    if (!frame) return false;
    SDL_Texture* dst = target.Get(*this);
    if (!dst) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, dst);
    // Null rectangles stretch the whole frame over the whole target.
    SDL_RenderCopy(renderer_, frame, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, previous);
    return true;
}

// Waits for the drawing issued so far by reading back one pixel, which cannot be delivered until
// that work is done. The value itself is discarded.
void Graphics::Finish() {
    std::uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
}
