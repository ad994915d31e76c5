/*
 * Builds the quest, gift and wheel pages, the two timers of the free rewards, and the two pills on
 * the home page that stand for gift and wheel. BuildProgressPages is the way in: it creates the
 * timers first, then the pages, then the pills, and leaves pointers to timers and pages on the
 * page manager. The code here only lays out nodes and hands pointers to the components that run
 * them; the scene holds the objects. Click and back actions capture their page or component by
 * reference, so that component has to exist before the button that calls it and must live as long
 * as the button does.
 */
#include "scene/ProgressPages.hpp"

#include <cmath>
#include <string>

#include "frontend/AchievementItemUI.hpp"
#include "frontend/AchievementPage.hpp"
#include "frontend/BackButtonController.hpp"
#include "frontend/ButtonGift.hpp"
#include "frontend/ButtonLuckySpin.hpp"
#include "frontend/CoinBurst.hpp"
#include "frontend/DailyQuestItemUI.hpp"
#include "frontend/GiftPage.hpp"
#include "frontend/HomePage.hpp"
#include "frontend/LuckySpin.hpp"
#include "frontend/LuckySpinPage.hpp"
#include "frontend/PageManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/BesideText.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameCountDown.hpp"
#include "scene/ProgressContent.hpp"
#include "scene/UiKit.hpp"
#include "scene/UiPage.hpp"

namespace {
// How long the free rewards take to come back.
constexpr int kGiftSeconds = 30 * 60;
constexpr int kWheelSeconds = 4 * 60 * 60;

// Anchors are fractions of the parent's rectangle with y growing upward, so {0.5, 1} is the middle
// of the top edge. Offsets from kTop are therefore mostly negative to move down into the parent,
// and offsets from kBottom positive to move up.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};
constexpr Vector2 kLeft{0, 0.5f};
constexpr Vector2 kRight{1, 0.5f};
constexpr Color kGreen = Color::FromRGBA(0x31a814ff);
constexpr Color kYellow = Color::FromRGBA(0xffe70dff);

// The node to move or hide for a label: with a shadow, the holder of text and shadow.
GameObject& LabelNode(Text& label, GameObject& parent) {
    // A plain label sits directly under `parent`, so the label's own object is returned; one more
    // level in between means a shadow holder. `parent` must be the same object that was given to
    // ui::Label: with another one, a plain label would yield its real parent, and the caller would
    // move or hide that whole object.
    Transform* up = label.transform().parent();
    return up && &up->gameObject() != &parent ? up->gameObject() : label.gameObject();
}

// Puts the back-key action on the page's own object and links it through `Back`, so T needs both
// gameObject() and a `Back` pointer. Call it once per page: a second call would add a second
// component, and `Back` would point to the newer one only.
template <class T>
BackButtonEvent& BackDoes(T& page, std::function<void()> action) {
    BackButtonEvent& back = page.gameObject().template AddComponent<BackButtonEvent>();
    back.BackEvent = std::move(action);
    page.Back = &back;
    return back;
}

// The timer gets an object of its own under `root` instead of living on a page, so hiding or
// showing a page does not touch it. The length is in seconds.
GameCountDown& MakeTimer(Scene& scene, GameObject& root, const char* name, int seconds) {
    GameObject& node = scene.CreateObject(name, &root);
    auto& timer = node.AddComponent<GameCountDown>();
    timer.MaxTime = seconds;
    return timer;
}

// An unknown type falls through to the star, so a row always has an icon name to ask for.
// "Victory" uses the same star, and only the gold from TypeTint sets the two apart.
const char* TypeIcon(const std::string& type) {
    if (type == "KillEnermies" || type == "Arcade") return "chicken_icon";
    if (type == "Victory") return "ui_icon_star";
    if (type == "Defeat") return "egg_broken";
    if (type == "KillBoss") return "boss_0";
    if (type == "PassLevel") return "ui_level_open";
    if (type == "TimeEndless" || type == "Endless") return "ui_icon_infinity";
    if (type == "All") return "ui_icon_trophy";
    return "ui_icon_star";
}

// White stands for no tint, so icons with their own colours, such as the chicken or the boss, keep
// them.
Color TypeTint(const std::string& type) {
    if (type == "Victory") return ui::kGold;
    if (type == "TimeEndless" || type == "Endless") return ui::kCyan;
    if (type == "All") return ui::kGold;
    return Color::white();
}

// One row: icon, name, reward, progress bar with its text, claim button, the "done" tick.
template <class Row>
Row& BuildRow(Scene& scene, GameObject& parent, const QuestRow& def, int index, Vector2 pos) {
    // Works for both row classes because they share the same field names; Row must offer all those
    // set below. The row is hung from the middle of the parent's top edge, so callers pass a
    // negative y that grows with the index.
    GameObject& node = ui::Node(scene, "Row" + std::to_string(index), parent, kTop, {600, 132}, pos);
    // Decoration is taken out of hit testing here and below, so that it does not take touches
    // meant for the claim button or the list behind it.
    node.AddComponent<Image>(ui::Art("ui_panel_row")).raycastTarget = false;
    Row& row = node.AddComponent<Row>();
    // The index is the row's place in its own list, and daily quests and achievements each count
    // from 0. Stored records follow this place, so putting a new row in the middle of the content
    // file shifts the records of the rows after it.
    row.Index = index;
    row.Type = def.Type;
    row.Num = def.Num;
    row.NumCoin = def.NumCoin;
    row.AchievementName = def.AchievementName;

    GameObject& socket = ui::Node(scene, "IconSocket", node, kLeft, {96, 96}, {60, 2});
    socket.AddComponent<Image>(ui::Art("ui_bullet_slot")).raycastTarget = false;
    Image& icon = ui::Picture(scene, "Icon", socket, TypeIcon(def.Type), kCentre, {70, 70}, {}, ui::kRim);
    icon.preserveAspect = true;
    icon.color = TypeTint(def.Type);
    Text& name = ui::Label(scene, "TxtName", node, def.AchievementName, {0, 1}, {310, 40}, {291, -34},
                           {.size = 24, .color = Color::white(), .display = true});
    name.alignment = TextAnchor::MiddleLeft;
    name.wrap = false;
    // A long name shrinks to end before the claim button.
    constexpr float kNameRoom = 280;
    // The label box runs from x 136 to 446, but the claim button already begins at 437, so the
    // limit is 280 and not the box's 310: the text then ends at 416. A name 350 wide at size 24
    // comes down to 24 * 280 / 350 = 19.2.
    if (const float width = name.preferredWidth(); width > kNameRoom) name.fontSize *= kNameRoom / width;
    // The reward: coin and amount under the name.
    ui::Picture(scene, "Coin", node, "coin_gold", {0, 1}, {30, 30}, {136, -66}, ui::kCoin);
    Text& reward = ui::Label(scene, "TxtReward", node, std::to_string(def.NumCoin), {0, 1}, {120, 32}, {214, -66},
                             {.size = 24, .color = ui::kCoin});
    reward.alignment = TextAnchor::MiddleLeft;
    GameObject& frame = ui::Node(scene, "Bar", node, {0, 0}, {300, 28}, {270, 28});
    frame.AddComponent<Image>(ui::Art("ui_progress_frame")).raycastTarget = false;
    // The fill scales from its left edge.
    GameObject& fill = scene.CreateObject("Fill", &frame);
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.Stretch();
    // With the pivot on the left edge, a change of x scale moves only the right end: at 0.4 the
    // 300 wide fill covers the left 120. A centred pivot would shrink it from both sides.
    fillRect.pivot = {0, 0.5f};
    fill.AddComponent<Image>(ui::Art("ui_progress_fill")).raycastTarget = false;
    row.Progress = &fill.transform();
    row.TxtProgress = &ui::Label(scene, "TxtProgress", frame, "", kCentre, {300, 28}, {0, 1},
                                 {.size = 22, .color = Color::white(), .display = true, .shadow = false});
    // No click action is passed here; the row component receives the button and is the one to act
    // on it.
    row.ButtomClaim =
        &ui::TextButton(scene, "ButtonClaim", node, ui::Face::GoldSmall, "CLAIM", kRight, {150, 96}, {-88, 2}, {}, 30);
    // Shares its place with the claim button, so the two are meant to take turns. It starts hidden
    // because the builder does not know whether the reward has been claimed.
    GameObject& done = ui::Node(scene, "Completed", node, kRight, {84, 84}, {-88, 2});
    done.AddComponent<Image>(ui::Art("ui_badge")).color = kGreen;
    ui::Picture(scene, "Tick", done, "ui_icon_check", kCentre, {64, 64}, {0, 2}, Color::white());
    done.SetActive(false);
    row.CompletedMark = &done;
    return row;
}

Button& Tab(Scene& scene, GameObject& parent, const char* name, const char* label, Vector2 pos) {
    Button& tab = ui::FaceButton(scene, name, parent, ui::Face::VioletSmall, kTop, {280, 96}, pos, {});
    // Both tabs start with the unselected look in place of the violet face. This relies on
    // FaceButton having put the Image on the button's own object.
    tab.gameObject().GetComponent<Image>()->sprite = ui::Art("ui_tab_off");
    // The page's tab looks colour the first child's text.
    ui::Label(scene, "Label", tab.gameObject(), label, kCentre, {270, 80}, {0, 2},
              {.size = 32, .color = Color::white(), .display = true});
    return tab;
}

AchievementPage& BuildAchievementPage(Scene& scene, GameObject& canvas, ContentErrors& errors) {
    AchievementPage& page = ui::MakePage<AchievementPage>(scene, "AchievementPage", canvas, 0.9f);
    // The back key and the close button call the same method, so both ways of leaving the page do
    // the same work.
    BackDoes(page, [&page] { page.ButtonCloseClick(); });
    GameObject& panel = ui::Panel(scene, "Panel", page.gameObject(), {660, 980}, {0, -90}, "QUESTS");
    ui::CloseButton(scene, panel, [&page] { page.ButtonCloseClick(); });

    page.ButtonDaily = &Tab(scene, panel, "ButtonDaily", "DAILY", {-146, -110});
    page.ButtonAchievement = &Tab(scene, panel, "ButtonAchievement", "TROPHIES", {146, -110});
    // Added after Tab has created the label, which keeps the label the first child; were the badge
    // first, the tab colouring would look for its text in the wrong place.
    GameObject& badge =
        ui::Node(scene, "NotificationIcon", page.ButtonAchievement->gameObject(), {1, 1}, {52, 52}, {-14, -10});
    badge.AddComponent<Image>(ui::Art("ui_badge")).raycastTarget = false;
    page.TxtNotificationIconNumber = &ui::Label(scene, "TxtNumber", badge, "0", kCentre, {52, 40}, {0, 1},
                                                {.size = 26, .color = Color::white(), .display = true});
    page.NotificationIcon = &badge;

    // A missing or broken file gives empty lists. The loops below then add nothing, and the page
    // is still built with its tabs, texts and groups.
    const QuestContent content = LoadQuestContent(errors);

    // Daily: the strip of marks, then the quests.
    GameObject& daily = ui::Node(scene, "DailyGroup", panel, kTop, {620, 780}, {0, -560});
    ui::Label(scene, "TxtToday", daily, "TODAY'S QUESTS", kTop, {600, 44}, {0, -30},
              {.size = 30, .color = ui::kCyan, .display = true});
    ui::Label(scene, "TxtRenew", daily, "A star for every quest claimed", kTop, {600, 32}, {0, -66}, {.size = 24});
    GameObject& strip = ui::Node(scene, "ProgressStrip", daily, kTop, {520, 40}, {0, -126});
    strip.AddComponent<Image>(ui::Art("ui_progress_frame")).raycastTarget = false;
    const std::size_t dailyCount = content.dailyQuests.size();
    // Spreads the stars evenly from -200 to 200: five quests land on -200, -100, 0, 100 and 200,
    // three on -200, 0 and 200. A single quest is put at 0, which also avoids dividing by zero.
    for (std::size_t i = 0; i < dailyCount; ++i) {
        const float x =
            dailyCount > 1 ? -200.0f + 400.0f * static_cast<float>(i) / static_cast<float>(dailyCount - 1) : 0.0f;
        GameObject& slot = ui::Node(scene, "Slot" + std::to_string(i), strip, kCentre, {76, 76}, {x, 0});
        // A dim star stays in place as the empty socket, with the gold one on top. Only the gold
        // one goes to the page, so hiding it uncovers the socket.
        Image& socket = slot.AddComponent<Image>(ui::Art("ui_icon_star"));
        socket.color = {0.25f, 0.2f, 0.4f, 1};
        socket.raycastTarget = false;
        Image& mark = ui::Picture(scene, "Mark", slot, "ui_icon_star", kCentre, {76, 76}, {}, ui::kGold);
        mark.color = ui::kGold;
        page.DailyQuestProgressItems.push_back(&mark.gameObject());
    }
    // The daily rows do not scroll, so the group's height limits their number. Centres go down in
    // steps of 146 from -230; the third row is at -522 and ends at -588, just above the hint text
    // that starts at -595. A fourth would run into it.
    for (std::size_t i = 0; i < dailyCount; ++i) {
        page.DailyQuestItems.push_back(&BuildRow<DailyQuestItemUI>(
            scene, daily, content.dailyQuests[i], static_cast<int>(i), {0, -230.0f - 146.0f * static_cast<float>(i)}));
    }

    Text& how = ui::Label(scene, "TxtHow", daily,
                          "Shoot chickens in Arcade and Endless to fill the bars. New quests arrive every morning.",
                          kBottom, {540, 110}, {0, 130}, {.size = 26});
    how.wrap = true;
    ui::Picture(scene, "Chicken", daily, "chicken_icon", kBottom, {110, 110}, {0, 20}).preserveAspect = true;

    // Achievements: a scrolling list.
    GameObject& group = ui::Node(scene, "AchievementGroup", panel, kTop, {620, 780}, {0, -560});
    // Draws nothing, but gives the group a surface that can be touched, so the list can also be
    // dragged where no button lies.
    group.AddComponent<Image>().color = Color::clear();
    // Cuts off the rows that scroll past the group's edges; without it they would show over the
    // tabs and below the panel.
    group.AddComponent<RectMask>();
    auto& scroll = group.AddComponent<ScrollRect>();
    scroll.movementType = ScrollRect::MovementType::Elastic;
    const float rowStep = 140;
    // Ten rows make 20 + 140 * 10 = 1420. The last centre is at -1336 and its lower edge at -1402,
    // which leaves 18 free at the end. Change the step here and the row positions follow, but the
    // first offset of -76 has to fit the 132 high row.
    const float height = 20 + rowStep * static_cast<float>(content.achievements.size());
    GameObject& list = scene.CreateObject("Contain", &group);
    auto& listRect = list.AddComponent<RectTransform>();
    // Anchor and pivot both sit at the top, so the list opens on its first row and extra height
    // only grows downward.
    listRect.anchorMin = listRect.anchorMax = {0.5f, 1};
    listRect.pivot = {0.5f, 1};
    listRect.sizeDelta = {620, height};
    scroll.content = &listRect;
    for (std::size_t i = 0; i < content.achievements.size(); ++i) {
        page.AchievementItems.push_back(&BuildRow<AchievementItemUI>(
            scene, list, content.achievements[i], static_cast<int>(i), {0, -76.0f - rowStep * static_cast<float>(i)}));
    }
    page.DailyGroup = &daily;
    page.AchievementGroup = &group;
    return page;
}

GiftPage& BuildGiftPage(Scene& scene, GameObject& canvas) {
    GiftPage& page = ui::MakePage<GiftPage>(scene, "GiftPage", canvas, 0.9f);
    BackDoes(page, [&page] { page.Close(); });
    GameObject& panel = ui::Panel(scene, "Panel", page.gameObject(), {620, 840}, {0, -60}, "FREE GIFT");
    ui::Label(scene, "TxtAbout", panel, "A present from the flock!\nWhat is inside?", kTop, {520, 90}, {0, -130},
              {.size = 30, .color = ui::kBody})
        .wrap = true;
    ui::CloseButton(scene, panel, [&page] { page.ButtonClose(); });

    // Shares its centre with the box and is created before it, so the box lies over the burst.
    GameObject& burst = ui::Node(scene, "BreakEffect", panel, kCentre, {620, 560}, {0, 70});
    ui::Picture(scene, "Rays", burst, "ui_victory_burst", kCentre, {640, 420}, {0, 40}).preserveAspect = true;
    ui::Picture(scene, "Shards", burst, "ui_gift_box_open", kCentre, {380, 304}, {0, -60}).preserveAspect = true;
    page.BreakEffect = &burst;

    // The box is the button that opens it.
    GameObject& box = ui::Node(scene, "ImgGift", panel, kCentre, {256, 256}, {0, 70});
    Image& boxImage = box.AddComponent<Image>(ui::Art("ui_gift_box_big"));
    boxImage.preserveAspect = true;
    Button& open = box.AddComponent<Button>();
    // The whole box shrinks while pressed, from 256 to about 243, instead of changing its sprite.
    open.transition = ButtonTransition::Scale;
    open.pressedScale = 0.95f;
    open.onClick.AddListener([&page] { page.OpenGift(); });
    page.ImgGift = &boxImage;
    // The closed box is remembered apart from the image, so it can be put back after ImgGift has
    // been given another sprite.
    page.SpriteGiftBox = boxImage.sprite;
    page.Gifts = {{"Coin pile", ui::Art("ui_gift_coins")},
                  {"Treasure chest", ui::Art("ui_gift_chest")},
                  {"Golden egg", ui::Art("ui_gift_egg")}};

    // This label has a shadow, so the page gets the holder: hiding only the text would leave its
    // shadow on screen.
    page.TxtHint = &LabelNode(ui::Label(scene, "TxtHint", panel, "TAP THE BOX!", kCentre, {520, 60}, {0, -140},
                                        {.size = 40, .color = kYellow, .display = true, .shadow = true}),
                              panel);
    Text& value = ui::Label(scene, "TxtValue", panel, "", kCentre, {240, 80}, {36, -150},
                            {.size = 64, .color = ui::kCoin, .display = true});
    // The coin sits just before the amount, however many digits it has; the
    // amount is set off to the right so that coin and amount are centred together.
    BesideText& coin = ui::Picture(scene, "Coin", value.gameObject(), "coin_gold", kLeft, {64, 64}, {-44, 0}, ui::kCoin)
                           .gameObject()
                           .AddComponent<BesideText>();
    // The coin is a child of the amount's object, so hiding the amount hides the coin too.
    coin.text = &value;
    page.TxtValue = &value;

    Button& video = ui::FaceButton(scene, "ButtonVideoAds", panel, ui::Face::Gold, kBottom, {420, 112}, {0, 90},
                                   [&page] { page.showreward(); });
    ui::Picture(scene, "Icon", video.gameObject(), "ui_icon_video", kLeft, {72, 72}, {60, 4}, Color::white()).color =
        ui::kInk;
    ui::Label(scene, "Label", video.gameObject(), "DOUBLE IT!", kCentre, {300, 80}, {36, 4},
              {.size = 40, .color = ui::kInk, .display = true});
    // The page gets the whole object and not just the Button, so icon and label come and go with
    // it.
    page.ButtonVideoAds = &video.gameObject();
    return page;
}

LuckySpinPage& BuildWheelPage(Scene& scene, GameObject& canvas) {
    LuckySpinPage& page = ui::MakePage<LuckySpinPage>(scene, "LuckySpinPage", canvas, 0.92f);
    BackDoes(page, [&page] { page.Close(); });
    GameObject& root = page.gameObject();
    ui::Title(scene, "Title", root, "LUCKY WHEEL", kTop, {520, 100}, {-20, -205}, 56);
    ui::FaceButton(scene, "ButtonClose", root, ui::Face::Close, {1, 1}, {96, 96}, {-64, -205},
                   [&page] { page.Close(); });

    GameObject& holder = ui::Node(scene, "Wheel", root, kCentre, {560, 560}, {0, 0});
    ui::Picture(scene, "Glow", holder, "ring_glow", kCentre, {660, 660}, {}, Color::clear()).color = {1, 0.85f, 0.4f,
                                                                                                      0.55f};
    // Only this node turns. The values are its children and go round with it, while the glow and
    // the pointer hang on the holder and stand still.
    GameObject& wheel = ui::Node(scene, "Spinner", holder, kCentre, {560, 560});
    wheel.AddComponent<Image>(ui::Art("ui_wheel")).raycastTarget = false;
    // The fixed step of 36 degrees closes the circle with ten values; another number of values
    // would need another step and other wheel art.
    for (std::size_t i = 0; i < LuckySpinPage::CoinValue.size(); ++i) {
        // Sector i sits 36 x i degrees clockwise from the top; its value reads outward along the radius.
        const float deg = 36.0f * static_cast<float>(i);
        const float rad = deg * 3.14159265f / 180.0f;
        // Sine gives x and cosine y because the angle runs clockwise from the top, not
        // counterclockwise from the right. Value 0 is at (0, 155), value 1 at about (91, 125).
        const Vector2 at{155 * std::sin(rad), 155 * std::cos(rad)};
        Text& label =
            ui::Label(scene, "Value" + std::to_string(i), wheel, std::to_string(LuckySpinPage::CoinValue[i]), kCentre,
                      {190, 56}, at, {.size = 36, .color = Color::white(), .display = true, .shadow = true});
        // Positive z turns counterclockwise, so 90 - deg points the text away from the hub: 90 for
        // value 0 at the top, 54 for value 1, -90 for value 5 at the bottom. The holder is turned,
        // so the shadow goes with the text.
        LabelNode(label, wheel).transform().localEulerAngles = {0, 0, 90 - deg};
    }
    ui::Picture(scene, "Pointer", holder, "ui_wheel_pointer", kTop, {96, 128}, {0, 30});

    // Created before the spin button, whose click action captures it by reference.
    auto& spin = holder.AddComponent<LuckySpin>();
    spin.wheel = &wheel.transform();
    spin.spriteFree = ui::Art("ui_button_gold");
    spin.spriteVideo = ui::Art("ui_button_violet");
    Button& button = ui::FaceButton(scene, "ButtonSpin", root, ui::Face::Gold, kCentre, {420, 120}, {0, -360},
                                    [&spin] { spin.OnButtonSpinClick(); });
    // The spin component gets the button's image, text and video icon along with the two sprites
    // above, so one button can serve both the free spin and the one for a video.
    spin.imgButton = button.gameObject().GetComponent<Image>();
    spin.txtButton = &ui::Label(scene, "Label", button.gameObject(), "FREE SPIN", kCentre, {320, 90}, {20, 4},
                                {.size = 44, .color = Color::white(), .display = true});
    GameObject& videoIcon =
        ui::Picture(scene, "Video", button.gameObject(), "ui_icon_video", kLeft, {76, 76}, {64, 4}, Color::white())
            .gameObject();
    spin.videoIcon = &videoIcon;
    spin.txtCountDown = &ui::Label(scene, "TxtCountDown", root, "", kCentre, {600, 50}, {0, -460},
                                   {.size = 32, .color = ui::kCyan, .display = true});
    page.luckySpin = &spin;

    // The result: a dim catcher over everything; touching it closes the panel.
    GameObject& result = ui::Fill(scene, "Result", root);
    result.AddComponent<Image>().color = {0.03f, 0.01f, 0.08f, 0.55f};
    result.AddComponent<Button>().onClick.AddListener([&page] { page.OnResultClick(); });
    GameObject& content = ui::Panel(scene, "Content", result, {580, 460}, {0, 60}, "YOU WON!", true);
    ui::Picture(scene, "Star", content, "ui_star_big", kTop, {150, 150}, {0, -150}, ui::kGold);
    page.txtResult = &ui::Label(scene, "TxtResult", content, "", kCentre, {520, 70}, {0, -50},
                                {.size = 44, .color = ui::kCoin, .display = true});
    ui::Label(scene, "TxtTap", content, "Tap to collect", kBottom, {400, 40}, {0, 60},
              {.size = 28, .color = Color::white()});
    page.objResult = &result;
    // The panel is handed over apart from the dim layer, so it can be moved or scaled while the
    // dimming stays as it is.
    page.ResultContent = content.GetComponent<RectTransform>();
    // The catcher covers the whole page and has a button of its own; left active, it would take
    // the touches meant for the spin button.
    result.SetActive(false);

    // Added after the result layer, so the coins fly over it. The node itself draws nothing and
    // only marks the centre they are placed around.
    GameObject& burst = ui::Node(scene, "CoinEffect", root, kCentre, {10, 10});
    auto& coins = burst.AddComponent<CoinBurst>();
    // The coins are made once and kept hidden, ready for the burst to use, so their number is
    // fixed here.
    for (int i = 0; i < 14; ++i) {
        Image& coin =
            ui::Picture(scene, "Coin" + std::to_string(i), burst, "coin_gold", kCentre, {54, 54}, {}, ui::kCoin);
        coin.gameObject().SetActive(false);
        coins.Coins.push_back(coin.rectTransform());
    }
    page.CoinEffect = &coins;
    return page;
}

// A home-page pill: icon, title and a second line that reads "FREE!" or the time left.
struct Pill {
    // Plain pointers into the scene, which owns the objects; the struct only carries them from
    // HomePill to the component that is set up with them.
    Button* button = nullptr;
    Text* time = nullptr;
    GameObject* free = nullptr;
};
Pill HomePill(Scene& scene, GameObject& parent, const char* name, const char* icon, const char* title, Vector2 pos) {
    Pill p;
    p.button = &ui::FaceButton(scene, name, parent, ui::Face::VioletSmall, kBottom, {260, 100}, pos, {});
    GameObject& b = p.button->gameObject();
    ui::Picture(scene, "Icon", b, icon, kLeft, {78, 78}, {52, 4}, Color::white());
    ui::Label(scene, "Title", b, title, kCentre, {170, 40}, {42, 20},
              {.size = 30, .color = Color::white(), .display = true, .shadow = true});
    // "FREE!" and the time left occupy the same spot, so only one should show at a time. The time
    // starts empty, which keeps the two from overlapping until the button's component takes over.
    p.free = &ui::Label(scene, "Free", b, "FREE!", kCentre, {170, 34}, {42, -16},
                        {.size = 26, .color = kYellow, .display = true})
                  .gameObject();
    p.time = &ui::Label(scene, "TxtTime", b, "", kCentre, {170, 34}, {42, -16},
                        {.size = 26, .color = ui::kCyan, .display = false});
    return p;
}
}  // namespace

void BuildProgressPages(Scene& scene, GameObject& root, GameObject& canvas, PageManager& pm, HomePage& home,
                        ContentErrors& errors) {
    // The timers run for 1800 seconds for the gift and 14400 for the wheel.
    pm.GiftCountDown = &MakeTimer(scene, root, "GiftCountDown", kGiftSeconds);
    pm.LuckySpinCountDown = &MakeTimer(scene, root, "LuckySpinCountDown", kWheelSeconds);
    pm.AchievementPage = &BuildAchievementPage(scene, canvas, errors);
    pm.GiftPage = &BuildGiftPage(scene, canvas);
    pm.LuckySpinPage = &BuildWheelPage(scene, canvas);

    // Between ENDLESS and the bottom bar: the free gift on the left, the wheel on the right.
    GameObject& page = home.gameObject();
    // The pills are 260 wide and centred at -140 and 140, which leaves a gap of 20 between them.
    Pill gift = HomePill(scene, page, "ButtonGift", "ui_icon_gift", "GIFT", {-140, 262});
    // The pill was built without a click action, so the button is handed to this component
    // together with the two texts it switches between. The wheel pill below is wired the same way.
    auto& giftButton = gift.button->gameObject().AddComponent<ButtonGift>();
    giftButton.btn = gift.button;
    giftButton.TxtTime = gift.time;
    giftButton.FreeMark = gift.free;
    Pill wheel = HomePill(scene, page, "ButtonLuckySpin", "ui_icon_wheel", "WHEEL", {140, 262});
    auto& wheelButton = wheel.button->gameObject().AddComponent<ButtonLuckySpin>();
    wheelButton.btn = wheel.button;
    wheelButton.TxtTime = wheel.time;
    wheelButton.FreeMark = wheel.free;
}
