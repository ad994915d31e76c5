/*
 * Builds sprites from SVG text or textures, working out pixel and world sizes up front so that no
 * renderer is needed until something is drawn. Loads by path go through a shared cache and end in
 * FromSvg or FromTexture, which set the pixel size before ApplyOptions derives the world size from
 * it. At draw time Region picks a height and calls Rasterise when the current raster is absent,
 * out of date or badly sized. Rasterise then puts the pixels in the renderer's shared atlas or,
 * failing that, in a texture owned by the sprite. Texture sprites skip rasterising and only turn
 * their pixel rectangle into texture coordinates.
 */
#include "platform/render/Sprite.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/RasterCache.hpp"
#include "platform/render/SpriteAtlas.hpp"
#include "platform/render/Texture.hpp"

namespace {
// The cache shares ownership, so a sprite loaded by path stays alive after its last user lets go,
// until ClearCache or program exit.
std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

// Sprites whose raster has a texture of its own, so ReleaseRasters can reach
// them wherever they are held (cached by path, or made in code). Never
// destroyed: sprites in other static holders (the cache) leave it at exit.
std::vector<Sprite*>& OwnTextureSprites() {
    // The entries are plain pointers that own nothing: Rasterise adds a sprite when it gives it a
    // texture, and DropOwnTexture, which the destructor also calls, takes it off.
    static auto* sprites = new std::vector<Sprite*>();
    return *sprites;
}

// A length attribute in user units ("64", "64px"); 0 for missing, percentages and junk.
float Length(const char* text) {
    if (!text || !*text) return 0;
    char* end = nullptr;
    // strtof stops at the first character that is not part of a number, so "64px" gives 64 and the
    // suffix is ignored. When nothing was parsed, end still equals text.
    const float v = std::strtof(text, &end);
    if (end == text || (end && *end == '%')) return 0;
    return v > 0 ? v : 0;
}

// The size nanosvg gives the picture: width/height, else the viewBox.
Vector2 SvgSize(const std::string& svg) {
    pugi::xml_document doc;
    // Text that does not parse gives a zero size here, which FromSvg takes as a cue to ask the
    // rasteriser instead.
    if (!doc.load_buffer(svg.data(), svg.size())) return {};
    const pugi::xml_node root = doc.child("svg");
    if (!root) return {};
    float w = Length(root.attribute("width").value());
    float h = Length(root.attribute("height").value());
    if (w <= 0 || h <= 0) {
        std::istringstream vb(root.attribute("viewBox").value());
        float x = 0, y = 0, vw = 0, vh = 0;
        if (vb >> x >> y >> vw >> vh) {
            // A viewBox may separate its numbers with commas.
        } else {
            // Reading "0,0,64,32" directly stops at the first comma, so the numbers are read again
            // from the start with spaces in place of commas.
            std::string s = root.attribute("viewBox").value();
            std::replace(s.begin(), s.end(), ',', ' ');
            std::istringstream vb2(s);
            vb2 >> x >> y >> vw >> vh;
        }
        // One given side is completed from the viewBox's proportions: width 100 with a viewBox of
        // 200 by 50 gives a height of 100 * 50 / 200 = 25.
        if (w <= 0 && h <= 0) {
            w = vw;
            h = vh;
        } else if (w <= 0 && vh > 0) {
            w = h * vw / vh;
        } else if (h <= 0 && vw > 0) {
            h = w * vh / vw;
        }
    }
    if (w <= 0 || h <= 0) return {};
    return {w, h};
}

// Each option is part of the key because it changes the sprite's world size or pivot: the same
// path asked for with two pivots must give two sprites.
std::string CacheKey(std::string_view path, const SpriteOptions& o) {
    return fmt::format("{}|{}|{}|{}|{}|{}", path, o.pixelsPerUnit, o.worldSize.x, o.worldSize.y, o.pivot.x, o.pivot.y);
}

// The visible part of an ABGR8888 raster (see Sprite::visibleRect) and whether it is opaque.
void MeasureCoverage(const SDL_Surface* surf, Rect& visible, bool& opaque) {
    // The bounds start inverted, so a maxX still at -1 after the scan means that no pixel had any
    // alpha.
    int minX = surf->w, minY = surf->h, maxX = -1, maxY = -1;
    opaque = true;
    const auto* bytes = static_cast<const std::uint8_t*>(surf->pixels);
    for (int y = 0; y < surf->h; ++y) {
        const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * surf->pitch;
        for (int x = 0; x < surf->w; ++x) {
            const std::uint8_t a = row[x * 4 + 3];  // ABGR8888 is R, G, B, A in memory
            if (a != 255) opaque = false;
            if (a == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) {  // nothing visible: keep the whole quad rather than guess
        visible = {0, 0, 1, 1};
        return;
    }
    // One texel of margin: linear filtering reaches half a texel past the last visible one.
    minX = std::max(0, minX - 1);
    minY = std::max(0, minY - 1);
    maxX = std::min(surf->w - 1, maxX + 1);
    maxY = std::min(surf->h - 1, maxY + 1);
    // Example: in a 10 by 10 surface with visible columns 2 to 4 and rows 0 to 1, the margin
    // widens them to 1 to 5 and 0 to 2. The result is x 0.1, y (9 - 2) / 10 = 0.7, width 0.5 and
    // height 0.3, which touches the top edge at 1.
    const float w = static_cast<float>(surf->w), h = static_cast<float>(surf->h);
    // Rows run from the top; the rectangle's y runs up from the bottom.
    visible = {minX / w, (surf->h - 1 - maxY) / h, (maxX + 1 - minX) / w, (maxY + 1 - minY) / h};
}

// Only the characters of `s` are lowered, so `suffix` must be given in lower case; "EGG.SVG" then
// matches ".svg".
bool EndsWith(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
    }
    return true;
}
}  // namespace

Sprite::~Sprite() { DropOwnTexture(); }

// Needs name_ and pixelSize_ to be set already. For art of 200 by 100 pixels, a worldSize of {0,
// 3} gives 6 by 3 units, and no worldSize at 100 pixels per unit gives 2 by 1. Art without a pixel
// height counts as square, so the divisions stay defined.
void Sprite::ApplyOptions(const SpriteOptions& o) {
    pixelsPerUnit_ = o.pixelsPerUnit > 0 ? o.pixelsPerUnit : 100;
    if (o.pixelsPerUnit <= 0) Debug::LogWarning("Sprite '{}': pixels per unit must be above 0; using 100", name_);
    pivot_ = o.pivot;
    const float aspect = pixelSize_.y > 0 ? pixelSize_.x / pixelSize_.y : 1;
    if (o.worldSize.x > 0 && o.worldSize.y > 0) {
        size_ = o.worldSize;
    } else if (o.worldSize.y > 0) {
        size_ = {o.worldSize.y * aspect, o.worldSize.y};
    } else if (o.worldSize.x > 0) {
        size_ = {o.worldSize.x, aspect > 0 ? o.worldSize.x / aspect : o.worldSize.x};
    } else {
        size_ = pixelSize_ / pixelsPerUnit_;
    }
}

namespace {
// A picture file ends with its closing tag, or is one self-closed <svg .../> element.
bool SvgCutShort(std::string_view svg) {
    if (svg.find("</svg>") != std::string_view::npos) return false;
    const std::size_t end = svg.find_last_not_of(" \t\r\n");
    const bool selfClosed = end != std::string_view::npos && end >= 1 && svg.substr(end - 1, 2) == "/>";
    // A final "/>" proves a whole picture only if no other tag follows "<svg"; in a file cut after
    // "<svg ...><rect/>" it belongs to the child element.
    return !(selfClosed && svg.find('<', svg.find("<svg") + 1) == std::string_view::npos);
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Load(std::string_view path, const SpriteOptions& options) {
    return LoadCached(path, options, Resources::Resolve(path));
}

// Skips Resources::Resolve, so the path is used as given and also serves as the cache key.
std::shared_ptr<Sprite> Sprite::LoadFile(const std::string& file, const SpriteOptions& options) {
    return LoadCached(file, options, file);
}

std::shared_ptr<Sprite> Sprite::LoadCached(std::string_view path, const SpriteOptions& options,
                                           const std::string& file) {
    const std::string key = CacheKey(path, options);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::shared_ptr<Sprite> sprite;
    if (file.empty()) {
        Debug::LogError("Sprite: art '{}' not found under {} (art paths stay inside the data folder)", path,
                        Resources::dataDirectory());
    } else if (EndsWith(file, ".svg")) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        // This catches a file that could not be opened. An empty file gets past it and is reported
        // by FromSvg as having no size.
        if (!in) {
            Debug::LogError("Sprite: cannot read {}", file);
        } else {
            sprite = FromSvg(ss.str(), std::string(path), options);
        }
    } else if (auto tex = Texture::Load(file)) {
        sprite = FromTexture(std::move(tex), options);
        sprite->name_ = std::string(path);
    }
    // A failed load still gives a sprite, invalid but with its options applied, so callers need no
    // null check. It is cached like the others, which keeps later loads of the same path from
    // trying the file and logging again.
    if (!sprite) {
        sprite.reset(new Sprite());
        sprite->name_ = std::string(path);
        sprite->warned_ = true;
        sprite->ApplyOptions(options);
    }
    cache[key] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string svgText, std::string name, const SpriteOptions& options) {
    std::shared_ptr<Sprite> s(new Sprite());
    s->name_ = std::move(name);
    s->pixelSize_ = SvgSize(svgText);
    if ((s->pixelSize_.x <= 0 || s->pixelSize_.y <= 0) && svgText.find("<svg") != std::string::npos) {
        // No usable width, height or viewBox: let the rasteriser tell the natural size.
        SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
        // The stream reads svgText in place, so the text must not be moved into svg_ before this
        // is done. The loader leaves the stream open, hence the separate SDL_FreeRW.
        SDL_Surface* surf = rw ? IMG_LoadSVG_RW(rw) : nullptr;
        if (rw) SDL_FreeRW(rw);
        if (surf) {
            s->pixelSize_ = {static_cast<float>(surf->w), static_cast<float>(surf->h)};
            SDL_FreeSurface(surf);
        }
    }
    s->valid_ = s->pixelSize_.x > 0 && s->pixelSize_.y > 0;
    if (!s->valid_) {
        Debug::LogError("Sprite '{}': not a readable SVG picture (no size)", s->name_);
        s->warned_ = true;
    } else if (SvgCutShort(svgText)) {
        // The rasteriser draws what it got of a cut file, which is usually nothing.
        Debug::LogError("Sprite '{}': the SVG picture is cut short (no closing </svg>)", s->name_);
    }
    // The source text is kept for the sprite's whole life because each change of raster size draws
    // from it again.
    s->svg_ = std::move(svgText);
    s->ApplyOptions(options);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, const SpriteOptions& options) {
    const Rect whole{0, 0, texture ? static_cast<float>(texture->width()) : 0.0f,
                     texture ? static_cast<float>(texture->height()) : 0.0f};
    // The size is read into `whole` in a statement of its own because the order in which arguments
    // are evaluated is not fixed, and the pointer is moved away here.
    return FromTexture(std::move(texture), whole, options);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, Rect pixelRect,
                                            const SpriteOptions& options) {
    std::shared_ptr<Sprite> s(new Sprite());
    s->name_ = "texture";
    // A null texture or an empty rectangle gives an invalid sprite, for which Region returns
    // nothing. The check has to come before the pointer is moved into texture_.
    s->valid_ = texture && pixelRect.width > 0 && pixelRect.height > 0;
    s->pixelRect_ = pixelRect;
    s->pixelSize_ = {pixelRect.width, pixelRect.height};
    s->texture_ = std::move(texture);
    s->ApplyOptions(options);
    return s;
}

std::shared_ptr<Sprite> Sprite::SoftCircle() {
    static std::shared_ptr<Sprite> dot = [] {
        constexpr int kSide = 64;
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ABGR8888);
        auto* px = static_cast<std::uint32_t*>(surf->pixels);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
                const float r = std::sqrt(dx * dx + dy * dy);
                const float fall = std::clamp(1 - r, 0.0f, 1.0f);
                // A smoothstep curve from rim to centre: halfway out, fall is 0.5 and alpha is 255
                // * 0.25 * 2 = 127.5, rounded to 128. The colour stays white even at zero alpha,
                // so linear filtering brings no dark fringe in at the rim.
                const auto a = static_cast<std::uint32_t>(std::lround(255 * fall * fall * (3 - 2 * fall)));
                px[y * (surf->pitch / 4) + x] = (a << 24) | 0x00FFFFFFu;
            }
        }
        // With kSide pixels per unit the dot is exactly one world unit wide, so an object's scale
        // is its diameter. The texture keeps its own copy of the pixels, so the surface can be
        // freed afterwards.
        auto s = FromTexture(Texture::FromSurface(surf), SpriteOptions{kSide, {}, {0.5f, 0.5f}});
        SDL_FreeSurface(surf);
        s->name_ = "SoftCircle";
        return s;
    }();
    return dot;
}

// Sprites still held elsewhere live on; a later Load of the same path makes a new, separate
// sprite.
void Sprite::ClearCache() { Cache().clear(); }

// Atlas slots are not freed one by one, so for them this only forgets the raster. An owned texture
// goes back to the Graphics that made it, looked up by id because that renderer may be gone by
// now.
void Sprite::DropOwnTexture() {
    if (raster_.ownTexture && raster_.texture) {
        if (Graphics* g = Graphics::Find(raster_.graphicsId)) g->ReleaseTexture(raster_.texture);
        auto& own = OwnTextureSprites();
        own.erase(std::remove(own.begin(), own.end(), this), own.end());
    }
    raster_ = Raster{};
}

void Sprite::ReleaseRasters(Graphics& graphics) {
    // From the back: dropping a texture takes its sprite off the list.
    auto& own = OwnTextureSprites();
    // Sprites with atlas slots are not visited: they find out through the epoch in Region once the
    // atlas has been reset.
    for (std::size_t i = own.size(); i-- > 0;) {
        if (own[i]->raster_.graphicsId == graphics.id()) own[i]->DropOwnTexture();
    }
    graphics.ResetAtlasAtNextFrame();
}

// Expects a valid SVG sprite, since the aspect divides by the pixel height. If no surface can be
// made it returns false before touching the current raster, so the old picture can still be drawn.
bool Sprite::Rasterise(Graphics& graphics, int height) {
    const float aspect = pixelSize_.x / pixelSize_.y;
    height = std::clamp(height, 2, 4096);
    // Very wide art can hit the limit: a 10 to 1 picture at height 1000 would need 10000 pixels
    // and gets 4096. It loses horizontal detail but not its shape, because the region still spans
    // the whole picture.
    const int width = std::clamp(static_cast<int>(std::lround(height * aspect)), 1, 4096);
    // Large art comes from the disk cache when an earlier run made it at this size.
    const bool cached = static_cast<long long>(width) * height >= RasterCache::kMinPixels;
    const std::string key = cached ? RasterCache::Key(svg_, width, height) : std::string();
    SDL_Surface* surf = cached ? RasterCache::Load(key) : nullptr;
    if (!surf) {
        SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), static_cast<int>(svg_.size()));
        surf = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
        if (rw) SDL_FreeRW(rw);
        // MeasureCoverage and the atlas both take the pixels as ABGR8888, and converting before
        // Store puts the same format in the disk cache.
        if (surf && surf->format->format != SDL_PIXELFORMAT_ABGR8888) {
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(surf);
            surf = conv;
        }
        if (surf && cached) RasterCache::Store(key, *surf);
    }
    if (!surf) {
        if (!warned_) Debug::LogError("Sprite '{}': cannot rasterise the SVG: {}", name_, IMG_GetError());
        warned_ = true;
        return false;
    }
    // Must come before raster_ is overwritten below, or the handle of the old texture would be
    // lost.
    DropOwnTexture();
    ++rasterCount_;
    SpriteAtlas::Slot slot;
    if (graphics.atlas().Insert(surf, slot)) {
        raster_ = Raster{.graphicsId = graphics.id(),
                         .atlasEpoch = graphics.atlas().epoch(),
                         .texture = slot.texture,
                         .x = slot.x,
                         .y = slot.y,
                         .w = slot.w,
                         .h = slot.h,
                         .textureW = slot.pageSize,
                         .textureH = slot.pageSize};
    } else {
        SDL_Texture* t = SDL_CreateTexture(graphics.sdlRenderer(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                           surf->w, surf->h);
        if (t) {
            SDL_UpdateTexture(t, nullptr, surf->pixels, surf->pitch);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, nearest_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            raster_ = Raster{.graphicsId = graphics.id(),
                             .texture = t,
                             .ownTexture = true,
                             .nearest = nearest_,
                             .w = surf->w,
                             .h = surf->h,
                             .textureW = surf->w,
                             .textureH = surf->h};
            OwnTextureSprites().push_back(this);
        } else if (!warned_) {
            Debug::LogError("Sprite '{}': cannot create a texture: {}", name_, SDL_GetError());
            warned_ = true;
        }
    }
    // Both branches above replace the whole of raster_, so the coverage is filled in after them,
    // while the surface still exists.
    if (raster_.texture) MeasureCoverage(surf, raster_.visible, raster_.opaque);
    SDL_FreeSurface(surf);
    return raster_.texture != nullptr;
}

void Sprite::PreferNearestSampling(bool nearest) {
    if (nearest == nearest_) return;
    nearest_ = nearest;
    // Switching a live texture's filter would also change draws of it already
    // queued this frame; a new raster takes the new sampling instead.
    if (ownsTexture() && raster_.nearest != nearest) DropOwnTexture();
}

TextureRegion Sprite::Region(Graphics& graphics, float pixelHeight) {
    if (!valid_) return {};
    if (texture_) {
        SDL_Texture* t = texture_->Get(graphics);
        const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
        // Example: a pixelRect of x 16 and width 32 in a texture 64 wide gives horizontal
        // coordinates 0.25 to 0.75.
        return {t, pixelRect_.x / tw, pixelRect_.y / th, pixelRect_.xMax() / tw, pixelRect_.yMax() / th};
    }

    const int want = std::clamp(static_cast<int>(std::ceil(pixelHeight)), 2, 4096);
    const std::int64_t frame = graphics.frameNumber();
    if (frame != lastFrame_) {
        if (lastFrame_ >= 0 && raster_.h > 0) {
            // Runs at the first draw of a new frame and judges the last frame this sprite was
            // drawn in by its tallest draw. A raster 200 high needs 91 such frames in a row under
            // 100 before it shrinks; one taller frame starts the count again, so a sprite drawn
            // both large and small keeps the large raster.
            smallFrames_ = frameMaxHeight_ < raster_.h * 0.5f ? smallFrames_ + 1 : 0;
        }
        lastFrame_ = frame;
        frameMaxHeight_ = 0;
    }
    const float previousMax = frameMaxHeight_;
    frameMaxHeight_ = std::max(frameMaxHeight_, static_cast<float>(want));

    // An atlas slot is good only for the epoch it was made in, since a reset hands its space to
    // other art. An owned texture does not depend on the epoch.
    const bool stale = !raster_.texture || raster_.graphicsId != graphics.id() ||
                       (!raster_.ownTexture && raster_.atlasEpoch != graphics.atlas().epoch());
    int target = 0;
    if (stale) {
        if (raster_.graphicsId != graphics.id()) raster_ = Raster{};  // its textures died with their renderer
        target = want;
    } else if (want > raster_.h * 1.25f) {
        // Up to a quarter of enlargement is left to texture scaling, so slow growth does not
        // rasterise on each frame: a raster 100 high serves draws up to 125 and is remade at 126.
        target = want;
    } else if (smallFrames_ > 90) {
        // Drawn at under half its raster's height for a while (a smaller window): shrink.
        target = std::max(want, static_cast<int>(previousMax));
        smallFrames_ = 0;
    }
    // When rasterising fails but an earlier raster is still there, that one is drawn scaled
    // instead of nothing.
    if (target > 0 && !Rasterise(graphics, target) && !raster_.texture) return {};
    const float tw = static_cast<float>(raster_.textureW), th = static_cast<float>(raster_.textureH);
    // For an atlas slot the divisor is the page size: a slot 64 wide at x 128 on a page of 512
    // spans 0.25 to 0.375. An owned texture starts at 0 and spans 0 to 1.
    return {raster_.texture, raster_.x / tw, raster_.y / th, (raster_.x + raster_.w) / tw,
            (raster_.y + raster_.h) / th};
}
