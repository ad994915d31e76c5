#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/render/RenderTypes.hpp"

class GlyphAtlas;
struct RichText;
typedef struct _TTF_Font TTF_Font;

// Breaks rich text into lines measured with SDL_ttf and places the glyphs of
// each line from the glyph atlas: lines aligned left, centred or right within
// the block, each colour span in its own colour. Pen positions are the sums of
// the glyphs' advances, as SDL_ttf measures a string (so they agree with the
// line widths used for wrapping and alignment).
namespace TextLayout {

struct Line {
    std::size_t begin = 0, end = 0;  // bytes of the plain text, trailing spaces excluded
    int width = 0;                   // pixels
};

struct Style {
    TTF_Font* font = nullptr;
    // 0 left, 1 centre, 2 right.
    int alignX = 0;
    // Multiplies the font's line height.
    float lineSpacing = 1;
    // Lines wrap at spaces to fit this many pixels; 0 or less: only at line breaks.
    int wrapWidth = 0;
};

// Lines of `plain`, broken at '\n' and, when wrapping, between words. A word
// wider than the wrap width stays whole on its own line.
void BreakLines(const std::string& plain, const Style& style, std::vector<Line>& lines);
// Distance in pixels from one line's top to the next one's.
int LineStep(const Style& style);
// Size in pixels of the laid-out block.
void BlockSize(const std::vector<Line>& lines, const Style& style, int& width, int& height);

// One glyph of a laid-out block: its ink's box in pixels from the block's top
// left (y down), its pixels in the atlas, and its colour span's colour
// (untagged spans take the text's own colour when drawn).
struct PlacedGlyph {
    int x = 0, y = 0, w = 0, h = 0;
    TextureRegion region;
    bool tagged = false;
    Color color;
};

// The glyphs of `lines` (from BreakLines of text.plain) with ink, in order,
// into `out` (cleared first). Invalid UTF-8 bytes show as U+FFFD.
void Place(const RichText& text, const std::vector<Line>& lines, const Style& style, GlyphAtlas& atlas,
           std::vector<PlacedGlyph>& out);
// The next code point of `s` at byte `i`, advancing `i` past it.
char32_t NextCodepoint(const std::string& s, std::size_t& i);

}  // namespace TextLayout
