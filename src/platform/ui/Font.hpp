#pragma once

#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

// Fonts for Text. The game's default font is found with fontconfig ("DejaVu
// Sans" bold, from fonts-dejavu-core); SetDefaultFile or the environment
// variable STARCOOP_FONT names another font file instead, and a Text may name
// its own. Opened fonts are kept by file and pixel size.
class Font {
public:
    // The fontconfig pattern of the default font.
    static constexpr const char* kDefaultPattern = "DejaVu Sans:bold";

    // Uses this font file as the default (empty: back to STARCOOP_FONT, then fontconfig).
    static void SetDefaultFile(std::string file);
    // The default font's file; empty (logged once) if no font can be found.
    static const std::string& DefaultFile();
    // The file fontconfig picks for a pattern such as "DejaVu Sans:bold"; empty if none.
    static std::string FindFile(std::string_view pattern);

    // The font in `file` (empty: the default) at `pixelSize` pixels; nullptr if it
    // cannot be opened (logged once per file). A file that cannot be opened falls
    // back to the default font, with a log line.
    static TTF_Font* Get(std::string_view file, int pixelSize);
    // Closes every opened font (tests, shutdown).
    static void ClearCache();
};
