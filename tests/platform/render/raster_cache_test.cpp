/*
 * Tests the disk cache of rasterised art at three levels: storing and loading one raster, trimming
 * the folder to a byte limit, and sprites drawn through the renderer. Each test first declares a
 * CacheFolder, which redirects XDG_CACHE_HOME, so Store, Load and Directory work in a private
 * folder until the test ends. Patterned surfaces serve as art whose pixels can be compared
 * exactly, and files are damaged, aged or swapped on disk between a Store and the next Load or
 * draw.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/io/Debug.hpp"
#include "platform/render/RasterCache.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {
namespace fs = std::filesystem;

// Points the cache at a fresh folder of its own for the test's length.
class CacheFolder {
public:
    explicit CacheFolder(const char* name) : root_(::testing::TempDir() + name) {
        // Leftovers of a run that ended early would otherwise be found as hits or counted as
        // files.
        fs::remove_all(root_);
        const char* before = std::getenv("XDG_CACHE_HOME");
        had_ = before != nullptr;
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        if (had_) saved_ = before;
        setenv("XDG_CACHE_HOME", root_.c_str(), 1);
    }
    ~CacheFolder() {
        // Unset and empty are different states of a variable, so had_ decides which one is put
        // back.
        if (had_) {
            setenv("XDG_CACHE_HOME", saved_.c_str(), 1);
        } else {
            unsetenv("XDG_CACHE_HOME");
        }
        fs::remove_all(root_);
    }
    // A copy's destructor would delete the folder and restore the variable while the other object
    // still relies on both.
    CacheFolder(const CacheFolder&) = delete;
    CacheFolder& operator=(const CacheFolder&) = delete;

private:
    std::string root_, saved_;
    bool had_ = false;
};

// The caller owns the surface and must free it. Rows are stepped by pitch, which may exceed w * 4.
SDL_Surface* Pattern(int w, int h, Uint32 seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        // Unsigned arithmetic wraps, and both factors are odd, so pixels within a surface differ
        // from each other, and two small unequal seeds at the same size differ at every pixel.
        for (int x = 0; x < w; ++x) row[x] = seed * 2654435761u + static_cast<Uint32>(y * w + x) * 40503u;
    }
    return s;
}

// Compares just the w * 4 bytes of picture in each row, since padding up to the pitch is
// undefined. A null surface counts as different, so a missed Load fails the check instead of
// crashing.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    }
    return true;
}
}  // namespace

TEST(RasterCache, ARasterComesBackAsStoredAndABrokenFileIsAMiss) {
    CacheFolder folder("starcoop-raster-cache");
    SDL_Surface* art = Pattern(300, 260, 7);
    const std::string key = RasterCache::Key("<svg/>", 300, 260);
    EXPECT_NE(key, RasterCache::Key("<svg/>", 300, 261)) << "the size is part of the key";
    EXPECT_NE(key, RasterCache::Key("<svg />", 300, 260)) << "the art is part of the key";
    EXPECT_EQ(RasterCache::Load(key), nullptr) << "nothing stored yet";
    RasterCache::Store(key, *art);
    SDL_Surface* back = RasterCache::Load(key);
    EXPECT_TRUE(SamePixels(art, back));
    SDL_FreeSurface(back);

    const std::string file = RasterCache::Directory() + "/" + key + ".art";
    std::string warnings;
    // The listener holds a reference to the local string, so it has to be removed before the test
    // returns.
    Debug::SetListener([&warnings](Debug::Level, std::string_view line) { warnings.append(line).append("\n"); });
    // Measured on the intact file: size - 1 loses just the last byte, while keeping all of size
    // leaves the length right and only the content wrong.
    const auto size = fs::file_size(file);
    struct Damage {
        const char* what;
        std::uintmax_t keep;  // bytes left of the file
        bool scribble;        // the first bytes overwritten
    };
    for (const Damage d : {Damage{"cut short", size - 1, false}, Damage{"header only", 24, false},
                           Damage{"empty", 0, false}, Damage{"not our format", size, true}}) {
        SCOPED_TRACE(d.what);
        // Starts each round from a whole file, as the round before left it damaged.
        RasterCache::Store(key, *art);
        fs::resize_file(file, d.keep);
        if (d.scribble) {
            // Opening with in and out together keeps the existing content, so only the first 8
            // bytes change.
            std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
            f.write("scribble", 8);
        }
        // Drops earlier messages, so the file name found below must come from this Load.
        warnings.clear();
        EXPECT_EQ(RasterCache::Load(key), nullptr);
        EXPECT_NE(warnings.find(file), std::string::npos) << "the broken file is named: " << warnings;
    }
    RasterCache::Store(key, *art);
    {
        // The inner scope closes the stream, putting the extra byte on disk before Load reads the
        // file.
        std::ofstream longer(file, std::ios::binary | std::ios::app);
        longer << "x";
    }
    warnings.clear();
    EXPECT_EQ(RasterCache::Load(key), nullptr) << "a file longer than its raster";
    EXPECT_NE(warnings.find("longer than its raster"), std::string::npos) << warnings;
    Debug::SetListener(nullptr);
    SDL_FreeSurface(art);
}

TEST(RasterCache, TheFolderKeepsUnderItsLimitByDroppingTheOldestFiles) {
    CacheFolder folder("starcoop-raster-trim");
    SDL_Surface* art = Pattern(256, 256, 1);  // 256 KiB a file
    // Two rasters take 524288 bytes and fit in 614400; a third makes 786432, so dropping a single
    // file is enough.
    const long long limit = 600 * 1024;       // room for two
    const std::string keys[] = {"aaaa", "bbbb", "cccc"};
    for (const std::string& k : keys) {
        RasterCache::Store(k, *art, limit);
        // File times only need to tell the files apart in age.
        const fs::path p = RasterCache::Directory() + "/" + k + ".art";
        static int age = 3;
        // Gives ages of 3, 2 and 1 hours in key order, making "aaaa" the oldest. The call throws
        // if the file is absent, so it also shows that the file just stored was not the one
        // trimmed.
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(age--));
    }
    RasterCache::Store("cccc", *art, limit);  // trims after the write
    EXPECT_EQ(RasterCache::Load("aaaa"), nullptr) << "the oldest went";
    for (const char* k : {"bbbb", "cccc"}) {
        SDL_Surface* s = RasterCache::Load(k);
        EXPECT_NE(s, nullptr) << k;
        // Reached with null too when the expectation fails; SDL ignores a null surface here.
        SDL_FreeSurface(s);
    }
    SDL_FreeSurface(art);
}

// Large art drawn in a later run comes from the cache and looks the same; small art is never kept.
TEST_F(RenderTest, LargeArtIsRasterisedOnceAcrossRunsAndLooksTheSame) {
    CacheFolder folder("starcoop-raster-sprite");
    // At 100 pixels per unit this is 7.2 x 12.8 units, which at the view's 75 pixels per unit
    // covers 540 x 960 pixels, the whole frame.
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"1280\" viewBox=\"0 0 72 128\">"
        "<rect width=\"72\" height=\"128\" fill=\"#204080\"/><circle cx=\"36\" cy=\"64\" r=\"30\" fill=\"#f0c020\"/>"
        "<path d=\"M5 5 L67 20 L20 120 Z\" fill=\"#c03030\" fill-opacity=\"0.6\"/></svg>";
    GameObject& o = scene.CreateObject("backdrop");
    auto& r = o.AddComponent<SpriteRenderer>(Sprite::FromSvg(svg, "backdrop.svg"));
    scene.Awaken(o);
    const FrameImage first = Draw();
    ASSERT_EQ(r.sprite->rasterCount(), 1);
    std::vector<std::string> keys;
    // The stem of a file name is its key, which lets the test address the entry without knowing
    // how the sprite built it.
    for (const auto& e : fs::directory_iterator(RasterCache::Directory())) keys.push_back(e.path().stem().string());
    ASSERT_EQ(keys.size(), 1u) << "the backdrop is kept";

    // A new run: the same art, read back, draws the same picture.
    Sprite::ClearCache();
    r.sprite = Sprite::FromSvg(svg, "backdrop.svg");
    // Equal pictures alone don't tell a cache read from a second rasterising, hence the swap that
    // follows.
    EXPECT_EQ(first.rgba, Draw().rgba);
    // It was read back: other pixels under its key show up.
    SDL_Surface* kept = RasterCache::Load(keys[0]);
    ASSERT_NE(kept, nullptr);
    // Same size as the kept raster, so the entry differs in its pixels alone.
    SDL_Surface* other = Pattern(kept->w, kept->h, 3);
    RasterCache::Store(keys[0], *other);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(other);
    Sprite::ClearCache();
    r.sprite = Sprite::FromSvg(svg, "backdrop.svg");
    // Rasterising the SVG again would reproduce the first picture; a difference can only come from
    // the swapped entry.
    EXPECT_NE(first.rgba, Draw().rgba);

    // One unit wide, so about 75 pixels when drawn. The count must stay at the backdrop's single
    // file.
    r.sprite = Square("#ff0000", 100);
    Draw();
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(RasterCache::Directory())) ++files;
    EXPECT_EQ(files, 1u) << "small art is not kept";
}
