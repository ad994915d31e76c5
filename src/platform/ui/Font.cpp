/*
 * Turns a font file and pixel size into an open SDL_ttf font, with one process-wide state behind
 * all the functions. Get starts the library, picks the asked file or the default, then searches
 * the open fonts and opens one on a miss. The default is looked for once and kept until
 * SetDefaultFile asks for a new search. Files that fail to open are remembered, so later requests
 * for them go straight to the default.
 */
#include "platform/ui/Font.hpp"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "platform/io/Debug.hpp"
#include "platform/render/GlyphAtlas.hpp"

namespace {
struct FontState {
    // Fonts and the font libraries are let go at exit, so that nothing they hold counts as leaked.
    ~FontState() {
        // Fonts go before TTF_Quit, since closing one needs the library still running.
        for (auto& [key, font] : open) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
        if (usedFontconfig) FcFini();
    }

    bool usedFontconfig = false;
    std::string overrideFile;
    std::string defaultFile;
    bool resolved = false;
    // Looked up by (file, size) without copying the file name: texts ask every time they lay out.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            // Orders by name, then size: ("a", 12) comes before ("a", 14), and both before ("b",
            // 8).
            const int c = std::string_view(a.first).compare(std::string_view(b.first));
            return c < 0 || (c == 0 && a.second < b.second);
        }
    };
    std::map<std::pair<std::string, int>, TTF_Font*, KeyLess> open;
    // Holds names without a size: one failed open rules the file out at every size until
    // ClearCache.
    std::set<std::string, std::less<>> failed;
};

FontState& S() {
    static FontState s;
    return s;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        static bool logged = false;
        if (!logged) Debug::LogError("Text: SDL_ttf cannot start: {}", TTF_GetError());
        logged = true;
        return false;
    }
    return true;
}

bool IsFile(const std::string& f) {
    std::error_code ec;
    return !f.empty() && std::filesystem::is_regular_file(f, ec);
}
}  // namespace

void Font::SetDefaultFile(std::string file) {
    S().overrideFile = std::move(file);
    S().resolved = false;
}

std::string Font::FindFile(std::string_view pattern) {
    if (!FcInit()) return {};
    S().usedFontconfig = true;
    const std::string text(pattern);
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str()));
    if (!p) return {};
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, p, &result);
    std::string file;
    if (match) {
        FcChar8* f = nullptr;
        // The string belongs to the match, so it is copied before the pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch && f) file = reinterpret_cast<const char*>(f);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(p);
    return file;
}

const std::string& Font::DefaultFile() {
    FontState& s = S();
    if (s.resolved) return s.defaultFile;
    // Set before the search, so an empty result is kept too and its error is not logged at every
    // layout.
    s.resolved = true;
    s.defaultFile.clear();
    // An override that is missing goes straight to the fontconfig pattern; STARCOOP_FONT is read
    // only when no override is set.
    if (!s.overrideFile.empty()) {
        if (IsFile(s.overrideFile)) {
            s.defaultFile = s.overrideFile;
            return s.defaultFile;
        }
        Debug::LogError("Text: the font file {} does not exist; using {}", s.overrideFile, kDefaultPattern);
    } else if (const char* env = std::getenv("STARCOOP_FONT"); env && *env) {
        if (IsFile(env)) {
            s.defaultFile = env;
            return s.defaultFile;
        }
        Debug::LogError("Text: STARCOOP_FONT names {}, which does not exist; using {}", env, kDefaultPattern);
    }
    s.defaultFile = FindFile(kDefaultPattern);
    if (!IsFile(s.defaultFile)) {
        const std::string known = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        s.defaultFile = IsFile(known) ? known : std::string();
    }
    if (s.defaultFile.empty()) Debug::LogError("Text: no font found ({}); texts are not drawn", kDefaultPattern);
    return s.defaultFile;
}

TTF_Font* Font::Get(std::string_view file, int pixelSize) {
    if (!EnsureTtf()) return nullptr;
    FontState& s = S();
    std::string_view path = file;
    if (!path.empty() && s.failed.count(path)) path = {};
    if (path.empty()) path = DefaultFile();
    if (path.empty() || s.failed.count(path)) return nullptr;
    // Clamped before the lookup, so sizes 0 and 1 share one entry and 5000 shares that of 1024.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    if (auto it = s.open.find(std::pair<std::string_view, int>(path, pixelSize)); it != s.open.end()) return it->second;
    const std::string name(path);
    TTF_Font* font = TTF_OpenFont(name.c_str(), pixelSize);
    if (!font) {
        s.failed.insert(name);
        Debug::LogError("Text: cannot open the font {}: {}", name, TTF_GetError());
        // The name is in failed by now, so this goes at most one call deeper: a default that fails
        // as well returns nullptr.
        if (name != DefaultFile()) return Get({}, pixelSize);  // the default font instead
        return nullptr;
    }
    s.open.emplace(std::make_pair(name, pixelSize), font);
    return font;
}

// The atlas is told first, while the fonts are still open. Pointers got from Get dangle
// afterwards. Failed files get another try, but the default file stays as resolved.
void Font::ClearCache() {
    GlyphAtlas::FontsClosed();
    for (auto& [key, font] : S().open) TTF_CloseFont(font);
    S().open.clear();
    S().failed.clear();
}
