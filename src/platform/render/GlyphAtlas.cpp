/*
 * Rasterises glyphs with SDL_ttf on first request and keeps the inked part of each on shared
 * texture pages, so that later requests are a map lookup. Get finds or creates the entry,
 * Rasterise fills it, and Place finds room in rows (shelves) on the newest page, adding a page
 * when that one is full. Clear drops pages and entries together and raises epoch_, because every
 * region handed out before then names a destroyed texture.
 */
#include "platform/render/GlyphAtlas.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

#include "platform/io/Debug.hpp"
#include "platform/render/SpriteAtlas.hpp"

namespace {
// Transparent pixels between glyphs keep linear sampling of a scaled text from
// bleeding a neighbour in.
constexpr int kPadding = 2;

// The surface must be ARGB8888: a pixel read as one 32-bit value then has alpha in its top byte on
// either byte order. The pitch counts bytes, hence the step through a byte pointer.
std::uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    return static_cast<std::uint8_t>(row[x] >> 24);
}
}  // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    const std::size_t h = std::hash<const void*>()(k.font);
    return h ^ (static_cast<std::size_t>(k.codepoint) * 0x9E3779B97F4A7C15ull) ^
           (static_cast<std::size_t>(k.outline) << 48);
}

GlyphAtlas::~GlyphAtlas() {
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

void GlyphAtlas::Clear() {
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
    pages_.clear();
    glyphs_.clear();
    ++epoch_;
}

// The page limit is applied only here, so Get may go past kMaxPages between two calls without
// pulling pages from under glyphs already fetched.
void GlyphAtlas::Maintain() {
    if (fontGeneration_ != fontsClosed_ || pageCount() > kMaxPages) {
        fontGeneration_ = fontsClosed_;
        if (!glyphs_.empty() || !pages_.empty()) Clear();
    }
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(TTF_Font* font, char32_t codepoint) {
    static const Glyph kNone;
    if (!font) return kNone;
    if (fontGeneration_ != fontsClosed_) {
        // Glyphs of closed fonts must not be found under a new font at the same address.
        fontGeneration_ = fontsClosed_;
        if (!glyphs_.empty()) Clear();
    }
    // The outline is a changeable setting of the font, so one font at outlines 0 and 2 needs two
    // entries per codepoint.
    const Key key{font, TTF_GetFontOutline(font), codepoint};
    auto [it, inserted] = glyphs_.try_emplace(key);
    // A glyph that fails to rasterise stays cached with an empty region and is not tried again
    // until Clear.
    if (inserted) Rasterise(font, codepoint, it->second);
    return it->second;
}

bool GlyphAtlas::AddPage(int side) {
    int size = kPageSize;
    while (side + 2 * kPadding > size) size *= 2;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!t) {
        Debug::LogError("Text: cannot create a glyph page: {}", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    pages_.push_back(Page{t, size, kPadding, 0, kPadding});
    return true;
}

// Writes the outputs only on success. With padding 2, two 10-pixel-wide glyphs on a fresh page
// land at x = 2 and 14; if the taller is 20 high, the next shelf starts at y = 24.
bool GlyphAtlas::Place(int w, int h, Page*& page, int& x, int& y) {
    auto fit = [&](Page& p) {
        if (p.cursorX + w + kPadding > p.size) {  // next shelf
            p.shelfY += p.shelfHeight + kPadding;
            p.shelfHeight = 0;
            p.cursorX = kPadding;
        }
        if (p.shelfY + h + kPadding > p.size) return false;
        x = p.cursorX;
        y = p.shelfY;
        p.cursorX += w + kPadding;
        p.shelfHeight = std::max(p.shelfHeight, h);
        return true;
    };
    // Only the newest page has room worth looking for; older ones are full.
    if (pages_.empty() || !fit(pages_.back())) {
        if (!AddPage(std::max(w, h)) || !fit(pages_.back())) return false;
    }
    page = &pages_.back();
    return true;
}

void GlyphAtlas::Rasterise(TTF_Font* font, char32_t codepoint, Glyph& out) {
    ++rasterised_;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        out.advance = advance;
        // SDL_ttf widens a lone glyph's raster for ink left of the pen or above the ascent.
        out.originX = std::min(0, minX);
        // Zero or negative: an ascent of 20 with ink up to 23 gives -3, ink up to 15 gives 0.
        out.originY = std::min(0, TTF_FontAscent(font) - maxY);
    }
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!s) return;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = converted;
        if (!s) return;
    }
    out.rasterW = s->w;
    out.rasterH = s->h;
    // Starts as an inverted box, so a glyph without ink, such as a space, fails the test below and
    // keeps its advance and raster size but takes no page room.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (AlphaAt(s, x, y) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 >= x0 && y1 >= y0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        Page* page = nullptr;
        int px = 0, py = 0;
        if (Place(w, h, page, px, py)) {
            // Points at the first inked pixel; passing the whole surface's pitch makes each row
            // step skip the trimmed margins.
            const auto* first = static_cast<const std::uint8_t*>(s->pixels) + y0 * s->pitch + x0 * 4;
            SpriteAtlas::UploadFramed(page->texture, px, py, w, h, first, s->pitch, scratch_);
            const float k = 1.0f / static_cast<float>(page->size);
            out.region = TextureRegion{page->texture, px * k, py * k, (px + w) * k, (py + h) * k};
            out.inkX = x0;
            out.inkY = y0;
            out.inkW = w;
            out.inkH = h;
        } else {
            Debug::LogWarning("Text: the glyph U+{:04X} ({} x {} pixels) does not fit a glyph page",
                              static_cast<unsigned>(codepoint), w, h);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}
