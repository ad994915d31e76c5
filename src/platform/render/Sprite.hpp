#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Vector.hpp"
#include "platform/render/RenderTypes.hpp"

class Graphics;
class Texture;

// How a sprite maps onto the world. Its world size is its art's pixel size
// divided by pixelsPerUnit, unless worldSize gives it (one axis 0: that axis
// follows the art's aspect ratio). The pivot is the point of the art, in
// fractions of its size from the lower left, that sits on the drawn position.
struct SpriteOptions {
    float pixelsPerUnit = 100;
    Vector2 worldSize{};
    Vector2 pivot{0.5f, 0.5f};
};

// A picture to draw: an SVG file rasterised at the pixel size it is drawn at
// (once, cached in the renderer's atlas, rasterised again only when the drawn
// size grows by a quarter or stays below half for a while, e.g. after a window
// resize), or a part of a Texture (captured frames, text). A sprite knows its
// world size without any renderer, so game code can use it headless.
class Sprite {
public:
    // An SVG (or PNG) file, by path under the data folder ("content/art/egg.svg");
    // paths that leave the data folder ("..", absolute) are refused. The same path
    // and options give the same sprite. A missing, refused or unreadable file logs
    // once, naming the file, and gives a sprite that draws nothing.
    static std::shared_ptr<Sprite> Load(std::string_view path, const SpriteOptions& options = {});
    // The same for a file the program names itself (a test fixture), wherever it is.
    static std::shared_ptr<Sprite> LoadFile(const std::string& file, const SpriteOptions& options = {});
    // SVG text held in memory (generated art, tests); `name` is for log lines.
    static std::shared_ptr<Sprite> FromSvg(std::string svgText, std::string name, const SpriteOptions& options = {});
    // The whole texture, or the part `pixelRect` (x, y from the top left, in pixels).
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, const SpriteOptions& options = {});
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, Rect pixelRect,
                                               const SpriteOptions& options);
    // A soft round dot (white, fading to transparent at the rim), the default particle.
    static std::shared_ptr<Sprite> SoftCircle();
    // Forgets the sprites loaded by path (tests).
    static void ClearCache();
    // Lets go of every raster made on `graphics`: the textures of large art
    // now, the atlas pages at the start of the next frame. Art still on screen
    // rasterises again when next drawn (large art from the disk cache). For
    // moments when what is drawn changes as a whole (a level has loaded), so
    // art of what came before stops holding texture memory.
    static void ReleaseRasters(Graphics& graphics);

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite();

    const std::string& name() const { return name_; }
    // False when the art could not be read: drawing it does nothing.
    bool valid() const { return valid_; }
    // Size in world units (see SpriteOptions).
    Vector2 size() const { return size_; }
    // Natural size of the art in pixels.
    Vector2 pixelSize() const { return pixelSize_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // The texture part to draw this sprite `pixelHeight` pixels tall on
    // `graphics`; rasterises or re-rasterises SVG art as needed. An invalid
    // sprite gives a region with no texture and valid() false.
    TextureRegion Region(Graphics& graphics, float pixelHeight);
    // The part of the art that is not fully transparent in the current raster,
    // in fractions of the art's size from its lower left, one texel wider on
    // each side so linear filtering draws the same edge: drawing only this part
    // looks the same and fills fewer pixels. The whole {0, 0, 1, 1} when unknown.
    Rect visibleRect() const { return raster_.visible; }
    // Whether every pixel of the current raster is opaque (it may be drawn
    // without blending).
    bool opaque() const { return raster_.opaque; }
    // Height in pixels of the current raster (0 if none); for tests and tuning.
    int rasterHeight() const { return raster_.h; }
    // Width in pixels of the current raster (0 if none).
    int rasterWidth() const { return raster_.w; }
    // Whether the current raster has a texture of its own (art too large for
    // the atlas) rather than a slot in a shared atlas page.
    bool ownsTexture() const { return raster_.ownTexture && raster_.texture; }
    // Asks for a raster with a texture of its own to be sampled at the nearest
    // texel instead of blending four: the same picture when each texel covers
    // one pixel, and cheaper to fill on a software renderer. It applies from
    // the next rasterisation (a live texture's sampling is never switched
    // between draws; one made the other way is dropped). Atlas slots keep
    // linear sampling: their pages are shared with art drawn at any size.
    void PreferNearestSampling(bool nearest);
    // Whether the current raster has its own texture sampled at the nearest texel.
    bool samplesNearest() const { return ownsTexture() && raster_.nearest; }
    // Number of rasterisations so far.
    int rasterCount() const { return rasterCount_; }

private:
    static std::shared_ptr<Sprite> LoadCached(std::string_view path, const SpriteOptions& options,
                                              const std::string& file);
    Sprite() = default;
    void ApplyOptions(const SpriteOptions& options);
    bool Rasterise(Graphics& graphics, int height);
    void DropOwnTexture();

    std::string name_;
    bool valid_ = false;
    bool warned_ = false;
    bool nearest_ = false;
    Vector2 size_{}, pixelSize_{}, pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;

    std::string svg_;                   // SVG source text (SVG sprites)
    std::shared_ptr<Texture> texture_;  // texture sprites
    Rect pixelRect_{};                  // part of texture_, top-left origin

    struct Raster {
        std::uint64_t graphicsId = 0;
        std::uint32_t atlasEpoch = 0;
        SDL_Texture* texture = nullptr;
        bool ownTexture = false;
        bool nearest = false;
        int x = 0, y = 0, w = 0, h = 0;
        int textureW = 0, textureH = 0;
        Rect visible{0, 0, 1, 1};
        bool opaque = false;
    } raster_;
    // Shrinking: drawn sizes of recent frames, to drop an oversized raster.
    std::int64_t lastFrame_ = -1;
    float frameMaxHeight_ = 0;
    int smallFrames_ = 0;
    int rasterCount_ = 0;
};
