/*
 * Drives pointer input through the UI and checks who reacts to it. The tests queue scripted mouse
 * or finger input, run scene ticks so that it is handled, and then read click counters, press
 * state or scroll offsets. Positions are canvas units from the canvas centre, which the fixture
 * turns into view pixels. Buttons report through counters captured by reference, so a counter must
 * outlive the input sent to its button. The scroll tests share one list builder, whose numbers
 * their expected offsets depend on.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/ScrollRect.hpp"

// The first button spans x -100 to 100 and the second 0 to 200, so x = 50 hits both and x = -80
// just the first. The counters run on through the test, so each expectation is a total so far.
TEST_F(UiTest, TheTopmostTargetGetsTheClick) {
    int below = 0, above = 0, onTopCanvas = 0;
    Button& a = CountingButton("below", canvas->gameObject(), {200, 200}, {0, 0}, below);
    CountingButton("above", canvas->gameObject(), {200, 200}, {100, 0}, above);
    Click({50, 0});   // where they overlap: the later sibling is drawn on top
    Click({-80, 0});  // only the first one is here
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
    // Sibling order decides hits as well as drawing: moved to the end, the first button now wins
    // the overlap it lost before.
    a.transform().SetAsLastSibling();
    Click({50, 0});
    EXPECT_EQ(below, 2);
    EXPECT_EQ(above, 1);
    // Canvases stack by sorting order, not by when they were made.
    int onBackCanvas = 0;
    Canvas& top = MakeCanvas("top", 5);
    CountingButton("popup", top.gameObject(), {100, 100}, {50, 0}, onTopCanvas);
    Canvas& back = MakeCanvas("back", -1);
    CountingButton("backdrop", back.gameObject(), {720, 1280}, {0, 0}, onBackCanvas);
    Click({50, 0});
    EXPECT_EQ(onTopCanvas, 1);
    EXPECT_EQ(below, 2);
    // This point lies outside the 200-unit buttons and the popup, so the press falls through to
    // the canvas of order -1.
    Click({300, 500});
    EXPECT_EQ(onBackCanvas, 1);
    // A label on the button is the topmost target; the click goes to the button above it.
    GameObject& label = Panel("label", a.gameObject(), {50, 50}, {-70, 0}).gameObject();
    // The label spans x -95 to -45 inside the button and has no handler of its own. The raycast
    // still reports the label itself; the search for a handler up the parents is a separate step
    // that follows.
    EXPECT_EQ(events->RaycastAt(View({-80, 0})), &label);
    Click({-80, 0});
    EXPECT_EQ(below, 3);
}

// Separates being hit from reacting. A disabled button still takes the ray, and since a click is
// passed up to parents and not to whatever lies beneath, the larger button behind it gets nothing.
TEST_F(UiTest, AGroupThatIsNotInteractableStopsClicksToItsButtons) {
    int behind = 0, inGroup = 0;
    CountingButton("behind", canvas->gameObject(), {300, 300}, {}, behind);
    RectTransform& page = Widget("page", canvas->gameObject(), {720, 1280});
    CanvasGroup& group = page.gameObject().AddComponent<CanvasGroup>();
    Button& b = CountingButton("ok", page.gameObject(), {200, 100}, {}, inGroup);
    group.interactable = false;
    Click({0, 0});
    EXPECT_EQ(inGroup, 0);
    EXPECT_EQ(behind, 0) << "the disabled page still catches the pointer";
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    group.interactable = true;
    // The group is on again and the button itself is off, so this shows that either switch alone
    // is enough to stop the click.
    b.interactable = false;
    Click({0, 0});
    EXPECT_EQ(inGroup + behind, 0);
    b.interactable = true;
    Click({0, 0});
    EXPECT_EQ(inGroup, 1);
    // Rays through the group reach the button behind it.
    group.blocksRaycasts = false;
    Click({0, 0});
    EXPECT_EQ(inGroup, 1);
    EXPECT_EQ(behind, 1);
    // A child group that ignores its parents takes input again.
    group.blocksRaycasts = true;
    group.interactable = false;
    // The button gets a group of its own that cuts the link to the page's group, so the page's
    // interactable = false no longer reaches it and the count goes from 1 to 2.
    b.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
    Click({0, 0});
    EXPECT_EQ(inGroup, 2);
}

// A click needs press and release on the same button, whatever happens in between. The button
// covers y -50 to 50 and the other one y 250 to 350, so (0, 200) is on neither.
TEST_F(UiTest, APressThatLeavesTheButtonBeforeReleaseIsNoClick) {
    int clicks = 0, other = 0;
    Button& b = CountingButton("b", canvas->gameObject(), {200, 100}, {}, clicks);
    CountingButton("other", canvas->gameObject(), {200, 100}, {0, 300}, other);
    MouseTo({0, 0});
    input.MouseDown();
    Tick();
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(events->pressedObject(), &b.gameObject());
    MouseTo({0, 200});  // off the button
    Tick();
    // The pressed look follows the pointer while the mouse is still down; it returns at line-up
    // with the button again, as the second part of the test shows.
    EXPECT_FALSE(b.isPressed());
    input.MouseUp();
    Tick();
    EXPECT_EQ(clicks, 0);
    // Off and back on before the release still clicks; ending on another button clicks neither.
    MouseTo({0, 0});
    input.MouseDown();
    Tick();
    MouseTo({300, 0});
    Tick();
    MouseTo({10, 0});
    Tick();
    EXPECT_TRUE(b.isPressed());
    input.MouseUp();
    Tick();
    EXPECT_EQ(clicks, 1);
    // Pressed on one button and released on the other: the sum stays at the 1 from before, so
    // neither counted.
    Click({0, 0}, {0, 300});
    EXPECT_EQ(clicks + other, 1);
    // A tap within one tick is a click too, and so is a touch.
    MouseTo({0, 0});
    input.MouseDown();
    // Press and release are both queued before a single tick, so the event system has to handle
    // the two changes in one pass and not just look at the final state, which is up.
    input.MouseUp();
    Tick();
    input.FingerDown(0, View({0, 0}));
    Tick();
    input.FingerUp(0);
    Tick();
    EXPECT_EQ(clicks, 3);
}

// The image covers x -200 to 0 and y -100 to 100. Id -1 asks about the mouse and other ids about a
// finger; without an id the current pointer is meant.
TEST_F(UiTest, PointerOverUiIsAskedOfTheRaycastTargets) {
    Image& image = Panel("image", canvas->gameObject(), {200, 200}, {-100, 0});
    MouseTo({-100, 50});
    Tick();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(-1));
    MouseTo({200, 0});
    Tick();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    input.FingerDown(3, View({-150, 0}));
    Tick();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject()) << "the first touch is the current pointer";
    // The mouse was left at (200, 0), off the image, so its own answer stays false while finger 3
    // is on it.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(-1));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(4)) << "no such finger";
    // The finger stays down at the same spot, so the flag alone can change the answer on the next
    // tick.
    image.raycastTarget = false;
    Tick();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
    // Switched back on first, so that the inactive object is the one reason left for the false
    // below.
    image.raycastTarget = true;
    image.gameObject().SetActive(false);
    Tick();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
}

// Copying a widget must redirect references that point inside the copied tree: the copy's
// targetGraphic has to be its own child, not the original's face.
TEST_F(UiTest, CopiedWidgetsPointIntoTheirOwnTree) {
    int clicks = 0;
    Button& b = CountingButton("b", canvas->gameObject(), {100, 100}, {}, clicks);
    GameObject& face = Panel("face", b.gameObject(), {80, 80}).gameObject();
    b.targetGraphic = face.GetComponent<Image>();
    Button& copy = scene.Instantiate(b, &canvas->gameObject());
    ASSERT_NE(&copy, &b);
    EXPECT_EQ(copy.targetGraphic, copy.transform().GetChild(0)->gameObject().GetComponent<Image>());
    // Both buttons sit at the centre at first. Moving the copy 300 up makes sure the click lands
    // on it; its copied listener still raises the same counter.
    copy.gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});
    Click({0, 300});
    EXPECT_EQ(clicks, 1) << "the copy keeps the listeners";
    scene.Destroy(copy.transform().GetChild(0)->gameObject());
    Tick();
    EXPECT_EQ(copy.targetGraphic, nullptr) << "the copy is told when its own graphic goes";
    // Destroying the copy's child must not touch the original's reference.
    EXPECT_EQ(b.targetGraphic, face.GetComponent<Image>());
}

namespace {
// A viewport of 400 x 600 units at the canvas centre holding 2000 units of content, top aligned.
struct ScrollList {
    // Plain pointers into the scene. Nothing clears them when an object is destroyed, so after
    // that read scroll->content, which the widget keeps up to date, and not the content stored
    // here.
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

// Builds the list so that scroll offsets are easy to work out: content 2000 high in a 600 high
// viewport leaves 1400 to scroll. An anchored y of 0 is the top (normalised 1), 1400 the bottom
// (normalised 0), and 700 the middle.
ScrollList MakeList(UiTest& t, Scene& scene, GameObject& canvas, ScrollRect::MovementType type) {
    GameObject& view = scene.CreateAwakeObject("viewport", &canvas);
    view.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {400, 600});
    // The content has no graphic, so this faint image is what a press on an empty part of the list
    // hits, and the drag starts from there.
    view.AddComponent<Image>().color = Color(1, 1, 1, 0.1f);
    view.AddComponent<RectMask>();
    GameObject& content = scene.CreateAwakeObject("content", &view);
    RectTransform& rt = content.AddComponent<RectTransform>();
    // Anchored along the viewport's top edge with the pivot at the content's top. With sizeDelta x
    // = 0 the width is the viewport's 400, and a positive anchored y pushes the content up.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 2000};
    rt.SetAnchoredPosition({0, 0});
    ScrollRect& s = view.AddComponent<ScrollRect>();
    s.content = &rt;
    s.movementType = type;
    (void)t;
    return {&s, &rt};
}
}  // namespace

TEST_F(UiTest, ScrollRectFollowsDragsAndHoldsItsEndsWhenClamped) {
    ScrollList list = MakeList(*this, scene, canvas->gameObject(), ScrollRect::MovementType::Clamped);
    int clicks = 0;
    // Offsets count from the content's centre, which is 1000 below its top at y = 300, so at -700.
    // Adding 700 puts the item at the canvas centre, under the press at (0, 0).
    CountingButton("item", list.content->gameObject(), {300, 100}, {0, 700}, clicks);  // where the drag starts
    Tick();
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 1);
    // Pulling the top down past its end: held there.
    MouseTo({0, 0});
    input.MouseDown();
    Tick();
    for (int i = 1; i <= 10; ++i) {
        MouseTo({0, -20.0f * i});
        Tick();
    }
    EXPECT_FLOAT_EQ(list.content->anchoredPosition().y, 0);
    // Pushing it up moves it with the pointer.
    for (int i = 1; i <= 10; ++i) {
        MouseTo({0, -200 + 30.0f * i});
        Tick();
    }
    // The pointer ends at -200 + 300 = 100, which is 100 above the press point. The offset counts
    // from the press, so the 200 pulled against the end earlier does not add up to 300 here.
    EXPECT_NEAR(list.content->anchoredPosition().y, 100, 0.01f);
    input.MouseUp();
    // Long enough for the inertia to die out, so the velocity can be compared with exactly 0.
    Tick(300);
    const float rest = list.content->anchoredPosition().y;
    EXPECT_GT(rest, 100) << "it coasts on after the release";
    EXPECT_LE(rest, 1400) << "and stops at the bottom end at the latest";
    EXPECT_EQ(list.scroll->velocity(), 0);
    // Setting the position jumps there; the drag began on the item, so it was never clicked.
    EXPECT_EQ(clicks, 0);
    list.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(list.content->anchoredPosition().y, 1400, 0.01f);
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 0, 1e-4f);
    list.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(list.content->anchoredPosition().y, 700, 0.01f);
}

TEST_F(UiTest, ScrollInertiaSlowsDownAndStopsAndElasticEndsSpringBack) {
    ScrollList list = MakeList(*this, scene, canvas->gameObject(), ScrollRect::MovementType::Elastic);
    float notified = -1;
    list.scroll->onValueChanged.AddListener([&](float v) { notified = v; });
    Tick();
    // Starts in the middle, at y = 700, so the flick has 700 units of room and does not run into
    // an end.
    list.scroll->SetVerticalNormalizedPosition(0.5f);
    Tick();
    EXPECT_NEAR(notified, 0.5f, 1e-4f);
    // A quick flick upwards.
    MouseTo({0, -100});
    input.MouseDown();
    Tick();
    // Four moves of 25 units, one a tick, carry the content about 100 units and leave it a speed
    // to coast with.
    for (int i = 1; i <= 4; ++i) {
        MouseTo({0, -100 + 25.0f * i});
        Tick();
    }
    input.MouseUp();
    Tick();
    const float speed = list.scroll->velocity();
    EXPECT_GT(speed, 500);
    float previous = list.content->anchoredPosition().y;
    int ticks = 0;
    // The tick limit turns inertia that does not stop into a failed check instead of an endless
    // loop.
    while (list.scroll->velocity() != 0 && ticks < 600) {
        Tick();
        ++ticks;
        const float y = list.content->anchoredPosition().y;
        EXPECT_GE(y, previous) << "tick " << ticks;
        previous = y;
    }
    EXPECT_LT(ticks, 600) << "inertia stops";
    Tick(30);
    EXPECT_EQ(list.content->anchoredPosition().y, previous) << "and then it rests";
    // The drag alone brings the content to about 800, so this bound checks that it did not slip
    // back after the release.
    EXPECT_GT(previous, 780);
    // Past the bottom end the content springs back to it.
    list.scroll->SetVerticalNormalizedPosition(-0.2f);
    Tick(60);
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 0, 1e-3f);
    // It scrolls with the game paused: real time drives it.
    Time::timeScale = 0;
    list.scroll->SetVerticalNormalizedPosition(1.1f);
    Tick(60);
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(UiTest, APageFadesInOnRealTimeWhileTheGameIsPaused) {
    CanvasGroup& group = Widget("page", canvas->gameObject(), {720, 1280}).gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0;
    Time::timeScale = 0;
    // With the time scale at 0 a tween on game time would stand still; SetUnscaledTime lets this
    // one run. At 60 ticks a second 0.3 s is 18 ticks, so 9 ticks give an alpha near 0.5 and 18
    // complete it.
    Tweens::Fade(group, 1, 0.3f).SetEase(Ease::Linear).SetUnscaledTime();
    Tick(9);
    EXPECT_GT(group.alpha, 0.3f);
    EXPECT_LT(group.alpha, 0.7f);
    Tick(9);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    Time::timeScale = 1;
}

namespace {
// A game component that reacts to the press itself (an item that pulses on touch down).
class PressCounter : public Cloneable<PressCounter>, public PointerHandler {
public:
    // Counts calls made straight to this handler. It has no interactable check, so it goes on
    // counting when the button beside it is off.
    int downs = 0, clicks = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};
}  // namespace

// A press goes to all handlers on the object, not just the first one found: the Button and the
// counter sit side by side and both must count.
TEST_F(UiTest, EveryHandlerOnThePressedObjectHearsIt) {
    int clicks = 0;
    Button& b = CountingButton("item", canvas->gameObject(), {200, 200}, {}, clicks);
    PressCounter& own = b.gameObject().AddComponent<PressCounter>();
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(own.downs, 1);
    EXPECT_EQ(own.clicks, 1);
    b.interactable = false;  // the button is off; the item's own reaction is not
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(own.downs, 2);
}

// Parts vanish in the middle of a press. The list is made after the button and covers it, so the
// press at the centre lands on the viewport, and its content is then destroyed with the mouse
// still down.
TEST_F(UiTest, DestroyedPartsAreForgottenByTheWidgetsThatUsedThem) {
    int clicks = 0;
    Button& b = CountingButton("b", canvas->gameObject(), {200, 200}, {}, clicks);
    GameObject& face = Panel("face", b.gameObject(), {100, 100}).gameObject();
    b.targetGraphic = face.GetComponent<Image>();
    ScrollList list = MakeList(*this, scene, canvas->gameObject(), ScrollRect::MovementType::Elastic);
    MouseTo({0, 0});
    input.MouseDown();
    Tick();
    scene.Destroy(face);
    scene.Destroy(list.content->gameObject());
    Tick();
    EXPECT_EQ(b.targetGraphic, nullptr);
    EXPECT_EQ(list.scroll->content, nullptr);
    // The release and the ticks after it run with no content, so the scroll code has to cope with
    // a null content; its position then reads 0.
    input.MouseUp();
    Tick(3);
    EXPECT_EQ(list.scroll->verticalNormalizedPosition(), 0);
}
