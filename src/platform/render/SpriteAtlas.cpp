/*
 * Raster surfaces become slots in shared page textures here. Insert asks Fit for a place on the
 * newest page, opens another page when that one is full, then writes the pixels through
 * UploadFramed, reusing one scratch buffer between calls. A Slot holds a raw texture pointer owned
 * by the atlas, so it is good only until Reset or destruction; a holder compares epoch() with the
 * value it saw when the slot was made.
 */
#include "platform/render/SpriteAtlas.hpp"

#include <SDL.h>

#include <cstring>

#include "platform/io/Debug.hpp"

namespace {
// Transparent pixels between slots keep linear sampling from bleeding a neighbour in.
constexpr int kPadding = 2;
}  // namespace

SpriteAtlas::~SpriteAtlas() {
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

bool SpriteAtlas::AddPage() {
    const int size = kPageSize;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!t) {
        Debug::LogError("SpriteAtlas: cannot create a page texture: {}", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The shelf and cursor start at kPadding, not 0, so the first slot's frame stays inside the
    // page.
    pages_.push_back(Page{t, size, kPadding, 0, kPadding});
    return true;
}

void SpriteAtlas::UploadFramed(SDL_Texture* page, int x, int y, int w, int h, const void* pixels, int pitch,
                               std::vector<std::uint32_t>& scratch) {
    // The frame goes up with the pixels because a new page's contents are undefined. It writes
    // from x - 1 and y - 1, so both must be at least 1. Neighbours kPadding (2) apart each own one
    // pixel of the gap, so an upload never touches another slot.
    const int fw = w + 2, fh = h + 2;
    scratch.assign(static_cast<std::size_t>(fw) * static_cast<std::size_t>(fh), 0u);
    for (int row = 0; row < h; ++row) {
        const auto* src = static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(row) * pitch;
        std::memcpy(&scratch[static_cast<std::size_t>(row + 1) * fw + 1], src, static_cast<std::size_t>(w) * 4);
    }
    const SDL_Rect r{x - 1, y - 1, fw, fh};
    SDL_UpdateTexture(page, &r, scratch.data(), fw * 4);
}

bool SpriteAtlas::Fit(Page& page, int w, int h, int& x, int& y) const {
    // With 512-wide slots on a 1024 page, the first sits at 2 and moves the cursor to 516; the
    // second would need 516 + 512 + 2 = 1030, so it starts a new shelf.
    if (page.cursorX + w + kPadding > page.size) {  // next shelf
        page.shelfY += page.shelfHeight + kPadding;
        page.shelfHeight = 0;
        page.cursorX = kPadding;
    }
    if (page.shelfY + h + kPadding > page.size) return false;
    x = page.cursorX;
    y = page.shelfY;
    page.cursorX += w + kPadding;
    if (h > page.shelfHeight) page.shelfHeight = h;
    return true;
}

bool SpriteAtlas::Insert(const SDL_Surface* surface, Slot& out) {
    if (!surface || surface->w > kMaxSlotSide || surface->h > kMaxSlotSide) return false;
    const int w = surface->w, h = surface->h;
    int x = 0, y = 0;
    Page* page = nullptr;
    // Only the newest page has room worth looking for; older ones are full.
    if (!pages_.empty() && Fit(pages_.back(), w, h, x, y)) page = &pages_.back();
    if (!page) {
        if (!AddPage()) return false;
        // A fresh page holds the largest slot: 2 + 512 + 2 = 516, within 1024.
        if (!Fit(pages_.back(), w, h, x, y)) return false;
        page = &pages_.back();
    }
    UploadFramed(page->texture, x, y, w, h, surface->pixels, surface->pitch, scratch_);
    out = Slot{page->texture, x, y, w, h, page->size};
    return true;
}

void SpriteAtlas::Reset() {
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
    pages_.clear();
    ++epoch_;
}
