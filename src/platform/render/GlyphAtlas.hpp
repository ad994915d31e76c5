#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderTypes.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

// Glyphs of the fonts texts use, each rasterised once per font, pixel size and
// outline: white coverage packed into shared pages (kPageSize square, another
// page when one is full), so a page of texts draws as a few batches and a
// colour is only the tint of the quads. A glyph the font lacks (an emoji in a
// text face) is the font's missing-glyph box, as SDL_ttf draws it.
//
// Only the inked pixels are stored (tight quads; a space costs no slot). When
// the pages grow past kMaxPages, or the opened fonts are closed, the atlas
// forgets every glyph at the next frame (epoch() changes) and texts place
// theirs again.
class GlyphAtlas {
public:
    // A page holds a few hundred glyphs of text sizes; on software GL it costs its
    // whole size in memory from the start, so pages are small and added as needed.
    static constexpr int kPageSize = 512;
    static constexpr int kMaxPages = 16;

    struct Glyph {
        // The inked pixels on their page; no texture: nothing to draw.
        TextureRegion region;
        // The ink's box in the glyph's own raster (as SDL_ttf renders it alone), pixels from its top left.
        int inkX = 0, inkY = 0, inkW = 0, inkH = 0;
        // That raster's size.
        int rasterW = 0, rasterH = 0;
        // The raster's top left relative to the pen on the line's top edge (pixels, y down).
        int originX = 0, originY = 0;
        int advance = 0;
    };

    explicit GlyphAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // The glyph of `codepoint` in `font` with the font's current outline,
    // rasterised on first use. The reference stays valid until the epoch changes.
    const Glyph& Get(TTF_Font* font, char32_t codepoint);

    // Forgets every glyph when the pages are overfull or the fonts were closed;
    // called at the start of a frame.
    void Maintain();
    void Clear();
    // Font calls this when it closes its fonts: their addresses may come back as other fonts.
    static void FontsClosed() { ++fontsClosed_; }

    std::uint32_t epoch() const { return epoch_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }
    // Glyph rasterisations so far.
    std::int64_t rasterised() const { return rasterised_; }

private:
    struct Key {
        const TTF_Font* font = nullptr;
        int outline = 0;
        char32_t codepoint = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        int size = 0;  // pixels square
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    bool Place(int w, int h, Page*& page, int& x, int& y);
    // A new page of kPageSize, or larger to hold a glyph of `side` pixels (a title at a large window scale).
    bool AddPage(int side);
    void Rasterise(TTF_Font* font, char32_t codepoint, Glyph& out);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    std::vector<Page> pages_;
    std::uint32_t epoch_ = 1;
    std::uint32_t fontGeneration_ = 0;
    inline static std::uint32_t fontsClosed_ = 0;
    std::int64_t rasterised_ = 0;
    std::vector<std::uint32_t> scratch_;
};
