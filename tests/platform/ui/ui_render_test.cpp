#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/render/GlyphAtlas.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {
// The 540 x 960 view shows the 720 x 1280 canvas at 0.75 pixels per unit.
class UiRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        canvas = &scene.CreateAwakeObject("Canvas").AddComponent<Canvas>();
    }
    template <class T>
    T& Add(const std::string& name, GameObject& parent, Vector2 size, Vector2 fromCentre = {}) {
        GameObject& o = scene.CreateAwakeObject(name, &parent);
        o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, size, fromCentre);
        return o.AddComponent<T>();
    }
    // The view pixel (top-left origin) of a canvas point given from the canvas centre.
    static std::pair<int, int> At(float x, float y) {
        return {static_cast<int>((360 + x) * 0.75f), static_cast<int>(960 - (640 + y) * 0.75f)};
    }
    Color Sample(const FrameImage& img, float x, float y) {
        const auto [px, py] = At(x, y);
        return img.At(px, py);
    }

    Canvas* canvas = nullptr;
};
}  // namespace

TEST_F(UiRenderTest, ImagesDrawTheirColourAndArtInTheirRect) {
    GameObject& root = canvas->gameObject();
    Image& panel = Add<Image>("panel", root, {200, 100});
    RectTransform& rt = *panel.rectTransform();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};  // 40 units in from the top left corner
    rt.SetAnchoredPosition({40, -40});
    panel.color = Color::red();
    Image& art = Add<Image>("art", root, {200, 200}, {0, -300});
    art.sprite = Square("#00ff00");
    Image& turned = Add<Image>("turned", root, {200, 200}, {0, 300});
    turned.color = Color::blue();
    turned.transform().localEulerAngles = {0, 0, 45};

    const FrameImage img = Draw();
    EXPECT_TRUE(Near(img.At(static_cast<int>(140 * 0.75f), static_cast<int>(90 * 0.75f)), Color::red()));
    EXPECT_TRUE(Near(img.At(static_cast<int>(260 * 0.75f), static_cast<int>(90 * 0.75f)), kBackground));
    EXPECT_TRUE(Near(img.At(static_cast<int>(140 * 0.75f), static_cast<int>(160 * 0.75f)), kBackground));
    EXPECT_TRUE(Near(Sample(img, 0, -300), Color::green()));
    EXPECT_TRUE(Near(Sample(img, 90, -210), Color::green()));
    EXPECT_TRUE(Near(Sample(img, 110, -300), kBackground));
    // Turned by 45 degrees: the corners point along the axes.
    EXPECT_TRUE(Near(Sample(img, 125, 300), Color::blue()));
    EXPECT_TRUE(Near(Sample(img, 80, 380), kBackground));
}

TEST_F(UiRenderTest, CanvasGroupOpacityMultipliesDownTheTree) {
    GameObject& root = canvas->gameObject();
    Image& white = Add<Image>("white", root, {720, 1280});
    CanvasGroup& group = Add<CanvasGroup>("group", root, {720, 1280});
    group.alpha = 0.5f;
    Image& red = Add<Image>("red", group.gameObject(), {200, 200}, {-150, 0});
    red.color = Color::red();
    Image& faint = Add<Image>("faint", group.gameObject(), {200, 200}, {150, 0});
    faint.color = Color(0, 0, 0, 0.5f);
    white.color = Color::white();
    const FrameImage img = Draw();
    EXPECT_TRUE(Near(Sample(img, -150, 0), Color(1, 0.5f, 0.5f, 1)));
    EXPECT_TRUE(Near(Sample(img, 150, 0), Color(0.75f, 0.75f, 0.75f, 1)));
    EXPECT_TRUE(Near(Sample(img, 0, 400), Color::white()));
    group.alpha = 0;
    EXPECT_TRUE(Near(Sample(Draw(), -150, 0), Color::white()));
}

TEST_F(UiRenderTest, ColourTagsDrawTheirSpanInTheirColour) {
    Text& text = Add<Text>("text", canvas->gameObject(), {700, 200});
    text.text = "<color=#FF0000FF>\u2588\u2588</color>\u2588\u2588";  // full blocks: solid glyphs
    text.color = Color::blue();
    text.fontSize = 100;
    text.alignment = TextAnchor::MiddleCenter;
    FrameImage img = Draw();
    ASSERT_GT(text.rasterWidth(), 0) << "no font";
    const float quarter = text.rasterWidth() / 0.75f / 4;  // a quarter of the text in canvas units
    EXPECT_TRUE(Near(Sample(img, -quarter, 0), Color::red(), 0.05f));
    EXPECT_TRUE(Near(Sample(img, quarter, 0), Color::blue(), 0.05f));
    EXPECT_TRUE(Near(Sample(img, -3 * quarter - 30, 0), kBackground));

    // A copy draws its own raster: recolouring it leaves the original as it was.
    Text& copy = scene.Instantiate(text, &canvas->gameObject());
    copy.color = Color::green();
    copy.rectTransform()->SetAnchoredPosition({0, 300});
    img = Draw();
    EXPECT_TRUE(Near(Sample(img, quarter, 0), Color::blue(), 0.05f));
    EXPECT_TRUE(Near(Sample(img, quarter, 300), Color::green(), 0.05f));
    copy.gameObject().SetActive(false);

    // Fading, recolouring and redrawing keep the layout; a new text or size lays it out again.
    const int rasters = text.rasterCount();
    text.color.a = 0.5f;
    img = Draw();
    EXPECT_EQ(text.rasterCount(), rasters);
    EXPECT_TRUE(Near(Sample(img, -1.5f * quarter, 0), Color(0.5f, 0, 0.1f, 1), 0.05f));
    // Sampled inside the last block: where two blocks' ink meets, a faded text
    // is drawn twice over (each glyph is its own quad).
    EXPECT_TRUE(Near(Sample(img, 1.5f * quarter, 0), Color(0, 0, 0.6f, 1), 0.05f));
    text.color = Color::green();
    text.fontSize = 40;
    text.text = "\u2588\u2588<color=#ffff00>\u2588\u2588";  // an open tag never closed is plain text
    img = Draw();
    EXPECT_EQ(text.rasterCount(), rasters + 1);
    EXPECT_GT(text.rasterWidth(), 4 * text.rasterHeight() / 2) << "the tag is drawn as text";
    const float left = text.rasterWidth() / 0.75f / 2;
    EXPECT_TRUE(Near(Sample(img, -left + 10, 0), Color::green(), 0.05f));
    if (const char* png = std::getenv("STARCOOP_UI_PNG")) img.SavePNG(png);
}

TEST_F(UiRenderTest, LaterSiblingsDrawOnTopAndMasksCutTheirChildren) {
    GameObject& root = canvas->gameObject();
    Image& a = Add<Image>("a", root, {300, 300});
    a.color = Color::red();
    Image& b = Add<Image>("b", root, {300, 300}, {100, 0});
    b.color = Color::green();
    EXPECT_TRUE(Near(Sample(Draw(), 50, 0), Color::green()));
    a.transform().SetAsLastSibling();  // a page shown with its order moves to the end
    EXPECT_TRUE(Near(Sample(Draw(), 50, 0), Color::red()));

    // A canvas of lower order draws below, though made later.
    Canvas& under = scene.CreateAwakeObject("under").AddComponent<Canvas>();
    under.sortingOrder = -1;
    Add<Image>("under image", under.gameObject(), {720, 1280}).color = Color::white();
    EXPECT_TRUE(Near(Sample(Draw(), 50, 0), Color::red()));
    EXPECT_TRUE(Near(Sample(Draw(), 0, 500), Color::white()));

    // The mask: a 200 x 200 window over a 600 x 600 child.
    RectMask& mask = Add<RectMask>("mask", root, {200, 200}, {0, -400});
    Image& big = Add<Image>("big", mask.gameObject(), {600, 600});
    big.color = Color::blue();
    big.transform().localEulerAngles = {0, 0, 10};
    const FrameImage img = Draw();
    EXPECT_TRUE(Near(Sample(img, 0, -400), Color::blue()));
    EXPECT_TRUE(Near(Sample(img, 90, -310), Color::blue()));
    EXPECT_TRUE(Near(Sample(img, 120, -400), Color::white()));
    EXPECT_TRUE(Near(Sample(img, 0, -530), Color::white()));
}

TEST_F(UiRenderTest, TextsDrawFromOneGlyphAtlasAndNewDigitsRasteriseNothing) {
    GameObject& root = canvas->gameObject();
    Text& score = Add<Text>("score", root, {700, 100}, {0, 300});
    score.text = "SCORE: 0123456789";
    Text& label = Add<Text>("label", root, {700, 100}, {0, 0});
    label.text = "A\xF0\x9F\x98\x80 \xFF<color=#ff0000>\u2588\u2588</color>";  // an emoji, a stray byte, red blocks
    label.fontSize = 80;
    label.alignment = TextAnchor::MiddleCenter;
    FrameImage img = Draw();
    ASSERT_GT(label.rasterWidth(), 0) << "no font";
    EXPECT_EQ(graphics->drawCalls(), 1) << "every glyph of every text in one batch";
    GlyphAtlas& atlas = graphics->glyphs();
    const std::int64_t rasterised = atlas.rasterised();
    score.text = "SCORE: 9876543210";
    img = Draw();
    EXPECT_EQ(atlas.rasterised(), rasterised) << "a changed score re-rasterised its digits";
    EXPECT_EQ(score.rasterCount(), 2);

    // A glyph the font lacks is its missing-glyph box; a space has an advance and no ink.
    TTF_Font* font = Font::Get({}, 60);
    ASSERT_NE(font, nullptr);
    const GlyphAtlas::Glyph& emoji = atlas.Get(font, 0x1F600);
    EXPECT_NE(emoji.region.texture, nullptr);
    EXPECT_GT(emoji.inkW, 0);
    const GlyphAtlas::Glyph& space = atlas.Get(font, U' ');
    EXPECT_EQ(space.region.texture, nullptr);
    EXPECT_GT(space.advance, 0);
    const int plainWidth = atlas.Get(font, U'8').inkW;
    TTF_SetFontOutline(font, 3);
    EXPECT_GT(atlas.Get(font, U'8').inkW, plainWidth) << "outlined glyphs are glyphs of their own";
    TTF_SetFontOutline(font, 0);
    // A glyph larger than a page (a title at a large window scale) gets a page of its own size.
    TTF_Font* huge = Font::Get({}, GlyphAtlas::kPageSize * 2);
    ASSERT_NE(huge, nullptr);
    const GlyphAtlas::Glyph& big = atlas.Get(huge, U'W');
    ASSERT_GT(big.inkH, GlyphAtlas::kPageSize / 2);
    EXPECT_NE(big.region.texture, nullptr) << "the glyph is drawn";
    EXPECT_LT(big.region.u1 - big.region.u0, 1.0f) << "its region lies inside its larger page";

    // When the atlas starts over, texts place their glyphs again.
    const float right = label.rasterWidth() / 0.75f / 2;
    EXPECT_TRUE(Near(Sample(img, right - 20, 0), Color::red(), 0.05f));
    atlas.Clear();
    img = Draw();
    EXPECT_TRUE(Near(Sample(img, right - 20, 0), Color::red(), 0.05f));
}
