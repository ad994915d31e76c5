/*
 * Builds the widgets of a run in code, hands them to the page components and connects the buttons
 * to those components' handlers. BuildInGamePages makes one canvas and passes it to a builder per
 * page; a builder creates its page, hangs pictures, texts and buttons below it and stores pointers
 * to the parts the page must reach later. The components own the behaviour, while this code
 * settles layout, starting visibility and links. Creation order matters twice: later siblings draw
 * over earlier ones, and a few parts are fetched by child index. The canvas is woken once at the
 * end, when the pages are complete and linked to each other.
 */
#include "scene/InGame.hpp"

#include <string>

#include "frontend/BackButtonController.hpp"
#include "frontend/ButtonGift.hpp"
#include "frontend/GamePage.hpp"
#include "frontend/GamePageAnimation.hpp"
#include "frontend/GamePopup.hpp"
#include "frontend/PopupContinue.hpp"
#include "frontend/PopupCounDown.hpp"
#include "frontend/PopupPause.hpp"
#include "frontend/PopupSkipLevelPage.hpp"
#include "frontend/PopupVictory.hpp"
#include "frontend/RocketButtonFeedback.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scene/UiKit.hpp"
#include "scene/UiPage.hpp"

namespace {
// Anchors are fractions of the parent, with y growing upward, and a position is the offset of the
// element's centre from its anchor. The top bar shows it: 112 high and hung from kTop at y -56, it
// touches the upper edge exactly.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kLeft{0, 0.5f};
constexpr Vector2 kRight{1, 0.5f};
// The pause button's place; the pause popup's buttons slide out from under it.
constexpr Vector2 kPausePos{64, -58};
// Shared by the pause button, the slot of the pause popup and the two buttons in it. A different
// size for one of them would let the resting buttons peep out from under the pause button.
constexpr float kPauseSize = 92;

// Makes a text that starts empty and is filled at run time by the component that gets its address.
// Until that component writes to it nothing is drawn, so a caller that needs a first value sets it
// itself, as BuildHud does with the clock.
Text& Value(Scene& scene, const char* name, GameObject& parent, Vector2 anchor, Vector2 size, Vector2 pos,
            float fontSize, Color color = Color::white(), TextAnchor align = TextAnchor::MiddleCenter) {
    Text& t =
        ui::Label(scene, name, parent, "", anchor, size, pos, {.size = fontSize, .color = color, .display = true});
    // The alignment acts inside the box given by size and pos. A right-aligned number therefore
    // keeps its last digit in place and grows to the left.
    t.alignment = align;
    return t;
}

// A counter pill: its picture, an icon in the socket and the number.
Text& Pill(Scene& scene, const char* name, GameObject& block, const char* icon, Color iconTint, float width) {
    // The pill is the parent of both icon and number, so they move and hide with it. The returned
    // text is the one part callers keep; they reach the rest through its parents.
    Image& pill = ui::Picture(scene, name, block, "ui_hud_pill", kCentre, {width, 60}, {});
    ui::Picture(scene, "Icon", pill.gameObject(), icon, kLeft, {46, 46}, {30, 0}, iconTint).preserveAspect = true;
    // The number gets what the icon leaves: 60 units on the left for the socket and 10 spare on
    // the right. With width 170 the box is 100 wide and centred at 110, so it runs from 60 to 160.
    return Value(scene, "Text", pill.gameObject(), kLeft, {width - 70, 50}, {60 + (width - 70) / 2, 1}, 30);
}

// ---- the heads-up display ----

GamePage& BuildHud(Scene& scene, GameObject& canvas, Button* rocketButton) {
    // The returned reference is captured by the pause button's callback, so the component has to
    // live as long as the button does.
    GamePage& page = ui::MakePage<GamePage>(scene, "GamePage", canvas, 0);
    GameObject& root = page.gameObject();
    // Receives the RectTransform of five blocks as they are built: score, pause, counters, time
    // and level. What belongs to a block hangs below its node and so follows whatever is done to
    // that rect; a widget put straight on the root would stay behind.
    auto& anim = root.AddComponent<GamePageAnimation>();

    // The score block is the whole top bar; the pause button and the counters lie over it.
    GameObject& bar = ui::Node(scene, "TScore", root, kTop, {720, 112}, {0, -56});
    // The bar is 720 units wide and lies across the top of the screen. With raycasts off it takes
    // no touches itself, so they can reach what lies behind it.
    Image& barImage = bar.AddComponent<Image>(ui::Art("ui_panel_hud"));
    barImage.raycastTarget = false;
    // Hung from the right edge, the box spans 350 to 20 units in from it. That keeps it clear of
    // the counters on the left as long as the bar is 720 wide: it starts at 370, with the rocket
    // pill drawn up to 420 but the right-aligned text filling from the far end.
    page.TxtScore =
        &Value(scene, "TxtScore", bar, kRight, {330, 90}, {-185, 6}, 30, Color::white(), TextAnchor::MiddleRight);
    page.TxtScore->lineSpacing = 1.05f;
    anim.TScore = bar.GetComponent<RectTransform>();

    Button& pause = ui::IconButton(scene, "TPause", root, ui::Face::RoundViolet, "pause", kTopLeft, kPauseSize,
                                   kPausePos, [&page] { page.OnButtonPauseClick(); });
    // Takes the first child of the button as its icon, so the sprite swap changes the picture and
    // leaves the round face alone. This relies on ui::IconButton creating the icon before any
    // other child.
    page.ButtonPause = pause.transform().GetChild(0)->gameObject().GetComponent<Image>();
    // The pair is crossed: PlaySprite gets the pause icon and PauseSprite the play icon. That fits
    // names which tell the state of the run and not the picture shown.
    page.PlaySprite = ui::Art("ui_icon_pause");
    page.PauseSprite = ui::Art("ui_icon_play");
    anim.TPause = pause.gameObject().GetComponent<RectTransform>();

    // The block runs from 120 to 420 units, since it is 300 wide and centred at 270. The pause
    // button ends at 64 + 46 = 110, which leaves a gap of 10.
    GameObject& counters = ui::Node(scene, "TCoin", root, kTopLeft, {300, 64}, {270, -56});
    // Coins fill 0 to 170 of the block and rockets 180 to 300. A wider coin pill has to push the
    // rocket node along, as nothing here lays them out automatically.
    GameObject& coins = ui::Node(scene, "Coins", counters, kLeft, {170, 60}, {85, 0});
    page.TxtCoin = &Pill(scene, "Pill", coins, "coin_gold", ui::kCoin, 170);
    // Pill makes white numbers, so the coin colour is put on afterwards.
    page.TxtCoin->color = ui::kCoin;
    GameObject& rockets = ui::Node(scene, "Rockets", counters, kLeft, {120, 60}, {240, 0});
    page.TxtNumRocket = &Pill(scene, "Pill", rockets, "ui_icon_rocket", Color::white(), 120);
    anim.TCoin = counters.GetComponent<RectTransform>();

    // Anchored to the bottom-left corner: 190 wide at x 115 leaves a margin of 20. The level block
    // mirrors it on the right, where 210 wide at x -125 leaves the same 20.
    GameObject& time = ui::Node(scene, "TTime", root, {0, 0}, {190, 60}, {115, 48});
    page.TxtTime = &Pill(scene, "Pill", time, "ui_icon_clock", Color::white(), 190);
    // Gives the clock a readable value for the time before the page first writes to it.
    page.TxtTime->text = "00:00";
    anim.TTime = time.GetComponent<RectTransform>();

    GameObject& level = ui::Node(scene, "TLevel", root, {1, 0}, {210, 60}, {-125, 48});
    // Built by hand and not with Pill, because icon size, font size and colour differ. The text
    // box still follows the same plan: 140 wide at 130, it runs from 60 to 200 of the 210.
    Image& levelPill = ui::Picture(scene, "Pill", level, "ui_hud_pill", kCentre, {210, 60}, {});
    ui::Picture(scene, "Icon", levelPill.gameObject(), "ui_icon_star", kLeft, {44, 44}, {30, 0}, ui::kGold);
    page.TxtLevel = &Value(scene, "TxtLevel", levelPill.gameObject(), kLeft, {140, 50}, {130, 1}, 28, ui::kCyan);
    anim.TLevel = level.GetComponent<RectTransform>();

    // Without a rocket button there is no badge, and TxtRocketBadge is left as the page component
    // initialised it. The counter in the top bar does not depend on the button.
    if (rocketButton) {
        // The rocket count on the button beside the ship.
        GameObject& button = rocketButton->gameObject();
        // The badge hangs on the rocket button and not below the game canvas, so waking the canvas
        // at the end of BuildInGamePages does not reach it. Anchored to the button's top-right
        // corner, its centre sits 14 units inward on both axes.
        Image& badge = ui::Picture(scene, "Count", button, "ui_badge", {1, 1}, {52, 52}, {-14, -14}, ui::kCoral);
        page.TxtRocketBadge = &Value(scene, "Text", badge.gameObject(), kCentre, {52, 40}, {0, 1}, 26);
        // The button was built and woken with the ship; its new part wakes now.
        scene.Awaken(badge.gameObject());
    }
    return page;
}

// ---- pause and count-down ----

PopupPause& BuildPause(Scene& scene, GameObject& canvas) {
    PopupPause& pause = ui::MakePage<PopupPause>(scene, "PopupPause", canvas, 0.6f);
    pause.PageOrder = false;
    GameObject& root = pause.gameObject();
    // The back key runs the same handler as the pause button, so both ways out of the pause go
    // through the page. The page is looked up at the press because this popup is built before it,
    // and there is nothing to capture yet; with no page the key does nothing.
    BackButtonEvent& back = root.AddComponent<BackButtonEvent>();
    back.BackEvent = [] {
        if (GamePage::Instance) GamePage::Instance->OnButtonPauseClick();
    };
    pause.Back = &back;
    ui::Title(scene, "Title", root, "PAUSED", kCentre, {600, 120}, {0, 120}, 88);
    ui::Label(scene, "Hint", root, "Press play to fly on", kCentre, {600, 50}, {0, 30},
              {.size = 32, .color = ui::kBody, .display = true});
    // Empty while the popup has nothing to count, so no number shows beside the title and the
    // hint.
    pause.TxtCountDown = &Value(scene, "TxtCountDown", root, kCentre, {200, 120}, {0, -80}, 90);

    // Both buttons rest under the pause button and slide down from it.
    GameObject& slot = ui::Node(scene, "Buttons", root, kTopLeft, {kPauseSize, kPauseSize}, kPausePos);
    // Builds a round button with its caption beside it and returns its rect, which is the part
    // PopupPause gets. Both buttons start at the centre of the slot, exactly on top of each other.
    auto slider = [&](const char* name, const char* icon, const char* caption) -> RectTransform* {
        Button& b = ui::IconButton(scene, name, slot, ui::Face::RoundGold, icon, kCentre, kPauseSize, {}, {});
        // The caption is a child of the button and travels with it. Its centre is 192 units from
        // the button's left edge and it is 180 wide, so it begins at 102, 10 units clear of the 92
        // wide face.
        Text& label = ui::Label(scene, "Caption", b.gameObject(), caption, kLeft, {180, 50}, {kPauseSize + 100, 0},
                                {.size = 30, .color = Color::white(), .display = true, .shadow = true});
        label.alignment = TextAnchor::MiddleLeft;
        return b.gameObject().GetComponent<RectTransform>();
    };
    pause.ButtonHome = slider("ButtonHome", "home", "HOME");
    pause.ButtonReplay = slider("ButtonReplay", "replay", "REPLAY");
    return pause;
}

PopupCounDown& BuildCountDown(Scene& scene, GameObject& canvas) {
    PopupCounDown& count = ui::MakePage<PopupCounDown>(scene, "PopupCounDown", canvas, 0.25f);
    // Copy first, clear second: the next line drops the page's own pointer, and after that the
    // group could not be handed over from here.
    count.Canvas = count.CanvasGroup;
    count.CanvasGroup = nullptr;  // its own fades: the page fade would fight them
    GameObject& root = count.gameObject();
    // Made before the number, which is therefore drawn inside the ring and over it.
    ui::Picture(scene, "Ring", root, "ui_countdown_ring", kCentre, {300, 300}, {0, 60});
    count.TxtCountdown = &Value(scene, "TxtCountdown", root, kCentre, {240, 200}, {0, 64}, 150);
    ui::Label(scene, "Hint", root, "GET READY", kCentre, {500, 60}, {0, -150},
              {.size = 40, .color = ui::kCyan, .display = true, .shadow = true});
    return count;
}

// ---- the result popup ----

struct Stats {
    // Plain pointers to texts that live in the scene, without ownership. BuildStats fills the four
    // and BuildResult copies them into the popup, after which the struct is dropped. The bonus
    // text is the row labelled COINS.
    Text* score;
    Text* time;
    Text* best;
    Text* bonus;
};

// One block of figures serves the four result panels, which is why it hangs on the popup's root.
// The popup writes to one set of texts whichever panel is showing.
Stats BuildStats(Scene& scene, GameObject& parent) {
    GameObject& block = ui::Node(scene, "Stats", parent, kCentre, {520, 300}, {0, -10});
    // Makes one row, with a label on the left, a value on the right and a faint line below, and
    // returns the value text. Rows are 64 high and set 72 apart, which leaves 8 between them: the
    // first covers 4 to 68 below the block's top, the next 76 to 140.
    auto row = [&](const char* name, const char* label, float y, Color color) -> Text& {
        GameObject& r = ui::Node(scene, name, block, kTop, {520, 64}, {0, y});
        Image& line = ui::Picture(scene, "Line", r, "ui_progress_frame", kBottom, {520, 6}, {0, 0});
        // A quarter of full opacity turns the frame picture into a thin divider that does not
        // compete with the figures.
        line.color = {1, 1, 1, 0.25f};
        Text& l = ui::Label(scene, "Label", r, label, kLeft, {240, 56}, {120, 2},
                            {.size = 30, .color = ui::kBody, .display = true});
        l.alignment = TextAnchor::MiddleLeft;
        return Value(scene, "Value", r, kRight, {260, 56}, {-130, 2}, 38, color, TextAnchor::MiddleRight);
    };
    Stats s{};
    s.score = &row("RowScore", "SCORE", -36, Color::white());
    s.time = &row("RowTime", "TIME", -108, Color::white());
    s.best = &row("RowBest", "BEST", -180, ui::kCyan);
    // The helper hands back the value text and not the row, so the coin picture finds the row
    // again as the text's parent. Putting another node between the two would misplace the coin.
    s.bonus = &row("RowCoins", "COINS", -252, ui::kCoin);
    // The coin before the number.
    ui::Picture(scene, "Coin", s.bonus->gameObject().transform().parent()->gameObject(), "coin_gold", kLeft, {40, 40},
                {140, 2}, ui::kCoin);
    return s;
}

// Makes the frame of one result: titled panel, motif and nothing else; the caller adds the
// buttons. The panels share one size and place, so two active at once would cover each other.
GameObject& ResultPanel(Scene& scene, GameObject& root, const char* name, const char* title, const char* motif) {
    GameObject& panel = ui::Panel(scene, name, root, {600, 860}, {0, -40}, title);
    ui::Picture(scene, "Motif", panel, motif, kTop, {440, 220}, {0, -170});
    // Starts inactive, so the popup can come up without a stray panel. Children added afterwards
    // are hidden along with it and need no switching of their own.
    panel.SetActive(false);
    return panel;
}

GamePopup& BuildResult(Scene& scene, GameObject& canvas) {
    GamePopup& popup = ui::MakePage<GamePopup>(scene, "GamePopup", canvas, 0.72f);
    // Same hand-over as in BuildCountDown: the group has to be taken before the page's pointer is
    // cleared.
    popup.Canvas = popup.CanvasGroup;
    popup.CanvasGroup = nullptr;  // the popup fades its canvas itself
    GameObject& root = popup.gameObject();
    // The two handlers are copied into the buttons of the four panels, so home and replay act
    // alike on each. They hold a reference to the popup, not a copy.
    auto home = [&popup] { popup.OnButtonHomeClick(); };
    auto replay = [&popup] { popup.OnButtonReplayClick(); };

    // Victory: home, replay, next.
    GameObject& victory = ResultPanel(scene, root, "ObjVictory", "VICTORY", "ui_victory_burst");
    // The row fills the 600 wide panel from -266 to 263: home ends at -162, replay runs from -148
    // to -44 and the wide button starts at -27. Widening one of them means moving its neighbours.
    ui::IconButton(scene, "ButtonHome", victory, ui::Face::RoundViolet, "home", kBottom, 104, {-214, 92}, home);
    ui::IconButton(scene, "ButtonReplay", victory, ui::Face::RoundViolet, "replay", kBottom, 104, {-96, 92}, replay);
    ui::TextButton(
        scene, "ButtonNext", victory, ui::Face::Gold, "NEXT", kBottom, {290, 112}, {118, 92},
        [&popup] { popup.OnButtonNextClick(); }, 46);
    popup.ObjVictory = &victory;

    // Game over: home, shop, replay; the skip offer above them.
    GameObject& gameover = ResultPanel(scene, root, "ObjGameover", "GAME OVER", "ui_gameover_cracks");
    ui::IconButton(scene, "ButtonHome", gameover, ui::Face::RoundViolet, "home", kBottom, 104, {-214, 92}, home);
    // The popup keeps this button's address, unlike that of home and replay, so it can reach the
    // shop button on its own.
    popup.ButtonShopGameover = &ui::IconButton(scene, "ButtonShop", gameover, ui::Face::RoundGold, "shop", kBottom, 104,
                                               {-96, 92}, [&popup] { popup.OnButtonShopClick(); });
    // Takes the place and size that NEXT has on the victory panel, so the main action stays under
    // the same thumb position.
    ui::TextButton(scene, "ButtonReplay", gameover, ui::Face::Gold, "REPLAY", kBottom, {290, 112}, {118, 92}, replay,
                   44);
    popup.ObjGameover = &gameover;

    // End of an endless run: home and replay.
    GameObject& finish = ResultPanel(scene, root, "ObjFinishEndless", "RUN OVER", "ui_star_big");
    // With two buttons the row is laid out anew: home covers -222 to -118 and the wide button -110
    // to 230. The pause panel below uses the same numbers.
    ui::IconButton(scene, "ButtonHome", finish, ui::Face::RoundViolet, "home", kBottom, 104, {-170, 92}, home);
    ui::TextButton(scene, "ButtonReplay", finish, ui::Face::Gold, "PLAY AGAIN", kBottom, {340, 112}, {60, 92}, replay,
                   40);
    popup.ObjFinishEndless = &finish;

    // The game manager's own pause path.
    GameObject& paused = ResultPanel(scene, root, "ObjPause", "PAUSED", "ui_star_big");
    ui::IconButton(scene, "ButtonHome", paused, ui::Face::RoundViolet, "home", kBottom, 104, {-170, 92}, home);
    ui::TextButton(scene, "ButtonReplay", paused, ui::Face::Gold, "REPLAY", kBottom, {340, 112}, {60, 92}, replay, 44);
    popup.ObjPause = &paused;

    // Comes after the panels on purpose of drawing: as later siblings the figures lie over
    // whichever panel is active. Built earlier, they would vanish behind it.
    const Stats stats = BuildStats(scene, root);
    popup.TxtScore = stats.score;
    popup.TxtTime = stats.time;
    popup.TxtHighScore = stats.best;
    popup.TxtBonus = stats.bonus;

    // The offers between the figures and the buttons.
    popup.ButtonX2Coin = &ui::FaceButton(scene, "ButtonX2Coin", root, ui::Face::Violet, kCentre, {400, 104}, {0, -250},
                                         [&popup] { popup.OnButonX2CoinClick(); });
    GameObject& x2 = popup.ButtonX2Coin->gameObject();
    ui::Picture(scene, "Video", x2, "ui_icon_video", kLeft, {64, 64}, {52, 4}, Color::white());
    ui::Label(scene, "Label", x2, "DOUBLE COINS", kCentre, {300, 60}, {40, 4},
              {.size = 30, .color = Color::white(), .display = true, .shadow = true});
    // Shares place and size with the coin offer above, so the two are alternatives and must not be
    // active together.
    popup.ButtonSkipLevel = &ui::FaceButton(scene, "ButtonSkipLevel", root, ui::Face::Violet, kCentre, {400, 104},
                                            {0, -250}, [&popup] { popup.OnButtonSkipLevelClick(); });
    GameObject& skip = popup.ButtonSkipLevel->gameObject();
    ui::Picture(scene, "Next", skip, "ui_icon_next", kLeft, {60, 60}, {50, 4}, Color::white());
    ui::Label(scene, "Label", skip, "SKIP LEVEL", kCentre, {300, 60}, {40, 4},
              {.size = 32, .color = Color::white(), .display = true, .shadow = true});
    // Hidden at the start, because as the later sibling it would otherwise cover the coin offer.
    skip.SetActive(false);
    // The free gift, pinned over the panel's top-left corner (the photo takes the other one);
    // under it "FREE!" or the time until the next gift.
    popup.ButtonGift = &ui::IconButton(scene, "ButtonGift", root, ui::Face::RoundGold, "gift", kCentre, 120,
                                       {-262, 300}, [&popup] { popup.OnButtonGiftClick(); });
    GameObject& gift = popup.ButtonGift->gameObject();
    // Gets the button and the two marks below, one for a gift that is ready and one for the wait.
    auto& follower = gift.AddComponent<ButtonGift>();
    follower.OpensGiftPage = false;  // the popup opens the page
    follower.btn = popup.ButtonGift;
    // The tag over the button's lower edge: "FREE!" with a star, or a clock and the time
    // until the next gift.
    Image& tag = ui::Picture(scene, "Tag", gift, "ui_hud_pill", kCentre, {156, 46}, {0, -60});
    // The tag is wider than the button, 156 against 120, and half of it hangs below the button's
    // edge. With raycasts off it is no touch target of its own.
    tag.raycastTarget = false;
    // Wraps a mark in a holder of its own, so icon and text can be switched together by one
    // object. The icon ends 39 units from the tag's left edge and the texts added later begin at
    // 46.
    auto mark = [&](const char* name, const char* icon, Color iconTint) -> GameObject& {
        GameObject& holder = ui::Fill(scene, name, tag.gameObject());
        ui::Picture(scene, "Icon", holder, icon, kLeft, {32, 32}, {23, 0}, iconTint).preserveAspect = true;
        return holder;
    };
    // Has to be set before the next statement, which uses the pointer as the label's parent.
    follower.FreeMark = &mark("Free", "ui_icon_star", ui::kGold);
    ui::Label(scene, "Label", *follower.FreeMark, "FREE!", kCentre, {104, 40}, {20, 1},
              {.size = 30, .color = Color::FromRGBA(0xffe70dff), .display = true});
    follower.WaitMark = &mark("Wait", "ui_icon_clock", ui::kCyan);
    // Empty until the time is written; it hides and shows with the waiting mark, as it hangs below
    // it.
    follower.TxtTime = &ui::Label(scene, "TxtTime", *follower.WaitMark, "", kCentre, {104, 40}, {20, 1},
                                  {.size = 28, .color = ui::kCyan, .display = true});
    gift.SetActive(false);

    // The snapshot of play, pinned over the panel's top corner like a photo.
    GameObject& shot = ui::Node(scene, "ObjScreenshot", root, kCentre, {210, 280}, {220, 330});
    // The tilt is set on the node that carries image, frame and buttons, so they turn as one piece
    // and keep their places to each other.
    shot.transform().localEulerAngles = {0, 0, -8};
    popup.ObjScreenshot = &shot;
    // The photo's window is 30..386 x 32..466 of the frame's 420 x 560: at half size 15..193 x 16..233.
    popup.ImgScreenshot =
        &ui::Node(scene, "ImgScreenshot", shot, {0, 1}, {178, 217}, {104, -124.5f}).AddComponent<Image>();
    popup.ImgScreenshot->raycastTarget = false;
    // Made after the image, so the frame covers the photo's edges. The window is 193 - 15 = 178
    // wide and 233 - 16 = 217 high, with its centre at 104 and 124.5; a new frame picture needs
    // these worked out again.
    ui::Picture(scene, "Frame", shot, "ui_screenshot_frame", kCentre, {210, 280}, {});
    popup.ButtonFacebook = &ui::IconButton(scene, "ButtonFacebook", shot, ui::Face::RoundGold, "share", kBottom, 76,
                                           {-40, 6}, [&popup] { popup.OnButtonFacebookClick(); });
    ui::FaceButton(scene, "ButtonClose", shot, ui::Face::Close, {1, 1}, {64, 64}, {-6, -6},
                   [&popup] { popup.OnButtonCloseScreenshotClick(); });
    // The back key closes the photo in the same way as its close button. The popup gets the
    // component as well, so it can manage it apart from the photo's visibility.
    BackButtonEvent& back = shot.AddComponent<BackButtonEvent>();
    back.BackEvent = [&popup] { popup.OnButtonCloseScreenshotClick(); };
    popup.ScreenshotBack = &back;
    // Switched off after its parts are in place; the popup shows it through ObjScreenshot.
    shot.SetActive(false);

    // The component sits on the victory panel, but the gift button hangs on the popup's root, so
    // it is passed in by pointer.
    auto& pulses = victory.AddComponent<PopupVictory>();
    pulses.Gift = popup.ButtonGift->gameObject().GetComponent<RectTransform>();
    // Index 1 follows creation order: whatever ui::Panel adds comes first, then the motif, then
    // the buttons. Adding a child earlier changes which rect arrives here, without any error.
    pulses.Face = victory.transform().GetChild(1)->gameObject().GetComponent<RectTransform>();
    pulses.GiftButton = popup.ButtonGift;
    return popup;
}

// ---- the offers ----

PopupContinue& BuildContinue(Scene& scene, GameObject& canvas) {
    PopupContinue& offer = ui::MakePage<PopupContinue>(scene, "PopupContinue", canvas, 0.7f);
    GameObject& panel = ui::Panel(scene, "Popup", offer.gameObject(), {600, 720}, {0, 0}, "CONTINUE?");
    // The panel's rect is given to the component apart from the page itself, so the panel can be
    // moved or scaled without touching the rest of the page.
    offer.Popup = panel.GetComponent<RectTransform>();
    ui::Picture(scene, "Ring", panel, "ui_countdown_ring", kTop, {220, 220}, {0, -200});
    offer.TxtCountDown = &Value(scene, "TxtCountDown", panel, kTop, {180, 150}, {0, -198}, 110);
    ui::Label(scene, "TxtContent", panel, "Your ship is down!\nFly on from here?", kCentre, {520, 110}, {0, 20},
              {.size = 32, .color = ui::kBody, .display = true});

    // Video and coin buttons are 112 high and centred at 250 and 128 above the panel's lower edge,
    // which leaves 10 between them.
    Button& video = ui::FaceButton(scene, "ButtonVideo", panel, ui::Face::Gold, kBottom, {440, 112}, {0, 250},
                                   [&offer] { offer.ButtonVideoClick(); });
    ui::Picture(scene, "Video", video.gameObject(), "ui_icon_video", kLeft, {70, 70}, {60, 4}, Color::white());
    ui::Label(scene, "Label", video.gameObject(), "FREE REVIVE", kCentre, {320, 60}, {36, 4},
              {.size = 38, .color = ui::kInk, .display = true});

    Button& coins = ui::FaceButton(scene, "ButtonCoin", panel, ui::Face::Violet, kBottom, {440, 112}, {0, 128},
                                   [&offer] { offer.OnButtonCoinClick(); });
    ui::Picture(scene, "Coin", coins.gameObject(), "coin_gold", kLeft, {60, 60}, {60, 4}, ui::kCoin);
    // Left empty for the popup to fill in the price, unlike the skip offer, whose price is a
    // constant printed at build time.
    offer.TxtCoinValue = &Value(scene, "TxtCoinValue", coins.gameObject(), kCentre, {300, 60}, {36, 4}, 40, ui::kCoin);

    // The size of one unit is a placeholder that Place replaces below. The face is made fully
    // transparent and not removed, because its Image is what takes the touch.
    Button& giveUp = ui::FaceButton(scene, "ButtonCancel", panel, ui::Face::Close, kBottom, {1, 1}, {0, 0},
                                    [&offer] { offer.ButtonCancelClick(); });
    // A text button, quieter than the offers: the whole label is the target.
    giveUp.gameObject().GetComponent<Image>()->color = {0, 0, 0, 0};
    RectTransform& r = *giveUp.gameObject().GetComponent<RectTransform>();
    r.Place(kBottom, {300, 64}, {0, 46});
    ui::Label(scene, "Label", giveUp.gameObject(), "NO, THANKS", kCentre, {300, 56}, {},
              {.size = 30, .color = ui::kBody, .display = true});
    return offer;
}

PopupSkipLevelPage& BuildSkip(Scene& scene, GameObject& canvas) {
    PopupSkipLevelPage& skip = ui::MakePage<PopupSkipLevelPage>(scene, "PopupSkipLevelPage", canvas, 0.7f);
    // Back key and close button share one handler, so leaving the offer runs the same code either
    // way.
    BackButtonEvent& back = skip.gameObject().AddComponent<BackButtonEvent>();
    back.BackEvent = [&skip] { skip.OnButtonCloseClick(); };
    skip.Back = &back;
    GameObject& panel = ui::Panel(scene, "Panel", skip.gameObject(), {600, 620}, {0, 0}, "SKIP LEVEL");
    ui::CloseButton(scene, panel, [&skip] { skip.OnButtonCloseClick(); });
    ui::Picture(scene, "Picture", panel, "ui_icon_next", kTop, {150, 150}, {0, -170}, Color::white());
    ui::Label(scene, "TxtContent", panel, "Stuck on this level?\nOpen the next one and fly on!", kCentre, {540, 110},
              {0, 20}, {.size = 30, .color = ui::kBody, .display = true});
    // Here coins are the golden main offer on top and the video comes second, the reverse of the
    // continue popup.
    Button& coins = ui::FaceButton(scene, "ButtonCoin", panel, ui::Face::Gold, kBottom, {440, 112}, {0, 190},
                                   [&skip] { skip.OnButtonCoinClick(); });
    ui::Picture(scene, "Coin", coins.gameObject(), "coin_gold", kLeft, {60, 60}, {60, 4}, ui::kCoin);
    // The price is turned into text once, while building, so the label shows the constant and
    // needs no pointer in the popup.
    ui::Label(scene, "Label", coins.gameObject(), std::to_string(PopupSkipLevelPage::Price), kCentre, {300, 60},
              {36, 4}, {.size = 40, .color = ui::kInk, .display = true});
    Button& video = ui::FaceButton(scene, "ButtonVideo", panel, ui::Face::Violet, kBottom, {440, 112}, {0, 66},
                                   [&skip] { skip.OnButtonVideoClick(); });
    ui::Picture(scene, "Video", video.gameObject(), "ui_icon_video", kLeft, {70, 70}, {60, 4}, Color::white());
    ui::Label(scene, "Label", video.gameObject(), "WATCH VIDEO", kCentre, {320, 60}, {36, 4},
              {.size = 36, .color = Color::white(), .display = true, .shadow = true});
    return skip;
}
}  // namespace

// The returned pointers refer to objects that belong to the scene, so they are good for as long as
// those objects exist. rocketFeedback stays null when there is no rocket button, and callers have
// to allow for that.
InGamePages BuildInGamePages(Scene& scene, Button* rocketButton) {
    InGamePages out;
    GameObject& canvas = scene.CreateObject("GameCanvas");
    canvas.AddComponent<Canvas>().sortingOrder = 15;
    out.canvas = &canvas;
    // Drawing order: the pause popup under the display, the other popups over it.
    out.pause = &BuildPause(scene, canvas);
    out.page = &BuildHud(scene, canvas, rocketButton);
    out.countDown = &BuildCountDown(scene, canvas);
    out.popup = &BuildResult(scene, canvas);
    out.offer = &BuildContinue(scene, canvas);
    out.skip = &BuildSkip(scene, canvas);
    // The links are set before the canvas is woken, so code that runs on waking finds them in
    // place.
    out.page->PopupPause = out.pause;
    out.page->Popup = out.popup;
    out.page->PopupContinue = out.offer;
    out.page->PopupCounDown = out.countDown;
    if (rocketButton) {
        // Added to the ship's button itself, outside this canvas, and so not covered by the waking
        // below.
        out.rocketFeedback = &rocketButton->gameObject().AddComponent<RocketButtonFeedback>();
        out.rocketFeedback->ButtonRocket = rocketButton;
    }
    // Must stay last: parts added below the canvas after this point would need waking on their
    // own, as the rocket badge does.
    scene.Awaken(canvas);
    return out;
}
