#pragma once

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// Packs small sprite rasters into a few large textures so that many different
// sprites draw in one batch. Shelf packing: rows of slots, left to right, a new
// row when one is full, a new page when a page is full. Pages are kPageSize
// square: on software GL a page costs its whole size in memory however little
// is put on it, so memory follows what is drawn a page at a time. Slots are never freed
// one by one; when re-rasterised sprites have left too many pages behind, the
// owner resets the atlas at the start of a frame and sprites rasterise again
// when next drawn.
class SpriteAtlas {
public:
    static constexpr int kPageSize = 512;
    // Rasters larger than this on either side get a texture of their own: the
    // largest that fits a page inside its padding.
    static constexpr int kMaxSlotSide = kPageSize - 4;
    // Pages allowed before a reset (64 MiB of pages).
    static constexpr int kMaxPages = 64;

    struct Slot {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
        int pageSize = 0;
    };

    explicit SpriteAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;
    ~SpriteAtlas();

    // Copies w x h pixels (32-bit, rows `pitch` bytes apart) to (x, y) of a
    // page with a one-pixel transparent frame around them. Pages are never
    // cleared as a whole: only the framed slots are ever sampled, so a page
    // costs memory only where something was put.
    static void UploadFramed(SDL_Texture* page, int x, int y, int w, int h, const void* pixels, int pitch,
                             std::vector<std::uint32_t>& scratch);
    // Copies an ABGR8888 surface into a free slot (opening a page if needed).
    bool Insert(const SDL_Surface* surface, Slot& out);
    // Forgets every slot and empties the pages; sprites notice by the epoch.
    void Reset();
    std::uint32_t epoch() const { return epoch_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    bool overfull() const { return pageCount() > kMaxPages; }

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int size = 0;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    bool Fit(Page& page, int w, int h, int& x, int& y) const;
    bool AddPage();

    SDL_Renderer* renderer_;
    std::vector<Page> pages_;
    std::uint32_t epoch_ = 1;
    std::vector<std::uint32_t> scratch_;
};
