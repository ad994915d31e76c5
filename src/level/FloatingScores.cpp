#include "level/FloatingScores.hpp"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SortingLayer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Font.hpp"

namespace {
constexpr int kPixelSize = 48;
constexpr int kOutline = 4;

std::shared_ptr<Texture> RenderGlyph(TTF_Font* font, const char* text, SDL_Color color, float& w, float& h) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, color);
    if (!s) return nullptr;
    w = static_cast<float>(s->w);
    h = static_cast<float>(s->h);
    std::shared_ptr<Texture> t = Texture::FromSurface(s);
    SDL_FreeSurface(s);
    return t;
}
}  // namespace

void FloatingScores::Show(Vector3 at, int value) {
    FloatingScores* self = Instance;
    if (!self || value <= 0) return;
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

void FloatingScores::MakeGlyphs() {
    glyphsTried_ = true;
    TTF_Font* font = Font::Get(fontFile, kPixelSize);
    if (!font) return;
    const char* names[11] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+"};
    for (int i = 0; i < 11; ++i) {
        Glyph& g = glyphs_[static_cast<std::size_t>(i)];
        g.fill = RenderGlyph(font, names[i], SDL_Color{255, 236, 150, 255}, g.fillW, g.fillH);
        TTF_SetFontOutline(font, kOutline);
        g.outline = RenderGlyph(font, names[i], SDL_Color{40, 16, 48, 255}, g.outlineW, g.outlineH);
        TTF_SetFontOutline(font, 0);
    }
}

void FloatingScores::Render(Graphics& graphics) {
    bool any = false;
    for (const Entry& e : entries_) any = any || e.age < kSeconds;
    if (!any) return;
    if (!glyphsTried_) MakeGlyphs();
    const float unit = height / static_cast<float>(kPixelSize);  // world units per glyph pixel
    const DrawKey key{RenderPass::World, sortingLayerID, sortingOrder, transform().position().z};
    char digits[12];
    for (const Entry& e : entries_) {
        if (e.age >= kSeconds) continue;
        const float t = e.age / kSeconds;
        // A quick pop, a rise that slows, a fade over the last half.
        const float pop = t < 0.15f ? 0.6f + 0.4f * (t / 0.15f) : 1.0f;
        const float rise = 0.7f * (1 - (1 - t) * (1 - t));
        const float alpha = t < 0.5f ? 1.0f : 1 - (t - 0.5f) / 0.5f;
        int n = 0;
        digits[n++] = 10;  // '+'
        char tmp[10];
        int m = 0;
        for (int v = e.value; v > 0 && m < 10; v /= 10) tmp[m++] = static_cast<char>(v % 10);
        while (m > 0) digits[n++] = tmp[--m];
        float width = 0;
        for (int i = 0; i < n; ++i) width += glyphs_[static_cast<std::size_t>(digits[i])].fillW;
        const float k = unit * pop;
        float x = e.at.x - width * k * 0.5f;
        const float y = e.at.y + 0.2f + rise;
        for (int i = 0; i < n; ++i) {
            const Glyph& g = glyphs_[static_cast<std::size_t>(digits[i])];
            if (!g.fill || !g.outline) continue;
            const float ox = (g.outlineW - g.fillW) * 0.5f * k, oy = (g.outlineH - g.fillH) * 0.5f * k;
            const Rect outline{x - ox, y - oy, g.outlineW * k, g.outlineH * k};
            const Rect fill{x, y, g.fillW * k, g.fillH * k};
            graphics.DrawTexture(key, *g.outline, outline, Color{1, 1, 1, alpha}, {0, 1, 1, -1});
            graphics.DrawTexture(key, *g.fill, fill, Color{1, 1, 1, alpha}, {0, 1, 1, -1});
            x += g.fillW * k;
        }
    }
}
