#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Graphic.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/TextLayout.hpp"

class Graphics;

// Where a text block sits in its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Text drawn with SDL_ttf in its rect: fontSize in canvas units, wrapped at
// spaces to the rect's width (unless wrap is off; '\n' always breaks), lines
// aligned and the block placed by `alignment`, lines lineSpacing times the
// font's line height apart. With richText, <color=#RRGGBBAA> spans (see
// RichText) draw in their colour and the rest in color; color.a (and Fade
// tweens) fades all of it. A block taller than its rect overflows it.
//
// The text is laid out at the canvas's pixel size into glyph quads from the
// renderer's glyph atlas (each glyph rasterised once per font and size), and
// laid out again only when what it shows changes: the text, size, font,
// alignment, line spacing, or the wrap width in pixels. Its colour and the tag
// colours are the quads' tints, so recolouring and fading cost nothing.
// Scaling the object (pops, pulses) draws the same glyphs scaled.
class Text : public Cloneable<Text, Graphic> {
public:
    std::string text;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool richText = true;
    // A font file for this text; empty: Font::DefaultFile().
    std::string fontFile;

    // Texts are labels: unlike images they let the pointer through unless raycastTarget is set.
    Text() { raycastTarget = false; }
    explicit Text(std::string t) : text(std::move(t)) { raycastTarget = false; }

    // Size the text would take without wrapping, and its height wrapped in the
    // rect's current width; canvas units.
    float preferredWidth();
    float preferredHeight();
    // Opens the font at the size the text is laid out at now, so that its first
    // layout or measure in play finds it open (a level calls it when it loads).
    void PrepareFont() const;

    // Layouts so far and the laid-out block's size in pixels (0 before the first draw).
    int rasterCount() const { return raster_.count; }
    int rasterWidth() const { return raster_.width; }
    int rasterHeight() const { return raster_.height; }

    void Draw(const UiDrawContext& context) override;

private:
    // Everything the layout depends on, and the layout itself. A copied Text
    // starts without one and lays itself out.
    struct Raster {
        Raster() = default;
        Raster(const Raster&) {}
        Raster& operator=(const Raster&) { return *this = Raster(); }
        Raster& operator=(Raster&&) = default;

        bool built = false;
        std::string text, fontFile;
        int pixelSize = 0, wrapWidth = 0, alignX = 0;
        float lineSpacing = 1;
        bool richText = true;
        int width = 0, height = 0, count = 0;
        RichText parsed;
        std::vector<TextLayout::Line> lines;
        // The glyphs, placed from the atlas of this Graphics at this epoch.
        std::vector<TextLayout::PlacedGlyph> glyphs;
        bool placed = false;
        std::uint64_t graphicsId = 0;
        std::uint32_t atlasEpoch = 0;
    };

    float CanvasScale() const;
    int PixelSize(float canvasScale) const;
    // Lays out `text` into `parsed`/`lines` for these settings.
    void LayoutInto(RichText& parsed, std::vector<TextLayout::Line>& lines, TextLayout::Style& style, float canvasScale,
                    int wrapWidth) const;
    void EnsureLayout(float canvasScale, float rectWidth);
    void EnsurePlaced(Graphics& graphics);

    Raster raster_;
};
