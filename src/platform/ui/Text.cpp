/*
 * Turns a string into tinted glyph quads in three cached stages, which Draw runs in order.
 * EnsureLayout breaks the text into lines when a setting differs from the copy kept in raster_,
 * EnsurePlaced turns those lines into atlas glyphs when the lines, the renderer or the atlas epoch
 * changed, and Draw maps the pixel boxes back to canvas units. The preferred sizes use the same
 * LayoutInto but a shared scratch, so measuring leaves raster_ untouched.
 */
#include "platform/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/render/GlyphAtlas.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDraw.hpp"

namespace {
// TextAnchor is declared row by row, three to a row, so the remainder is the column and the
// quotient the row. LowerCenter is 7: column 1, row 2, for which AlignY gives 0. Reordering the
// enum breaks both.
int AlignX(TextAnchor a) { return static_cast<int>(a) % 3; }
// Where the block sits vertically: 1 at the top of the rect, 0 at the bottom.
float AlignY(TextAnchor a) { return 1.0f - 0.5f * static_cast<float>(static_cast<int>(a) / 3); }

// 0 tells BreakLines not to wrap, so a wrapped text gets at least 1: a rect of no width puts each
// word on its own line instead of turning wrapping off.
int WrapPixels(bool wrap, float rectWidth, float scale) {
    if (!wrap) return 0;
    return std::max(1, static_cast<int>(std::lround(rectWidth * scale)));
}
// What preferredWidth and preferredHeight lay out into: one for every text (main
// thread), made with room for a few lines before the game starts, so measuring a
// text in play (a banner fitted to the screen) allocates nothing.
struct Measurement {
    RichText parsed;
    std::vector<TextLayout::Line> lines;
    Measurement() {
        parsed.plain.reserve(256);
        parsed.runs.reserve(16);
        lines.reserve(16);
    }
};
Measurement measurement;
}  // namespace

float Text::CanvasScale() const {
    const Canvas* c = gameObject().GetComponentInParent<Canvas>();
    return c ? c->scaleFactor() : 1.0f;
}

int Text::PixelSize(float canvasScale) const {
    return std::max(1, static_cast<int>(std::lround(fontSize * canvasScale)));
}

void Text::LayoutInto(RichText& parsed, std::vector<TextLayout::Line>& lines, TextLayout::Style& style,
                      float canvasScale, int wrapWidth) const {
    style.font = Font::Get(fontFile, PixelSize(canvasScale));
    style.alignX = AlignX(alignment);
    style.lineSpacing = lineSpacing;
    style.wrapWidth = wrapWidth;
    if (richText) {
        RichText::Parse(text, parsed);
    } else {
        parsed.plain = text;
        // One untagged run spans the whole string, so Draw gives every glyph the text's current
        // colour.
        parsed.runs.assign(1, RichText::Run{0, text.size(), false, color});
    }
    TextLayout::BreakLines(parsed.plain, style, lines);
}

void Text::PrepareFont() const { Font::Get(fontFile, PixelSize(CanvasScale())); }

float Text::preferredWidth() {
    const float scale = CanvasScale();
    TextLayout::Style style;
    LayoutInto(measurement.parsed, measurement.lines, style, scale, 0);
    int w = 0, h = 0;
    TextLayout::BlockSize(measurement.lines, style, w, h);
    // Layout works in pixels: a block 300 wide at scale 1.5 is 200 canvas units.
    return static_cast<float>(w) / scale;
}

float Text::preferredHeight() {
    const float scale = CanvasScale();
    const RectTransform* rt = rectTransform();
    TextLayout::Style style;
    LayoutInto(measurement.parsed, measurement.lines, style, scale, WrapPixels(wrap, rt ? rt->rect().width : 0, scale));
    int w = 0, h = 0;
    TextLayout::BlockSize(measurement.lines, style, w, h);
    return static_cast<float>(h) / scale;
}

void Text::EnsureLayout(float canvasScale, float rectWidth) {
    Raster& r = raster_;
    const int pixelSize = PixelSize(canvasScale);
    const int wrapWidth = WrapPixels(wrap, rectWidth, canvasScale);
    const int alignX = AlignX(alignment);
    // Colour and vertical alignment are not compared, because Draw applies them to the finished
    // glyphs.
    if (r.built && r.pixelSize == pixelSize && r.wrapWidth == wrapWidth && r.alignX == alignX &&
        r.lineSpacing == lineSpacing && r.richText == richText && r.text == text && r.fontFile == fontFile) {
        return;
    }
    r.built = true;
    // The old glyphs belong to the old lines, so they must be placed again.
    r.placed = false;
    r.text = text;
    r.fontFile = fontFile;
    r.pixelSize = pixelSize;
    r.wrapWidth = wrapWidth;
    r.alignX = alignX;
    r.lineSpacing = lineSpacing;
    r.richText = richText;
    ++r.count;

    TextLayout::Style style;
    LayoutInto(r.parsed, r.lines, style, canvasScale, wrapWidth);
    TextLayout::BlockSize(r.lines, style, r.width, r.height);
}

void Text::EnsurePlaced(Graphics& graphics) {
    Raster& r = raster_;
    GlyphAtlas& atlas = graphics.glyphs();
    if (r.placed && r.graphicsId == graphics.id() && r.atlasEpoch == atlas.epoch()) return;
    TextLayout::Style style;
    style.font = Font::Get(fontFile, r.pixelSize);
    style.alignX = r.alignX;
    style.lineSpacing = r.lineSpacing;
    style.wrapWidth = r.wrapWidth;
    TextLayout::Place(r.parsed, r.lines, style, atlas, r.glyphs);
    // Placing may have filled the atlas past its pages and made it start over:
    // then the next frame places again.
    r.placed = true;
    r.graphicsId = graphics.id();
    r.atlasEpoch = atlas.epoch();
}

void Text::Draw(const UiDrawContext& context) {
    Color tint = stateTint();
    tint.a *= color.a * context.groupAlpha;
    // Fully faded text leaves before any layout is made.
    if (tint.a <= 0 || !context.graphics) return;
    const float scale = context.canvasScale > 0 ? context.canvasScale : 1.0f;
    EnsureLayout(scale, context.rect.width);
    if (raster_.width <= 0 || raster_.height <= 0) return;
    EnsurePlaced(*context.graphics);

    const Rect& rect = context.rect;
    const float w = static_cast<float>(raster_.width) / scale, h = static_cast<float>(raster_.height) / scale;
    // Shifts by none, half or all of the spare width: a block of 120 in a rect of 200 moves 0, 40
    // or 80.
    float x = rect.x + (rect.width - w) * 0.5f * static_cast<float>(AlignX(alignment));
    float y = rect.y + (rect.height - h) * AlignY(alignment);
    // Drawn at its pixel size and upright: put it on whole pixels so it stays crisp.
    const Affine2D& m = context.toScreen;
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && std::fabs(m.a - scale) < 1e-4f * scale &&
        std::fabs(m.d - scale) < 1e-4f * scale) {
        // Rounds the screen position, then maps it back: with scale 2 and tx 0.5, x 10.2 lands at
        // 20.9, rounds to 21 and becomes 10.25.
        x = (std::round(m.a * x + m.tx) - m.tx) / m.a;
        y = (std::round(m.d * y + m.ty) - m.ty) / m.d;
    }
    const float top = y + h, unit = 1.0f / scale;
    // The tint already carries color.a; keeping it here too would apply it twice.
    const Color untagged = color.WithAlpha(1);
    for (const TextLayout::PlacedGlyph& g : raster_.glyphs) {
        // Glyph y counts down from the block's top while the rect's y goes up, so the box starts
        // at the glyph's lower edge.
        const Rect box{x + static_cast<float>(g.x) * unit, top - static_cast<float>(g.y + g.h) * unit,
                       static_cast<float>(g.w) * unit, static_cast<float>(g.h) * unit};
        context.DrawQuad(g.region, box, (g.tagged ? g.color : untagged) * tint);
    }
}
