#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/math/Color.hpp"

struct SDL_Surface;
struct RichText;
typedef struct _TTF_Font TTF_Font;

// Breaks rich text into lines and rasterises it with SDL_ttf: each colour span
// in its own colour, lines aligned left, centred or right within the block.
namespace TextLayout {

struct Line {
    std::size_t begin = 0, end = 0;  // bytes of the plain text, trailing spaces excluded
    int width = 0;                   // pixels
};

struct Style {
    TTF_Font* font = nullptr;
    // Colour of untagged text (its alpha is left to drawing: the raster is opaque where glyphs are).
    Color color = Color::white();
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
// The block as a new RGBA surface (the caller frees it); nullptr when there is nothing to draw.
SDL_Surface* Render(const RichText& text, const std::vector<Line>& lines, const Style& style);

}  // namespace TextLayout
