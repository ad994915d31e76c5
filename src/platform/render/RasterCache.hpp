#pragma once

#include <string>
#include <string_view>

struct SDL_Surface;

// Large rasterised art kept on disk between runs, in the user's cache folder
// ($XDG_CACHE_HOME/starcoop/art, else ~/.cache/starcoop/art), so the next
// launch draws its first scene without rasterising the SVGs again (a
// window-sized background takes tens of milliseconds). Keys come from the hash
// of the SVG text, the size and the rasteriser's version, so changed art simply
// makes a new file. Only rasters of at least kMinPixels are kept: small ones
// are quick to make. The folder is held under kMaxBytes by removing the
// oldest files. A missing, short or unreadable file is a miss; a failed write
// is silent (the cache only saves time).
class RasterCache {
public:
    static constexpr long long kMinPixels = 256 * 256;
    static constexpr long long kMaxBytes = 64ll * 1024 * 1024;

    // A key for `svg` rasterised at width x height.
    static std::string Key(std::string_view svg, int width, int height);
    // The folder the files go in ("" if there is no home folder to put it in).
    static std::string Directory();
    // The cached raster of `key` as a new ABGR8888 surface, or nullptr.
    static SDL_Surface* Load(const std::string& key);
    // Writes an ABGR8888 surface (to a temporary file renamed into place), then
    // removes the oldest files while the folder holds more than `maxBytes`.
    static void Store(const std::string& key, const SDL_Surface& surface, long long maxBytes = kMaxBytes);
};
