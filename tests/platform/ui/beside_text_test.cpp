/*
 * Checks that an icon with a BesideText keeps its gap from the words as drawn, not from the edges
 * of their box. SetUp makes the icon a child of the text box, and IconX sets words and alignment,
 * ticks the scene once and returns the icon's x. The tests compare that x with one worked out from
 * preferredWidth, so a change to the text or its size needs a tick before it is read.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "platform/ui/BesideText.hpp"
#include "platform/ui/Text.hpp"

namespace {
// An icon 60 units wide kept beside the words of a 400-unit text box.
class BesideTextTest : public UiTest {
protected:
    Text* text = nullptr;
    RectTransform* icon = nullptr;
    BesideText* follower = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        text = &Widget("Amount", canvas->gameObject(), {400, 80}, {30, 0}).gameObject().AddComponent<Text>();
        text->fontSize = 60;
        icon = &Widget("Coin", text->gameObject(), {60, 60}, {-170, 0});
        follower = &icon->gameObject().AddComponent<BesideText>();
        follower->text = text;
        follower->gap = 10;
    }
    // The icon's centre from the text box's centre, after a tick.
    float IconX(const char* words, TextAnchor alignment) {
        text->text = words;
        text->alignment = alignment;
        scene.Tick(1.0f / 60);
        EXPECT_NEAR(icon->anchoredPosition().y, 0, 1e-3f) << "level with the words";
        return icon->anchoredPosition().x;
    }
};
}  // namespace

TEST_F(BesideTextTest, TheIconKeepsItsGapFromTheWordsWhereverTheAlignmentPutsThem) {
    for (const TextAnchor alignment : {TextAnchor::MiddleCenter, TextAnchor::MiddleLeft, TextAnchor::MiddleRight}) {
        for (const char* words : {"5", "500", "5000000"}) {
            text->text = words;
            const float w = text->preferredWidth();
            ASSERT_GT(w, 0) << words;
            // The box spans -200 to 200 about its centre. Words 100 wide and centred start at -50,
            // so the icon's centre belongs at -50 - 10 - 30 = -90: the gap, then half the icon.
            const float left = alignment == TextAnchor::MiddleLeft    ? -200
                               : alignment == TextAnchor::MiddleRight ? 200 - w
                                                                      : -w / 2;
            EXPECT_NEAR(IconX(words, alignment), left - 10 - 30, 0.01f)
                << words << " aligned " << static_cast<int>(alignment);
        }
    }
}

TEST_F(BesideTextTest, ALongerAmountPushesTheIconOutAndTheIconCanFollowTheWords) {
    const float shortAt = IconX("500", TextAnchor::MiddleCenter);
    const float longAt = IconX("50000", TextAnchor::MiddleCenter);
    EXPECT_LT(longAt, shortAt - 20) << "two more digits move the icon out by half their width";

    // With before off, the icon stands past the right end of the words, so the gap and half width
    // are added.
    follower->before = false;
    text->text = "500";
    const float w = text->preferredWidth();
    EXPECT_NEAR(IconX("500", TextAnchor::MiddleCenter), w / 2 + 10 + 30, 0.01f);
    text->fontSize = 120;  // a bigger face is placed again
    const float wide = text->preferredWidth();
    scene.Tick(1.0f / 60);
    EXPECT_NEAR(icon->anchoredPosition().x, wide / 2 + 10 + 30, 0.01f);
}
