#include "platform/ui/TextLayout.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/ui/RichText.hpp"

namespace TextLayout {
namespace {
// Width in pixels of plain[begin, end).
int Measure(TTF_Font* font, const std::string& plain, std::size_t begin, std::size_t end, std::string& scratch) {
    if (end <= begin) return 0;
    scratch.assign(plain, begin, end - begin);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, scratch.c_str(), &w, &h) != 0) return 0;
    return w;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Draws a white glyph surface at (x, y) of `dst` in colour `c` ("over", straight alpha).
void Composite(SDL_Surface* glyphs, SDL_Surface* dst, int x, int y, Color c) {
    SDL_Surface* src = glyphs;
    if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
        src = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!src) return;
    }
    const float r = Channel(c.r), g = Channel(c.g), b = Channel(c.b);
    const float coverage = std::clamp(c.a, 0.0f, 1.0f);
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(src->pixels) + sy * src->pitch);
        Uint8* out = static_cast<Uint8*>(dst->pixels) + dy * dst->pitch;
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            const float sa = static_cast<float>(in[sx] >> 24) / 255.0f * coverage;
            if (sa <= 0) continue;
            Uint8* p = out + dx * 4;  // R, G, B, A bytes
            const float da = p[3] / 255.0f;
            const float oa = sa + da * (1 - sa);
            const float keep = da * (1 - sa);
            p[0] = static_cast<Uint8>(std::lround((r * sa + p[0] * keep) / oa));
            p[1] = static_cast<Uint8>(std::lround((g * sa + p[1] * keep) / oa));
            p[2] = static_cast<Uint8>(std::lround((b * sa + p[2] * keep) / oa));
            p[3] = static_cast<Uint8>(std::lround(oa * 255.0f));
        }
    }
    if (src != glyphs) SDL_FreeSurface(src);
}
}  // namespace

void BreakLines(const std::string& plain, const Style& style, std::vector<Line>& lines) {
    lines.clear();
    if (!style.font) return;
    std::string scratch;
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
    return static_cast<int>(std::lround(TTF_FontLineSkip(style.font) * std::max(0.0f, style.lineSpacing)));
}

void BlockSize(const std::vector<Line>& lines, const Style& style, int& width, int& height) {
    width = 0;
    height = 0;
    if (!style.font || lines.empty()) return;
    for (const Line& l : lines) width = std::max(width, l.width);
    height = static_cast<int>(lines.size() - 1) * LineStep(style) + TTF_FontHeight(style.font);
}

SDL_Surface* Render(const RichText& text, const std::vector<Line>& lines, const Style& style) {
    int width = 0, height = 0;
    BlockSize(lines, style, width, height);
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!dst) return nullptr;
    std::memset(dst->pixels, 0, static_cast<std::size_t>(dst->pitch) * static_cast<std::size_t>(height));
    const int step = LineStep(style);
    std::string scratch, piece;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.end <= line.begin) continue;
        const int x0 = (width - line.width) * std::clamp(style.alignX, 0, 2) / 2;
        const int y = static_cast<int>(i) * step;
        for (const RichText::Run& run : text.runs) {
            const std::size_t b = std::max(run.begin, line.begin), e = std::min(run.end, line.end);
            if (e <= b) continue;
            piece.assign(text.plain, b, e - b);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(style.font, piece.c_str(), SDL_Color{255, 255, 255, 255});
            if (!glyphs) continue;
            const Color c = run.tagged ? run.color : style.color.WithAlpha(1);
            Composite(glyphs, dst, x0 + Measure(style.font, text.plain, line.begin, b, scratch), y, c);
            SDL_FreeSurface(glyphs);
        }
    }
    return dst;
}

}  // namespace TextLayout
