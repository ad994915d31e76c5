#include "platform/ui/TextLayout.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/GlyphAtlas.hpp"
#include "platform/ui/RichText.hpp"

namespace TextLayout {
namespace {
// Width in pixels of plain[begin, end).
int Measure(TTF_Font* font, const std::string& plain, std::size_t begin, std::size_t end, std::string& scratch) {
    // SDL_ttf wants a NUL-terminated string, so the range is copied into the caller's scratch
    // buffer, which keeps its capacity across many calls. A failed measurement counts as 0 pixels
    // and so does not cause a wrap.
    if (end <= begin) return 0;
    scratch.assign(plain, begin, end - begin);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, scratch.c_str(), &w, &h) != 0) return 0;
    return w;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// SDL_ttf measures terminated strings: each piece measured is copied here first.
// One buffer serves every text (layout runs on the main thread), made with room
// for long lines before the game starts, so laying out a text in play allocates nothing.
std::string NewMeasureBuffer() {
    std::string s;
    s.reserve(256);
    return s;
}
std::string measureBuffer = NewMeasureBuffer();
}  // namespace

void BreakLines(const std::string& plain, const Style& style, std::vector<Line>& lines) {
    lines.clear();
    if (!style.font) return;
    std::string& scratch = measureBuffer;
    std::size_t hardStart = 0;
    while (hardStart <= plain.size()) {
        std::size_t hardEnd = plain.find('\n', hardStart);
        if (hardEnd == std::string::npos) hardEnd = plain.size();

        std::size_t lineStart = hardStart, fitEnd = hardStart, pos = hardStart;
        bool hasWord = false;
        while (true) {
            std::size_t wordStart = pos;
            while (wordStart < hardEnd && IsSpace(plain[wordStart])) ++wordStart;
            if (wordStart >= hardEnd) break;
            std::size_t wordEnd = wordStart;
            while (wordEnd < hardEnd && !IsSpace(plain[wordEnd])) ++wordEnd;
            if (hasWord && style.wrapWidth > 0 &&
                Measure(style.font, plain, lineStart, wordEnd, scratch) > style.wrapWidth) {
                lines.push_back(Line{lineStart, fitEnd, Measure(style.font, plain, lineStart, fitEnd, scratch)});
                lineStart = wordStart;
            }
            fitEnd = wordEnd;
            hasWord = true;
            pos = wordEnd;
        }
        if (!hasWord) fitEnd = hardStart;
        lines.push_back(Line{lineStart, fitEnd, Measure(style.font, plain, lineStart, fitEnd, scratch)});
        if (hardEnd == plain.size()) break;
        hardStart = hardEnd + 1;
    }
}

int LineStep(const Style& style) {
    if (!style.font) return 0;
    // Negative spacing counts as 0, which puts the lines on top of each other. A line skip of 40
    // with spacing 1.25 gives a step of 50.
    return static_cast<int>(std::lround(TTF_FontLineSkip(style.font) * std::max(0.0f, style.lineSpacing)));
}

void BlockSize(const std::vector<Line>& lines, const Style& style, int& width, int& height) {
    width = 0;
    height = 0;
    if (!style.font || lines.empty()) return;
    for (const Line& l : lines) width = std::max(width, l.width);
    // The last line adds the font's height, not a step: three lines with step 50 and height 44
    // make 144. The empty check above also keeps the unsigned size() - 1 from wrapping round.
    height = static_cast<int>(lines.size() - 1) * LineStep(style) + TTF_FontHeight(style.font);
}

// Needs i < s.size(). At least one byte is consumed on each call, so a loop over malformed text
// still ends.
char32_t NextCodepoint(const std::string& s, std::size_t& i) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int more = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        c = lead & 0x07;
    } else {
        return kReplacement;  // a stray continuation byte or no lead byte at all
    }
    for (int k = 0; k < more; ++k) {
        // The byte that breaks a sequence is not consumed and starts the next code point: E2 82 41
        // gives U+FFFD, then 'A'. Complete, E2 82 AC builds 0x2, 0x82, then 0x20AC.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
        c = (c << 6) | (byte(i++) & 0x3F);
    }
    // Least value for each count of continuation bytes. It rejects overlong forms: C0 80 decodes
    // to 0, below the 0x80 that two bytes must reach.
    static constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    return c;
}

void Place(const RichText& text, const std::vector<Line>& lines, const Style& style, GlyphAtlas& atlas,
           std::vector<PlacedGlyph>& out) {
    out.clear();
    int width = 0, height = 0;
    BlockSize(lines, style, width, height);
    if (width <= 0 || height <= 0) return;
    const int step = LineStep(style);
    // Runs and glyphs both go forward in byte order, so this index carries on from line to line
    // and is not reset.
    std::size_t run = 0;
    std::string scratch;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        // In a block 200 wide, a line of 120 starts at 0, 40 or 80 for left, centre and right.
        const int lineX = (width - line.width) * std::clamp(style.alignX, 0, 2) / 2;
        const int top = static_cast<int>(li) * step;
        // Pen positions are where SDL_ttf's shaping puts them, kerning
        // included: the measured width of the line up to and with a glyph
        // ends at the glyph's advance or its ink, whichever reaches further.
        // Where an earlier glyph's ink reaches past that, the width says
        // nothing about the pen and the advance is used instead. `hang` is
        // the first glyph's ink left of the pen, which widens the measure.
        int pen = 0, hang = 0, inkRight = 0, lastAdvance = 0;
        std::size_t i = line.begin;
        bool first = true;
        while (i < line.end) {
            const std::size_t at = i;
            const char32_t c = NextCodepoint(text.plain, i);
            const GlyphAtlas::Glyph& g = atlas.Get(style.font, c);
            const bool inked = g.region.texture != nullptr;
            const int left = g.originX + g.inkX;
            const int reach = std::max(g.advance, inked ? left + g.inkW : 0);
            if (first) {
                hang = inked ? std::min(0, left) : 0;
                first = false;
            } else {
                // Adding hang, which is 0 or negative, takes the first glyph's overhang out of the
                // measure. A corrected measure of 25 with a reach of 10 puts the pen at 15.
                const int measured = Measure(style.font, text.plain, line.begin, i, scratch) + hang;
                pen = measured > inkRight ? measured - reach : pen + lastAdvance;
            }
            // A glyph without a texture gets no box but still moves the pen through lastAdvance.
            if (inked) {
                while (run + 1 < text.runs.size() && text.runs[run].end <= at) ++run;
                const bool haveRun = run < text.runs.size();
                PlacedGlyph p;
                // Subtracting hang starts the first glyph's ink at lineX when it overhangs to the
                // left: with left at -2, 0 - 2 + 2 = 0.
                p.x = lineX + pen + left - hang;
                p.y = top + g.originY + g.inkY;
                p.w = g.inkW;
                p.h = g.inkH;
                p.region = g.region;
                p.tagged = haveRun && text.runs[run].tagged;
                p.color = p.tagged ? text.runs[run].color : Color::white();
                out.push_back(p);
                inkRight = std::max(inkRight, pen + left + g.inkW);
            }
            lastAdvance = g.advance;
        }
    }
}

}  // namespace TextLayout
