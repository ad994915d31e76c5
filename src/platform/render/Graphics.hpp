#pragma once

// The 2D renderer.
//
// Drawing model
// -------------
// One Graphics owns the SDL_Renderer of a window or of an off-screen target.
// A frame is drawn in three steps:
//
//   BeginFrame(camera)  measures the output, fits the 9:16 view into it (black
//                       bars around; Screen::width/height become the view's
//                       size) and starts an empty queue
//   Draw*(...)          queue textured, tinted triangles (nothing is drawn yet)
//   EndFrame()          sorts the queue, draws it in batches into the view
//                       target, and puts the view on the output between bars
//   Present()           shows it (window) -- off screen, ReadFrame / SaveFramePNG
//
// RenderScene(scene) runs BeginFrame, asks every live Drawable component of the
// scene to Render (submit its draws), and EndFrame.
//
// Every draw carries a DrawKey: the pass (World: world units through the
// camera; Screen: view pixels, origin bottom left, y up -- the UI canvas),
// the sorting layer value (SortingLayer), the order in layer and a depth
// (larger z drawn first). The queue is sorted by pass, layer, order, depth and
// then submission order, and consecutive draws with the same texture and blend
// mode go to SDL in one SDL_RenderGeometry call. Draws entirely outside the
// view are dropped at submission. Buffers are kept from frame to frame, so a
// steady frame allocates nothing.
//
// What to draw with:
//   DrawSprite(key, sprite, m, ...)     a Sprite through an affine map from the
//                                       sprite's own space (world units, origin
//                                       at its pivot) into pass space
//   DrawSpriteInRect(key, sprite, r)    a Sprite stretched over a rectangle
//   DrawTexture(key, texture, r, ...)   a Texture (text, captured frames) over a rectangle
//   DrawRect(key, r, colour)            a solid rectangle
//   DrawQuad(key, region, corners, ...) any four corners with a texture region
//   DrawTriangles(key, texture, vertices, indices, blend)
//                                       anything else (lines, meshes); texture
//                                       coordinates are the texture's own
// Sprites rasterise their SVG art at the size they are drawn (Sprite::Region);
// small rasters share atlas pages, so many different sprites still batch.
// Texts draw a quad per glyph from the glyph atlas (glyphs()), tinted by their
// colour, so the texts of a page batch too and a changing number rasterises nothing.
//
// The last frame stays available until the next BeginFrame: CopyFrameTo(texture)
// copies it on the GPU (the in-game screen capture), ReadFrame reads its pixels,
// SaveFramePNG writes it to a file. A frame drawn straight into the output is
// drawn once more from its kept queue into the view target when one of these
// asks for it, so captures cost nothing on the frames that take none.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/render/RenderTypes.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;
class Camera;
class Scene;
class Sprite;
class GlyphAtlas;
class SpriteAtlas;
class Texture;

// Pixels of a frame read back from the renderer: RGBA bytes, rows from the top.
struct FrameImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at (x, y) from the top left; transparent black outside.
    Color At(int x, int y) const;
    // Writes the image as PNG; false with a log line on failure.
    bool SavePNG(const std::string& file) const;
};

// The letterboxed view: where the 9:16 picture sits in the output, in output pixels.
struct ViewRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class Graphics {
public:
    // The largest 9:16 rectangle centred in an output of this size.
    static ViewRect FitView(int outputWidth, int outputHeight);

    // Opens SDL video with the `offscreen` driver (no display needed) and draws
    // into a hidden window of this size with the OpenGL renderer (EGL); if no GL
    // renderer can be had, the software renderer, with a warning. nullptr with a
    // log line if neither works.
    static std::unique_ptr<Graphics> CreateOffscreen(int width = 540, int height = 960);
    // Draws into `window` (the caller keeps it), preferring the accelerated renderer.
    // STARCOOP_VIEW_TARGET set in the environment keeps every frame in the view
    // target (to compare the two paths).
    static std::unique_ptr<Graphics> CreateForWindow(SDL_Window* window, bool vsync);

    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    // The most recently created Graphics that is still alive, or nullptr.
    static Graphics* current() { return current_; }
    // Whether the Graphics with this id is still alive (its textures are valid).
    static bool IsAlive(std::uint64_t id) { return Find(id) != nullptr; }
    std::uint64_t id() const { return id_; }

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // SDL's name of the renderer in use ("opengl", "software", ...).
    std::string rendererName() const;
    bool isSoftware() const;
    SpriteAtlas& atlas() { return *atlas_; }
    // Empties the sprite atlas at the start of the next frame (never within
    // one: queued draws still sample its pages).
    void ResetAtlasAtNextFrame() { atlasResetAsked_ = true; }
    // The glyphs texts draw with (see GlyphAtlas).
    GlyphAtlas& glyphs() { return *glyphs_; }
    // Counts drawn frames; sprites use it to notice sizes over time.
    std::int64_t frameNumber() const { return frame_; }

    // Frame -----------------------------------------------------------------
    // Starts a frame seen through `camera` (nullptr: a default camera at the origin).
    void BeginFrame(const Camera* camera);
    // Asks the live Drawables of `scene` to submit their draws.
    void DrawScene(Scene& scene);
    // Draws the queued frame into the view target and the view onto the output.
    void EndFrame();
    void Present();
    // BeginFrame(Camera::main()), DrawScene, EndFrame.
    void RenderScene(Scene& scene);

    // Output size in pixels (the window's drawable size, high-DPI aware).
    int outputWidth() const { return outputW_; }
    int outputHeight() const { return outputH_; }
    const ViewRect& view() const { return view_; }
    // View pixels per world unit this frame.
    float worldPixelsPerUnit() const { return ppu_; }
    // World point to view pixels (bottom-left origin) with this frame's camera.
    Vector2 WorldToView(Vector2 world) const;

    // Submission (between BeginFrame and EndFrame) -----------------------------
    void DrawSprite(const DrawKey& key, Sprite& sprite, const Affine2D& m, Color tint = Color::white(),
                    bool flipX = false, bool flipY = false, BlendMode blend = BlendMode::Alpha);
    void DrawSpriteInRect(const DrawKey& key, Sprite& sprite, Rect rect, Color tint = Color::white(),
                          BlendMode blend = BlendMode::Alpha);
    void DrawTexture(const DrawKey& key, Texture& texture, Rect rect, Color tint = Color::white(),
                     Rect uv = {0, 0, 1, 1}, BlendMode blend = BlendMode::Alpha);
    void DrawRect(const DrawKey& key, Rect rect, Color color, BlendMode blend = BlendMode::Alpha);
    // Corners in pass space: bottom left, bottom right, top right, top left.
    void DrawQuad(const DrawKey& key, const TextureRegion& region, const Vector2 (&corners)[4], Color tint,
                  BlendMode blend = BlendMode::Alpha);
    // Triangles given by `indices` into `vertices` (three per triangle).
    void DrawTriangles(const DrawKey& key, SDL_Texture* texture, std::span<const Vertex2D> vertices,
                       std::span<const int> indices, BlendMode blend = BlendMode::Alpha);

    // Whether a frame whose view fills the output may be drawn straight into it
    // (windows: yes; off-screen: no, they are read back at once).
    void SetDrawStraightToOutput(bool allowed) { directAllowed_ = allowed; }
    // Whether the last frame went straight into the output.
    bool drewStraightToOutput() const { return direct_; }

    // Statistics of the last EndFrame.
    int drawCalls() const { return lastDrawCalls_; }
    int drawnTriangles() const { return lastTriangles_; }
    int culledDraws() const { return lastCulled_; }
    // Pixels the last frame's triangles cover, counted once per triangle (so
    // overlapping art counts as often as it is filled): the fill work of a frame.
    double coveredPixels() const;

    // The last frame -----------------------------------------------------------
    // Copies the last drawn view into `target` (scaled to its size); false if it cannot.
    bool CopyFrameTo(Texture& target);
    // The last drawn view's pixels.
    FrameImage ReadFrame();
    // The whole output (bars included) as it will be presented.
    FrameImage ReadOutput();
    bool SaveFramePNG(const std::string& file);
    // Waits until the renderer has finished drawing (reads one pixel back).
    void Finish();

    // Fills a render-target texture with opaque black.
    void ClearTexture(SDL_Texture* texture);
    // Destroys a texture of this renderer once no queued draw can still use it.
    void ReleaseTexture(SDL_Texture* texture);
    // The live Graphics with this id, or nullptr.
    static Graphics* Find(std::uint64_t id);

private:
    Graphics(SDL_Renderer* renderer, SDL_Window* window, bool ownsVideo, SDL_Window* ownedWindow);
    bool EnsureViewTarget();
    // Sorts the queue and merges it into batches of one texture and blend mode.
    void BuildBatches();
    // Clears the current render target and draws the batches into it.
    void DrawBatches();
    // The view target holding the last frame, drawing it there first if the
    // frame went straight to the output; nullptr if there is no frame.
    SDL_Texture* ViewFrame();
    // Appends vertices converted to view pixels; false (nothing kept) when all are outside the view.
    void Push(const DrawKey& key, SDL_Texture* texture, BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
              const int* indices, int indexCount);
    Vector2 ToPixels(RenderPass pass, Vector2 p) const;
    // As ToPixels, with the screen shake on every world layer but the background
    // (the starfield stays put, so the shake never bares the edge of the field).
    Vector2 ToPixels(const DrawKey& key, Vector2 p) const;
    FrameImage Read(SDL_Texture* target, int width, int height);

    // Pixel bounds of a draw in the view (y down).
    struct Bounds {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        // Touching counts as overlapping: no pixel can then be covered by both.
        bool Overlaps(const Bounds& o) const {
            return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
        }
        void Add(const Bounds& o) {
            minX = std::min(minX, o.minX);
            minY = std::min(minY, o.minY);
            maxX = std::max(maxX, o.maxX);
            maxY = std::max(maxY, o.maxY);
        }
    };
    struct Item {
        DrawKey key;
        std::uint32_t sequence = 0;
        SDL_Texture* texture = nullptr;
        BlendMode blend = BlendMode::Alpha;
        std::uint32_t firstVertex = 0, vertexCount = 0;
        std::uint32_t firstIndex = 0, indexCount = 0;
        Bounds bounds;
        std::uint32_t batch = 0;
    };

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Window* ownedWindow_ = nullptr;
    bool ownsVideo_ = false;
    std::unique_ptr<SpriteAtlas> atlas_;
    bool atlasResetAsked_ = false;
    std::unique_ptr<GlyphAtlas> glyphs_;
    SDL_Texture* viewTarget_ = nullptr;
    int viewTargetW_ = 0, viewTargetH_ = 0;
    bool hasFrame_ = false;
    // Window outputs may take the frame straight when the view fills them;
    // off-screen ones always draw into the view target (read back at once).
    bool directAllowed_ = false;
    // The last frame went straight to the output; the view target holds it only
    // once ViewFrame has drawn it there.
    bool direct_ = false;
    bool targetCurrent_ = false;

    int outputW_ = 0, outputH_ = 0;
    ViewRect view_;
    Vector2 cameraPos_;
    Vector2 shake_;
    float ppu_ = 75;
    std::int64_t frame_ = 0;
    bool inFrame_ = false;

    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    struct Batch {
        SDL_Texture* texture = nullptr;
        BlendMode blend = BlendMode::Alpha;
        std::uint32_t firstVertex = 0, vertexCount = 0;
        std::uint32_t firstIndex = 0, indexCount = 0;
        Bounds bounds;  // of every draw in it
    };
    std::vector<Batch> batches_;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<SDL_Texture*> releaseAfterFrame_;
    Color clearColor_;
    int lastDrawCalls_ = 0, lastTriangles_ = 0, lastCulled_ = 0, culled_ = 0;

    std::uint64_t id_ = 0;
    Graphics* previous_ = nullptr;
    inline static Graphics* current_ = nullptr;
    inline static std::uint64_t nextId_ = 1;
    inline static std::vector<Graphics*> alive_;
};
