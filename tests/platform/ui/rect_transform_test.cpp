/*
 * Checks the layout arithmetic: how anchors, pivot and size give a rect, and how points convert
 * between canvas units, view pixels, the Transform and the world. The tests set layout fields and
 * read positions straight back. Apart from the tween test no tick is run, so the values must be
 * right at once, even after the view size changes. Expected numbers assume the fixture's canvas of
 * 720 x 1280 units, with its centre at (360, 640).
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tweens.hpp"

namespace {
::testing::AssertionResult Near(Vector2 a, Vector2 b, float tolerance = 0.01f) {
    // The axes are compared separately, so a point may be off by the tolerance in both. A NaN
    // fails the comparison and so counts as not near. The result carries both points for the
    // failure message.
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}
}  // namespace

TEST_F(UiTest, CanvasIsTheReferenceResolutionScaledToTheView) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.75f);
    EXPECT_TRUE(Near(canvas->size(), {720, 1280}));
    EXPECT_TRUE(Near(canvas->ScreenToCanvas({270, 480}), {360, 640}));
    // The canvas has to follow the view without being told: 1080 / 720 gives 1.5. The fixture's
    // SetUp sets the view size again for the next test, so it is not put back here.
    Screen::width = 1080;
    Screen::height = 1920;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    EXPECT_TRUE(Near(canvas->size(), {720, 1280}, 0.05f));
}

// The size is the anchor span times the canvas size plus sizeDelta. The pivot lands at the anchor
// plus the anchored position, and the rect's corner lies pivot times size below and left of that.
TEST_F(UiTest, AnchorsPivotAndSizeGiveTheRect) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect expected;  // in canvas units, origin at the canvas's bottom left
    };
    // For the bottom right case, anchor (720, 0) plus (-50, 50) puts the pivot at (670, 50); half
    // of 100 less gives the corner (620, 0). The stretched case is 720 - 40 = 680 wide and starts
    // at 360 - 340 = 20.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {320, 635, 100, 50}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {40, -60}, {40, 1120, 200, 100}},
        {"bottom right, centre pivot", {1, 0}, {1, 0}, {0.5f, 0.5f}, {100, 100}, {-50, 50}, {620, 0, 100, 100}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -100}, {0, 0}, {20, 50, 680, 1180}},
        {"stretched across, pinned to the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, -10}, {0, 1150, 720, 120}},
        {"pivot off the rect", {0.5f, 0.5f}, {0.5f, 0.5f}, {2, 0}, {50, 50}, {0, 0}, {260, 640, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = scene.CreateAwakeObject(c.name, &canvas->gameObject());
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.SetAnchoredPosition(c.anchored);
        Vector2 corners[4];
        // The corners come in view pixels, hence the conversion back to canvas units. Index 0 is
        // the bottom left and index 2 the top right.
        rt.GetScreenCorners(corners);
        EXPECT_TRUE(Near(canvas->ScreenToCanvas(corners[0]), {c.expected.x, c.expected.y}));
        EXPECT_TRUE(Near(canvas->ScreenToCanvas(corners[2]), {c.expected.xMax(), c.expected.yMax()}));
        EXPECT_TRUE(Near(rt.size(), {c.expected.width, c.expected.height}));
        EXPECT_TRUE(Near(rt.anchoredPosition(), c.anchored));
    }
}

// The parent spans x 360 to 560 and y 590 to 690, so its top right corner plus (10, 0) puts the
// child at (570, 690).
TEST_F(UiTest, ChildrenFollowTheParentsRectScaleAndRotation) {
    RectTransform& parent = Widget("parent", canvas->gameObject(), {200, 100}, {100, 0});
    GameObject& o = scene.CreateAwakeObject("child", &parent.gameObject());
    RectTransform& child = o.AddComponent<RectTransform>();
    child.anchorMin = child.anchorMax = {1, 1};  // the parent's top right corner
    child.sizeDelta = {20, 20};
    child.SetAnchoredPosition({10, 0});
    EXPECT_TRUE(Near(child.canvasPosition(), {570, 690}));
    // The parent turned a quarter counter-clockwise and doubled, around its pivot (460, 640).
    parent.transform().localEulerAngles = {0, 0, 90};
    parent.transform().localScale = {2, 2, 1};
    // The child is (110, 50) from the parent's pivot. A quarter turn makes that (-50, 110),
    // doubling makes it (-100, 220), and from (460, 640) this reaches (360, 860).
    EXPECT_TRUE(Near(child.canvasPosition(), {360, 860}, 0.05f));
    EXPECT_TRUE(child.ContainsScreenPoint(canvas->CanvasToScreen({360, 860})));
    // Doubled, the child reaches 20 units from its centre, up to y = 880, so 890 is just outside.
    EXPECT_FALSE(child.ContainsScreenPoint(canvas->CanvasToScreen({360, 890})));
}

TEST_F(UiTest, TransformAndAnchoredPositionStayInStep) {
    RectTransform& rt = Widget("w", canvas->gameObject(), {100, 100}, {30, 40});
    // The Transform carries the pivot relative to the parent's pivot: here the canvas's bottom left.
    EXPECT_TRUE(Near(rt.transform().localPosition, {390, 680}));
    // The world position of a widget is in view pixels, so the canvas scale is already in it.
    EXPECT_TRUE(Near(rt.transform().position(), {390 * kScale, 680 * kScale}));
    // Written past the RectTransform on purpose: the anchored position has to be worked out from
    // the Transform, here 400 - 360 = 40 and 700 - 640 = 60.
    rt.transform().localPosition = {400, 700, 0};  // moved by code or a LocalMove tween
    EXPECT_TRUE(Near(rt.anchoredPosition(), {40, 60}));
    // A wider view re-lays out around the anchors; the anchored position holds.
    rt.anchorMin = rt.anchorMax = {1, 1};
    rt.SetAnchoredPosition({-50, -50});
    Screen::width = 600;
    EXPECT_TRUE(Near(rt.anchoredPosition(), {-50, -50}));
    // The canvas size is asked for and not written as a number because it changes with the view's
    // shape. The widget must stay 50 units in from the moved corner.
    EXPECT_TRUE(Near(rt.canvasPosition(), {canvas->size().x - 50, canvas->size().y - 50}, 0.05f));
    Screen::width = 540;
    rt.SetCanvasPosition({100, 200});
    EXPECT_TRUE(Near(rt.canvasPosition(), {100, 200}));
}

TEST_F(UiTest, WorldPointsMapOntoTheCanvas) {
    GameObject& cam = scene.CreateAwakeObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    RectTransform& rt = Widget("marker", canvas->gameObject(), {10, 10});
    // The play field is 7.2 x 12.8 units over the 720 x 1280 canvas: 100 canvas units per world unit.
    rt.SetWorldPosition({1, -2, 0});
    // World (0, 0) is at the canvas centre, so this is 360 + 100 and 640 - 200.
    EXPECT_TRUE(Near(rt.canvasPosition(), {460, 440}, 0.05f));
    EXPECT_TRUE(Near(rt.worldPosition(), {1, -2}, 0.001f));
    EXPECT_TRUE(Near(canvas->WorldToCanvas({-3.6f, 6.4f, 0}), {0, 1280}, 0.05f));
}

TEST_F(UiTest, AnchoredTweenAndCopiesKeepTheLayout) {
    RectTransform& rt = Widget("w", canvas->gameObject(), {100, 100}, {0, -100});
    Tweens::AnchorPosY(rt, 100, 0.5f).SetEase(Ease::Linear);
    Tick(15);
    // Halfway through, y should be 0. The tolerance is a little over one tick's step, so starting
    // a tick early or late still passes.
    EXPECT_NEAR(rt.anchoredPosition().y, 0, 7.0f);  // a tick is 6.7 units
    // 35 ticks in all for a tween of 30, so it must stop exactly at its target and not run past
    // it.
    Tick(20);
    EXPECT_NEAR(rt.anchoredPosition().y, 100, 0.01f);
    RectTransform& copy = scene.Instantiate(rt, &canvas->gameObject());
    EXPECT_TRUE(Near(copy.anchoredPosition(), {0, 100}));
    EXPECT_TRUE(Near(copy.canvasPosition(), rt.canvasPosition()));
}

TEST_F(UiTest, NativeSizeIsTheArtsPixelSize) {
    Image& image = Panel("icon", canvas->gameObject(), {10, 10});
    image.sprite = Sprite::FromSvg(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\"><rect width=\"64\" "
        "height=\"32\"/></svg>",
        "icon");
    // The anchors now span 0.1 * 720 = 72 units, so a width of 64 needs a sizeDelta x of -8.
    // Copying the art's size into sizeDelta would give 136.
    image.rectTransform()->anchorMax = {0.6f, 0.5f};  // stretched a little: sizeDelta makes up the rest
    image.SetNativeSize();
    EXPECT_TRUE(Near(image.rectTransform()->size(), {64, 32}));
}
