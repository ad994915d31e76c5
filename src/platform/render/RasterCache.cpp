/*
 * Rasters are kept as one file per key, and Load and Store build the same path from Directory and
 * the key, so a raster is found again only under the exact key it was stored with. Store writes a
 * header and then tightly packed pixel rows, and Load checks each of these before it hands a
 * surface back. Each successful Store ends by trimming the folder. No state is held in memory
 * between calls: the folder is the whole cache.
 */
#include "platform/render/RasterCache.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/io/Debug.hpp"

namespace {
// Raised when the file layout changes, so old files are not read.
constexpr std::string_view kFormat = "starcoop-art-1";
// The largest side a sprite is rasterised at.
constexpr int kMaxSide = 4096;

// Written and read as raw memory, so its layout is the file layout: 24 bytes, then width * 4 bytes
// per row. A 2x3 raster thus takes 24 + 24 = 48 bytes.
struct Header {
    char magic[16];
    std::int32_t width;
    std::int32_t height;
};

// Age is the last write time, and Load does not renew it, so art in frequent use can still be the
// first to go. With files of 30, 20 and 25 MiB from oldest to newest and a limit of 64, removing
// the first leaves 45 and the loop stops.
void TrimFolder(const std::filesystem::path& dir, std::uintmax_t maxBytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    struct Entry {
        fs::path path;
        fs::file_time_type time;
        std::uintmax_t bytes;
    };
    std::vector<Entry> files;
    std::uintmax_t total = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec) || e.path().extension() != ".art") continue;
        const Entry entry{e.path(), e.last_write_time(ec), e.file_size(ec)};
        total += entry.bytes;
        files.push_back(entry);
    }
    if (total <= maxBytes) return;
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    for (const Entry& f : files) {
        if (total <= maxBytes) break;
        // Only a file that was really removed lowers the total; otherwise the next oldest is
        // tried.
        if (fs::remove(f.path, ec)) total -= f.bytes;
    }
}
}  // namespace

std::string RasterCache::Key(std::string_view svg, int width, int height) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::string_view bytes) {
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    const SDL_version* image = IMG_Linked_Version();
    mix(kFormat);
    // The "x" keeps sizes such as 1x23 and 12x3 from hashing the same text.
    mix(fmt::format("{}.{}.{} {}x{}", image->major, image->minor, image->patch, width, height));
    mix(svg);
    return fmt::format("{:016x}", h);
}

std::string RasterCache::Directory() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/starcoop/art";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/starcoop/art";
    return {};
}

// The caller owns the returned surface and frees it with SDL_FreeSurface.
SDL_Surface* RasterCache::Load(const std::string& key) {
    const std::string dir = Directory();
    if (dir.empty()) return nullptr;
    const std::string file = dir + "/" + key + ".art";
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;  // not made yet: a plain miss
    // A file that is there but cannot be read back is reported, then made again by the caller.
    const auto broken = [&file](const char* why) {
        Debug::LogWarning("Cached art {} is {}; the art is rasterised again", file, why);
        return nullptr;
    };
    Header h{};
    in.read(reinterpret_cast<char*>(&h), sizeof h);
    if (!in) return broken("shorter than its header");
    if (std::string_view(h.magic, strnlen(h.magic, sizeof h.magic)) != kFormat) return broken("not a cached raster");
    // Checked before allocating, so a damaged header can ask for 4096 * 4096 * 4 bytes, 64 MiB, at
    // most.
    if (h.width < 1 || h.width > kMaxSide || h.height < 1 || h.height > kMaxSide) {
        return broken("of an impossible size");
    }
    const int width = h.width, height = h.height;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height && in; ++y) {
        // Rows are placed by pitch, because SDL may pad them in memory while the file has no
        // padding.
        in.read(static_cast<char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                static_cast<std::streamsize>(row));
    }
    // The stream must end exactly after the last row; peek leaves it good only if another byte
    // follows, which is how the message below tells the two cases apart.
    if (!in || in.peek() != EOF) {
        SDL_FreeSurface(s);
        return broken(in ? "longer than its raster" : "cut short");
    }
    return s;
}

void RasterCache::Store(const std::string& key, const SDL_Surface& surface, long long maxBytes) {
    if (surface.format->format != SDL_PIXELFORMAT_ABGR8888) return;
    const std::string dir = Directory();
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string file = dir + "/" + key + ".art";
    // Process id and surface address keep simultaneous writers apart, and the .tmp ending hides
    // the file from TrimFolder.
    const std::string temp = fmt::format("{}.{}-{}.tmp", file, ::getpid(), static_cast<const void*>(&surface));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        Header h{};
        // The name must fit the 16 bytes of magic; the zeros left after its 14 characters end it
        // for strnlen in Load.
        std::memcpy(h.magic, kFormat.data(), kFormat.size());
        h.width = surface.w;
        h.height = surface.h;
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        const std::size_t row = static_cast<std::size_t>(surface.w) * 4;
        for (int y = 0; y < surface.h; ++y) {
            out.write(static_cast<const char*>(surface.pixels) + static_cast<std::size_t>(y) * surface.pitch,
                      static_cast<std::streamsize>(row));
        }
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return;
    }
    // A negative limit would turn into a huge unsigned one and stop all trimming; as 0 it empties
    // the cache, the new file included.
    TrimFolder(dir, static_cast<std::uintmax_t>(std::max(0ll, maxBytes)));
}
