/*
 * Draws short-lived "+value" numbers from a fixed ring of entries. Show writes into the next slot
 * of the enabled Instance, Update ages the entries, and Render draws those younger than kSeconds,
 * deriving size, height and opacity from the age alone. Glyphs are looked up in the renderer's
 * atlas on the first draw that needs them and kept until the renderer or the atlas epoch changes.
 */
#include "level/FloatingScores.hpp"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SortingLayer.hpp"
#include "platform/ui/Font.hpp"

namespace {
constexpr int kPixelSize = 48;
constexpr int kOutline = 4;
constexpr Color kFill{255 / 255.0f, 236 / 255.0f, 150 / 255.0f, 1};
constexpr Color kOutlineColor{40 / 255.0f, 16 / 255.0f, 48 / 255.0f, 1};

// The glyph's ink over the box where its whole raster goes (world units, y up; k: units per pixel).
void DrawInk(Graphics& graphics, const DrawKey& key, const GlyphAtlas::Glyph& g, float left, float bottom, float k,
             Color tint) {
    if (!g.region.texture) return;
    const float x = left + static_cast<float>(g.inkX) * k;
    // Raster rows count downward while world y points up, so the offset is measured from the
    // bottom: rasterH 60, inkY 10 and inkH 40 leave 10 pixels below the ink.
    const float y = bottom + static_cast<float>(g.rasterH - g.inkY - g.inkH) * k;
    const float w = static_cast<float>(g.inkW) * k, h = static_cast<float>(g.inkH) * k;
    const Vector2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    graphics.DrawQuad(key, g.region, corners, tint);
}
}  // namespace

void FloatingScores::Show(Vector3 at, int value) {
    FloatingScores* self = Instance;
    // Without an enabled instance, or for zero and negative values, nothing is shown.
    if (!self || value <= 0) return;
    // All entries live equally long and slots are filled in turn, so the slot at next_ holds the
    // oldest number.
    Entry& e = self->entries_[static_cast<std::size_t>(self->next_)];
    e = {{at.x, at.y}, value, 0};
    self->next_ = (self->next_ + 1) % kCapacity;
}

int FloatingScores::showing() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.age < kSeconds; }));
}

void FloatingScores::OnEnable() {
    Instance = this;
    sortingLayerID = SortingLayer::Effect;
    sortingOrder = 50;
}

void FloatingScores::OnDisable() {
    // Another instance may have taken over in OnEnable; only the current one clears the pointer.
    if (Instance == this) Instance = nullptr;
}

void FloatingScores::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FloatingScores::Update() {
    for (Entry& e : entries_) {
        if (e.age < kSeconds) e.age += Time::deltaTime;
    }
}

bool FloatingScores::EnsureGlyphs(Graphics& graphics) {
    GlyphAtlas& atlas = graphics.glyphs();
    if (glyphsGraphics_ == graphics.id() && glyphsEpoch_ == atlas.epoch()) return true;
    TTF_Font* font = Font::Get(fontFile, kPixelSize);
    // The stored id and epoch stay unchanged on failure, so the next Render with a live entry
    // tries again.
    if (!font) return false;
    const char32_t names[11] = {U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U'+'};
    for (int i = 0; i < 11; ++i) glyphs_[static_cast<std::size_t>(i)].fill = atlas.Get(font, names[i]);
    TTF_SetFontOutline(font, kOutline);
    for (int i = 0; i < 11; ++i) glyphs_[static_cast<std::size_t>(i)].outline = atlas.Get(font, names[i]);
    // The outline is a setting of the TTF_Font itself and would otherwise carry over into later
    // fill lookups.
    TTF_SetFontOutline(font, 0);
    glyphsGraphics_ = graphics.id();
    glyphsEpoch_ = atlas.epoch();
    return true;
}

void FloatingScores::Render(Graphics& graphics) {
    bool any = false;
    for (const Entry& e : entries_) any = any || e.age < kSeconds;
    // Checking for live entries first spares an idle frame the glyph lookup.
    if (!any || !EnsureGlyphs(graphics)) return;
    const float unit = height / static_cast<float>(kPixelSize);  // world units per glyph pixel
    const DrawKey key{RenderPass::World, sortingLayerID, sortingOrder, transform().position().z};
    char digits[12];
    for (const Entry& e : entries_) {
        if (e.age >= kSeconds) continue;
        const float t = e.age / kSeconds;
        // A quick pop, a rise that slows, a fade over the last half.
        const float pop = t < 0.15f ? 0.6f + 0.4f * (t / 0.15f) : 1.0f;
        // Halfway through (t = 0.5) the number has risen 0.7 * 0.75 = 0.525 units, and only then
        // does the fade start; at t = 0.75 alpha is 0.5.
        const float rise = 0.7f * (1 - (1 - t) * (1 - t));
        const float alpha = t < 0.5f ? 1.0f : 1 - (t - 0.5f) / 0.5f;
        int n = 0;
        digits[n++] = 10;  // '+'
        char tmp[10];
        int m = 0;
        // Digits come out lowest first and are reversed by the next loop: 250 fills tmp with 0, 5,
        // 2 and digits ends as 10, 2, 5, 0. Ten places hold the largest 32-bit int.
        for (int v = e.value; v > 0 && m < 10; v /= 10) tmp[m++] = static_cast<char>(v % 10);
        while (m > 0) digits[n++] = tmp[--m];
        float width = 0;
        for (int i = 0; i < n; ++i)
            width += static_cast<float>(glyphs_[static_cast<std::size_t>(digits[i])].fill.rasterW);
        const float k = unit * pop;
        // Spacing uses the filled rasters only, so the outline does not widen the number, and the
        // pop scales it around its horizontal centre.
        float x = e.at.x - width * k * 0.5f;
        const float y = e.at.y + 0.2f + rise;
        for (int i = 0; i < n; ++i) {
            const Glyph& g = glyphs_[static_cast<std::size_t>(digits[i])];
            // The outlined raster is centred on the filled one.
            const float ox = static_cast<float>(g.outline.rasterW - g.fill.rasterW) * 0.5f * k;
            const float oy = static_cast<float>(g.outline.rasterH - g.fill.rasterH) * 0.5f * k;
            DrawInk(graphics, key, g.outline, x - ox, y - oy, k, kOutlineColor.WithAlpha(alpha));
            DrawInk(graphics, key, g.fill, x, y, k, kFill.WithAlpha(alpha));
            x += static_cast<float>(g.fill.rasterW) * k;
        }
    }
}
