#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/math/Vector.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/GlyphAtlas.hpp"

// Small score numbers that rise and fade where a chicken dies. A fixed ring of
// numbers drawn from the renderer's glyph atlas (digits and '+', filled and
// outlined, rasterised once), so showing one allocates nothing; they are no
// objects of the scene and play never sees them.
class FloatingScores : public Cloneable<FloatingScores, Drawable> {
public:
    static constexpr int kCapacity = 32;
    static constexpr float kSeconds = 0.7f;
    inline static FloatingScores* Instance = nullptr;

    std::string fontFile;  // empty: the default font
    float height = 0.34f;  // world units of a digit

    // "+value" rising from `at`; the oldest number makes room when all are showing.
    static void Show(Vector3 at, int value);
    int showing() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void Render(Graphics& graphics) override;

private:
    struct Entry {
        Vector2 at;
        int value = 0;
        float age = kSeconds;
    };
    struct Glyph {
        GlyphAtlas::Glyph fill, outline;
    };
    // Looks the glyphs up again when the atlas or the renderer changed.
    bool EnsureGlyphs(Graphics& graphics);

    std::array<Entry, kCapacity> entries_{};
    int next_ = 0;
    std::array<Glyph, 11> glyphs_{};  // '0'...'9', '+'
    std::uint64_t glyphsGraphics_ = 0;
    std::uint32_t glyphsEpoch_ = 0;
};
