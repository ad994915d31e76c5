/*
 * Builds the menus in code: a root with the page manager, a canvas of pages and popups under it,
 * separate root canvases for adverts and toasts, and the services. BuildFrontEnd runs the builders
 * in order of dependency, since later ones take references to pages made earlier, and it fills the
 * fields of PageManager, through which pages reach one another. Button callbacks capture pages by
 * reference, so a page must live as long as its buttons. The menu pages are wired first and woken
 * together by one Awaken on the root. LeaveFrontEndForDirectPlay switches that root off again.
 */
#include "scene/FrontEnd.hpp"

#include <string>
#include <vector>

#include "endless/GameController.hpp"
#include "frontend/AppInforScript.hpp"
#include "frontend/ArcadeMapPage.hpp"
#include "frontend/BackButtonController.hpp"
#include "frontend/CreditScroll.hpp"
#include "frontend/EndlessPage.hpp"
#include "frontend/GameSetting.hpp"
#include "frontend/GiftPage.hpp"
#include "frontend/GroupSetting.hpp"
#include "frontend/HomeAnimation.hpp"
#include "frontend/HomePage.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/PopupContinue.hpp"
#include "frontend/PopupRateUs.hpp"
#include "frontend/PopupRateUs2.hpp"
#include "frontend/PopupThankForChoosing.hpp"
#include "frontend/PopupThanks.hpp"
#include "frontend/ShopPage.hpp"
#include "level/LoadingManager.hpp"
#include "level/TargetText.hpp"
#include "level/TutorialScript.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Resources.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scene/FrontMap.hpp"
#include "scene/PlayLevel.hpp"
#include "scene/ProgressPages.hpp"
#include "scene/Services.hpp"
#include "scene/Shops.hpp"
#include "scene/UiKit.hpp"
#include "scene/UiPage.hpp"
#include "services/HouseAdProvider.hpp"
#include "services/NotificationManager.hpp"

namespace {
// The game's pages on the web (build settings).
constexpr const char* kFanpageLink = "https://starcoop.invalid/community";
constexpr const char* kRateLink = "https://starcoop.invalid/rate";
// Seconds of the session between two interstitials (0: none).
constexpr float kInterstitialInterval = 120;

// Anchors are fractions of the parent with y growing upwards, so an offset from kTop must be
// negative to go inwards and one from kBottom positive.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};

// The back key closes the popup that owns this entry.
template <class T>
void BackCloses(T& popup) {
    // Works for a type with gameObject(), Close() and a Back pointer. The entry sits on the
    // popup's own object, so the captured reference belongs to the object that carries the
    // callback.
    BackButtonEvent& back = popup.gameObject().template AddComponent<BackButtonEvent>();
    back.BackEvent = [&popup] { popup.Close(); };
    popup.Back = &back;
}

// A paragraph that wraps at the width of `size`. It is anchored at the parent's centre, so `pos`
// counts from there, while buttons on the same panel often count from the bottom edge.
Text& Body(Scene& scene, GameObject& parent, std::string_view text, Vector2 size, Vector2 pos, float fontSize = 30) {
    Text& t = ui::Label(scene, "TxtContent", parent, text, kCentre, size, pos, {.size = fontSize});
    t.wrap = true;
    t.lineSpacing = 1.15f;
    return t;
}

// Falling meteorites behind the home page.
GameObject& BuildMeteorites(Scene& scene, GameObject& parent) {
    GameObject& o = scene.CreateObject("ParticleThienThach", &parent);
    o.transform().localPosition = {0, 7.5f, 0};
    o.transform().localEulerAngles = {0, 0, 200};
    auto& p = o.AddComponent<ParticleSystem>();
    p.sprite = Sprite::Load("content/art/rock_2.svg");
    p.startLifetime = {6, 9};
    p.startSpeed = {1.2f, 2.2f};
    p.startSize = {0.25f, 0.6f};
    p.rotationSpeed = {-60, 60};
    p.startColor = {0.75f, 0.7f, 0.95f, 0.55f};
    // With lifetimes of 6 to 9 seconds, 0.9 rocks a second keep about 0.9 x 7.5, or 7, in the air
    // at once.
    p.rateOverTime = 0.9f;
    p.radius = 8;
    p.angle = 8;
    // Unscaled time keeps the rocks falling while the game's time scale is zero.
    p.useUnscaledTime = true;
    // In world space, rocks already emitted do not move along when the page or the emitter moves.
    p.simulationSpace = ParticleSimulationSpace::World;
    return o;
}

// Besides the page itself this sets pm.ParticleThienThach and hands HomeAnimation the rect of each
// part it moves. The caller still has to fill home.AppInfor and the PopupRestore of the settings
// group, as those popups are built later.
HomePage& BuildHome(Scene& scene, GameObject& canvas, PageManager& pm, GameSetting& setting) {
    HomePage& home = ui::MakePage<HomePage>(scene, "HomePage", canvas);
    GameObject& page = home.gameObject();
    home.FanpageLink = kFanpageLink;
    auto& anim = page.AddComponent<HomeAnimation>();
    pm.ParticleThienThach = &BuildMeteorites(scene, page);

    // Title: the emblem with the name over its lower edge.
    GameObject& title = ui::Node(scene, "Title", page, kCentre, {600, 360}, {0, 330});
    ui::Picture(scene, "Logo", title, "ui_logo", kTop, {600, 300}, {0, -150});
    // The logo's lower edge is 60 above the bottom of Title, and the name, 110 high and centred at
    // 40, reaches up to 95, so the two overlap by 35.
    ui::Title(scene, "Name", title, "STARCOOP", kBottom, {640, 110}, {0, 40}, 96);
    anim.Title = title.GetComponent<RectTransform>();

    Button& arcade = ui::FaceButton(scene, "ButtonArcade", page, ui::Face::BigArcade, kCentre, {560, 160}, {0, -40},
                                    [&home] { home.OnButtonArcadeClick(); });
    // The label goes in x 200..540 of the 560 units; the ship is on the left.
    ui::Title(scene, "Label", arcade.gameObject(), "ARCADE", kCentre, {340, 100}, {90, 6}, 58);
    anim.Arcade = arcade.gameObject().GetComponent<RectTransform>();
    // Centred 190 below the arcade button; both are 160 high, which leaves a gap of 30.
    Button& endless = ui::FaceButton(scene, "ButtonEndless", page, ui::Face::BigEndless, kCentre, {560, 160}, {0, -230},
                                     [&home] { home.OnButtonEndlessClick(); });
    ui::Title(scene, "Label", endless.gameObject(), "ENDLESS", kCentre, {340, 100}, {90, 6}, 58);
    anim.Endless = endless.gameObject().GetComponent<RectTransform>();

    // Top bar: shop on the left, the coin bar (shared, on the canvas) in the middle, settings on the right.
    GameObject& topBar = ui::Node(scene, "TopBar", page, kTop, {720, 170}, {0, -85});
    // The bar has no children here: the shop button and the settings node hang on the page, so
    // moving the bar does not move them, and the animation gets their rects separately.
    anim.TopBar = topBar.GetComponent<RectTransform>();
    Button& shop = ui::IconButton(scene, "ButtonShop", page, ui::Face::RoundGold, "shop", {0, 1}, 120, {100, -92},
                                  [&home] { home.OnButtonShopClick(); });
    ui::Caption(scene, shop.gameObject(), "SHOP");
    anim.Shop = shop.gameObject().GetComponent<RectTransform>();

    GameObject& settingNode = ui::Node(scene, "Setting", page, {1, 1}, {120, 120}, {-100, -92});
    anim.Setting = settingNode.GetComponent<RectTransform>();
    auto& group = settingNode.AddComponent<GroupSetting>();
    group.GameSetting = &setting;
    // Created before the gear, so the folded buttons lie beneath it among the siblings.
    GameObject& fold = ui::Node(scene, "Group", settingNode, kCentre, {110, 110}, {0, -62});
    group.Group = &fold;
    // Makes one button of the fold at the folded height, without a click action. The caller passes
    // the pointer that is to receive the icon's image.
    auto foldButton = [&](const char* name, const char* icon, Image*& img) -> Button* {
        Button& b = ui::IconButton(scene, name, fold, ui::Face::RoundViolet, icon, kCentre, 100,
                                   {0, GroupSetting::kFoldedY}, {});
        // Relies on IconButton putting the icon in child 0, as the gear below does too. An image
        // that is already set is kept.
        if (img == nullptr) img = b.transform().GetChild(0)->gameObject().GetComponent<Image>();
        return &b;
    };
    // Takes the icon of the restore button, which GroupSetting has no field for in this set-up.
    Image* noImage = nullptr;
    group.ButtonSound = foldButton("ButtonSound", "sound_on", group.ImgSoundButton);
    group.ButtonVibration = foldButton("ButtonNotification", "bell_on", group.ImgNotifactionButton);
    group.ButtonRestore = foldButton("ButtonRestore", "restore", noImage);
    fold.SetActive(false);
    Button& gear = ui::IconButton(scene, "ButtonSetting", settingNode, ui::Face::RoundViolet, "gear", kCentre, 120, {},
                                  [&home] { home.OnButtonSettingClick(); });
    // This is the rect of the icon, not of the button, so the icon can turn without turning the
    // touch area.
    group.SettingIconTrans = gear.transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
    // Must be set before BuildFrontEnd goes on, because it reaches through this pointer to attach
    // the restore popup.
    home.GroupSetting = &group;

    // Bottom bar: info, achievements (with the badge), coin shop, like.
    GameObject& bottom = ui::Node(scene, "BottomBar", page, kBottom, {720, 200}, {0, 130});
    anim.BottomBar = bottom.GetComponent<RectTransform>();
    // The four buttons stand at x -240, -80, 80 and 240: steps of 160 with a width of 110 leave
    // gaps of 50. They are children of the bar and move with it.
    Button& info = ui::IconButton(scene, "ButtonInfor", bottom, ui::Face::RoundViolet, "info", kCentre, 110, {-240, 0},
                                  [&home] { home.OnButtonInforClick(); });
    ui::Caption(scene, info.gameObject(), "INFO");
    anim.Infor = info.gameObject().GetComponent<RectTransform>();
    Button& quest = ui::IconButton(scene, "ButtonQuest", bottom, ui::Face::RoundViolet, "trophy", kCentre, 110,
                                   {-80, 0}, [&home] { home.OnButtonQuestClick(); });
    ui::Caption(scene, quest.gameObject(), "GOALS");
    anim.Archivement = quest.gameObject().GetComponent<RectTransform>();
    // Kept as an object so that the whole badge can be shown or hidden. As a child of the button,
    // anchored to its top right corner, it travels with it.
    home.Notification =
        &ui::Picture(scene, "Notification", quest.gameObject(), "ui_badge", {1, 1}, {44, 44}, {-12, -12}, ui::kCoral)
             .gameObject();
    Button& coins = ui::IconButton(scene, "ButtonCoin", bottom, ui::Face::RoundViolet, "coin_plus", kCentre, 110,
                                   {80, 0}, [&home] { home.OnButtonCoinClick(); });
    ui::Caption(scene, coins.gameObject(), "COINS");
    Button& like = ui::IconButton(scene, "ButtonLike", bottom, ui::Face::RoundViolet, "like", kCentre, 110, {240, 0},
                                  [&home] { home.OnButtonLikeClick(); });
    ui::Caption(scene, like.gameObject(), "LIKE");
    return home;
}

// The credits: a text block scrolling in a masked window.
PopupPage& BuildCredits(Scene& scene, GameObject& canvas) {
    PopupPage& page = ui::MakePage<PopupPage>(scene, "CreditsPage", canvas, 0.75f);
    BackCloses(page);
    GameObject& panel = ui::Panel(scene, "Panel", page.gameObject(), {600, 900}, {0, -20}, "CREDITS");
    ui::CloseButton(scene, panel, [&page] { page.Close(); });
    GameObject& view = ui::Node(scene, "Viewport", panel, kCentre, {540, 760}, {0, -40});
    // Fully transparent, so the viewport has an image without showing a box.
    view.AddComponent<Image>().color = {0, 0, 0, 0};
    // Clips the text, whose box is 1100 high, to the 760 of the viewport.
    view.AddComponent<RectMask>();
    auto& scroll = view.AddComponent<CreditScroll>();
    scroll.Speed = 60;
    // If the resource cannot be loaded, a short built-in text takes its place, so the page is not
    // blank.
    const std::string credits = Resources::LoadText("Credits").value_or("STARCOOP\n\nMade by the Starcoop team.");
    Text& text = ui::Label(scene, "TxtCredits", view, credits, kCentre, {520, 1100}, {}, {.size = 30});
    text.wrap = true;
    text.lineSpacing = 1.25f;
    // The text's rect is the one to scroll; the viewport with its mask stays where it is.
    scroll.Rect = text.rectTransform();
    return page;
}

// Credits and the rating question must exist already, since the buttons capture them by reference.
AppInforScript& BuildInfo(Scene& scene, GameObject& canvas, HomePage& home, PopupPage& credits, PopupRateUs2& rate) {
    AppInforScript& info = ui::MakePage<AppInforScript>(scene, "AppInfor", canvas, 0.7f);
    BackCloses(info);
    info.Credits = &credits;
    GameObject& panel = ui::Panel(scene, "Panel", info.gameObject(), {600, 760}, {0, 0}, "INFO");
    ui::CloseButton(scene, panel, [&info] { info.Close(); });
    info.Image = &ui::Picture(scene, "Image", panel, "ui_logo", kTop, {300, 150}, {0, -160}).gameObject();
    Body(scene, panel,
         "A space shooter for one finger: steer through flocks of chickens, grab coins and power-ups "
         "and beat the bosses of thirty levels.",
         {520, 170}, {0, 40}, 28);
    ui::Label(scene, "TxtVersion", panel, "Version 1.0", kBottom, {300, 36}, {0, 290},
              {.size = 24, .color = ui::kCyan});
    ui::TextButton(
        scene, "ButtonCredits", panel, ui::Face::VioletSmall, "CREDITS", kBottom, {240, 104}, {-136, 190},
        [&credits] { PageManager::ShowPage(credits, false); }, 36);
    ui::TextButton(
        scene, "ButtonRate", panel, ui::Face::GoldSmall, "RATE US", kBottom, {240, 104}, {136, 190},
        [&rate] { PageManager::ShowPage(rate, false); }, 36);
    // Goes through the home page's handler, as LIKE on the bottom bar does, so both buttons act
    // alike.
    ui::TextButton(
        scene, "ButtonLike", panel, ui::Face::Violet, "LIKE US", kBottom, {400, 104}, {0, 76},
        [&home] { home.OnButtonLikeClick(); }, 38);
    return info;
}

PopupThanks& BuildThanks(Scene& scene, GameObject& canvas) {
    PopupThanks& thanks = ui::MakePage<PopupThanks>(scene, "PopupThanks", canvas, 0.6f);
    // The same wiring as BackCloses, written out.
    BackButtonEvent& back = thanks.gameObject().AddComponent<BackButtonEvent>();
    back.BackEvent = [&thanks] { thanks.Close(); };
    thanks.Back = &back;
    GameObject& panel = ui::Panel(scene, "Panel", thanks.gameObject(), {640, 420}, {0, 0}, "THANK YOU", true);
    thanks.Panel = panel.GetComponent<RectTransform>();
    // Starts empty, so the words have to be set through TxtContent before the popup has anything
    // to say.
    thanks.TxtContent = &Body(scene, panel, "", {540, 170}, {0, 20});
    ui::TextButton(scene, "ButtonOk", panel, ui::Face::Gold, "OK", kBottom, {300, 104}, {0, 70},
                   [&thanks] { thanks.Close(); });
    return thanks;
}

PopupRateUs& BuildRateUs(Scene& scene, GameObject& canvas) {
    PopupRateUs& rate = ui::MakePage<PopupRateUs>(scene, "PopupRateUs", canvas, 0.7f);
    BackCloses(rate);
    rate.RateLink = kRateLink;
    GameObject& panel = ui::Panel(scene, "Panel", rate.gameObject(), {640, 460}, {0, 0}, "RATE US", true);
    // The stars are pictures, not buttons. They run from x -180 to 180 in steps of 90, and at 84
    // wide leave 6 between them.
    for (int i = 0; i < 5; ++i) {
        ui::Picture(scene, "Star", panel, "ui_icon_star", kTop, {84, 84}, {-180.0f + 90 * i, -120}, ui::kGold);
    }
    Body(scene, panel, "Tell other pilots what you think of Starcoop!", {540, 100}, {0, 10});
    ui::TextButton(
        scene, "ButtonLater", panel, ui::Face::VioletSmall, "LATER", kBottom, {240, 104}, {-140, 80},
        [&rate] { rate.Close(); }, 36);
    ui::TextButton(
        scene, "ButtonRate", panel, ui::Face::GoldSmall, "RATE", kBottom, {240, 104}, {140, 80},
        [&rate] { rate.OnButtonRateClick(); }, 36);
    return rate;
}

// The question holds pointers to both popups that can follow it, so it has to be built after them;
// its two buttons leave the choice to its own handlers.
PopupRateUs2& BuildRateQuestion(Scene& scene, GameObject& canvas, PopupRateUs& rate, PopupThanks& thanks) {
    PopupRateUs2& ask = ui::MakePage<PopupRateUs2>(scene, "PopupRateUs2", canvas, 0.7f);
    BackCloses(ask);
    ask.RateUs = &rate;
    ask.Thanks = &thanks;
    GameObject& panel = ui::Panel(scene, "Panel", ask.gameObject(), {640, 420}, {0, 0}, "ENJOYING IT?", true);
    Body(scene, panel, "Do you like flying with Starcoop?", {540, 140}, {0, 30}, 32);
    ui::TextButton(
        scene, "ButtonNo", panel, ui::Face::VioletSmall, "NOT YET", kBottom, {240, 104}, {-140, 70},
        [&ask] { ask.OnButtonNoClick(); }, 34);
    ui::TextButton(
        scene, "ButtonYes", panel, ui::Face::GoldSmall, "YES!", kBottom, {240, 104}, {140, 70},
        [&ask] { ask.OnButtonYesClick(); }, 36);
    return ask;
}

// The close button, LET'S GO and the back key all end in the same Close().
PopupThankForChoosing& BuildThankForChoosing(Scene& scene, GameObject& canvas) {
    PopupThankForChoosing& popup = ui::MakePage<PopupThankForChoosing>(scene, "PopupThankForChoosing", canvas, 0.7f);
    BackCloses(popup);
    GameObject& panel = ui::Panel(scene, "Panel", popup.gameObject(), {600, 680}, {0, 0}, "WELCOME!");
    ui::CloseButton(scene, panel, [&popup] { popup.Close(); });
    ui::Picture(scene, "Picture", panel, "ui_star_big", kTop, {200, 200}, {0, -190}, ui::kGold);
    Body(scene, panel, "Thank you for flying with Starcoop today!\nThe chickens are waiting for you.", {520, 180},
         {0, -40}, 32);
    ui::TextButton(scene, "ButtonPlay", panel, ui::Face::Gold, "LET'S GO", kBottom, {400, 112}, {0, 90},
                   [&popup] { popup.Close(); });
    return popup;
}

// Only the page: the level-start popup in its Endless form stands on it.
EndlessPage& BuildEndless(Scene& scene, GameObject& canvas) {
    EndlessPage& page = ui::MakePage<EndlessPage>(scene, "EndlessPage", canvas, 0.35f);
    BackButtonEvent& back = page.gameObject().AddComponent<BackButtonEvent>();
    // Back leads to the page's home handler instead of Close(), which is why BackCloses does not
    // fit here.
    back.BackEvent = [&page] { page.OnButtonHomeClick(); };
    page.Back = &back;
    return page;
}

// Builds the advert overlay on a root of its own, outside the menu root, with the cards it shows.
// The provider gets pointers to the parts it has to change: picture, texts, count and close
// button.
HouseAdProvider& BuildAdOverlay(Scene& scene, ContentErrors& /*errors*/) {
    GameObject& root = scene.CreateObject("AdOverlay");
    // Must stay the highest of the canvases built here: 50 lies over the toasts at 45 and the
    // menus at 20.
    root.AddComponent<Canvas>().sortingOrder = 50;
    root.AddComponent<Image>().color = {0.02f, 0.01f, 0.06f, 0.88f};
    auto& group = root.AddComponent<CanvasGroup>();
    auto& ads = root.AddComponent<HouseAdProvider>();
    ads.Group = &group;
    ads.InterstitialInterval = kInterstitialInterval;

    GameObject& card = ui::Node(scene, "Card", root, kCentre, {640, 960}, {0, 0});
    card.AddComponent<Image>(ui::Art("ui_ad_card"));
    // The card's screen is 30..610 x 30..930; the count-down socket is at (560, 80) from its top left.
    ui::Label(scene, "TxtSponsor", card, "STARCOOP PRESENTS", kTop, {340, 40}, {0, -82},
              {.size = 24, .color = ui::kCyan, .display = true});
    ads.Picture = &ui::Picture(scene, "Picture", card, "ship_rivet_hawk", kCentre, {420, 380}, {0, 120});
    // Ships, bosses and the chicken icon share one 420 x 380 frame; this keeps their proportions.
    ads.Picture->preserveAspect = true;
    ads.TxtTitle = &ui::Label(scene, "TxtTitle", card, "", kCentre, {560, 80}, {0, -140},
                              {.size = 52, .color = Color::white(), .display = true});
    ads.TxtCaption = &Body(scene, card, "", {520, 170}, {0, -255}, 30);
    ads.TxtHint = &ui::Label(scene, "TxtHint", card, "", kBottom, {540, 44}, {0, 70},
                             {.size = 26, .color = ui::kCoin, .display = true});
    GameObject& ring = ui::Node(scene, "CountDown", card, {0, 1}, {112, 112}, {560, -80});
    ring.AddComponent<Image>(ui::Art("ui_countdown_ring"));
    ads.TxtCount = &ui::Label(scene, "TxtCount", ring, "5", kCentre, {90, 70}, {0, 2},
                              {.size = 44, .color = Color::white(), .display = false});
    // Centred 80 from the card's left edge, as the count-down is 80 from the right (640 - 560). It
    // gets no click action here; the provider receives the button.
    ads.ButtonClose = &ui::FaceButton(scene, "ButtonClose", card, ui::Face::Close, {0, 1}, {88, 88}, {80, -80}, {});

    // The cards: the ships, the bosses and the tips.
    const std::vector<std::pair<const char*, const char*>> ships{
        {"ship_rivet_hawk", "RIVET HAWK"}, {"ship_zephyr_moth", "ZEPHYR MOTH"}, {"ship_copper_finch", "COPPER FINCH"}};
    // Splits the tips into lines and drops the empty ones: "A\n\nB" gives "A" and "B". If the
    // resource cannot be loaded, the list is empty and no tip cards are made.
    const std::vector<std::string> tips = [] {
        std::vector<std::string> lines;
        const std::string text = Resources::LoadText("Tut").value_or("");
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            // A last line without a line break ends at the end of the text; `start` then passes
            // the size and the loop stops.
            if (end == std::string::npos) end = text.size();
            if (end > start) lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }();
    // Mixes the kinds: ship, boss, tip, ship, boss, tip, and so on. The three ships run out after
    // the third round, so with five tips there are 3 + 5 + 5 = 13 cards, and without tips 8. Tips
    // after the fifth are not used.
    for (std::size_t i = 0; i < 5; ++i) {
        if (i < ships.size()) {
            ads.Cards.push_back({Sprite::Load(std::string("content/art/") + ships[i].first + ".svg"), ships[i].second,
                                 "A new ship for your hangar. Find it in the shop!"});
        }
        // Made in each of the five rounds, so art named boss_0 to boss_4 is asked for.
        ads.Cards.push_back({Sprite::Load("content/art/boss_" + std::to_string(i) + ".svg"), "BOSS ALERT",
                             "A giant hen guards the end of the sector. Are your guns ready?"});
        if (i < tips.size())
            ads.Cards.push_back({Sprite::Load("content/art/chicken_icon.svg"), "PILOT'S TIP", tips[i]});
    }
    root.SetActive(false);
    // This root is not under the menu root, so the Awaken in BuildFrontEnd does not reach it and
    // it needs its own. It is inactive by then, which keeps the overlay from showing at start.
    scene.Awaken(root);
    return ads;
}

// The toast has its own canvas, so it can appear over the menus whichever page is open. The
// manager gets the canvas object, the rect to move and the text to fill.
NotificationManager& BuildToast(Scene& scene) {
    GameObject& root = scene.CreateObject("ToastCanvas");
    root.AddComponent<Canvas>().sortingOrder = 45;
    auto& toasts = root.AddComponent<NotificationManager>();
    GameObject& toast = scene.CreateObject("Notification", &root);
    auto& rect = toast.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {640, 140};
    // Anchored and pivoted at the top edge, the 140-high toast is parked 140 above it, so its
    // lower side just touches the top of the canvas. At y 0 it would be fully in view.
    rect.SetAnchoredPosition({0, 140});
    Image& image = toast.AddComponent<Image>(ui::Art("ui_toast"));
    // Keeps the picture from catching touches meant for the page under it.
    image.raycastTarget = false;
    // The text goes in x 150..610 of the 640 units.
    Text& text = ui::Label(scene, "TxtContent", toast, "", {0, 0.5f}, {450, 110}, {155 + 225, 0}, {.size = 30});
    // The 450-wide box is centred at 380, so left-aligned text starts at x 155, just inside the
    // free area.
    text.alignment = TextAnchor::MiddleLeft;
    toasts.ObjNotification = &root;
    toasts.TransNotification = &rect;
    toasts.TxtContent = &text;
    scene.Awaken(root);
    return toasts;
}
}  // namespace

// Expects a play level that is already built, and takes over its settings, back key, tutorial and
// in-game pages. The level's settings, back key and ship controller may be null; each has a
// fallback or is skipped.
FrontEnd BuildFrontEnd(Scene& scene, PlayLevel& level, ContentErrors& errors) {
    FrontEnd fe;
    GameObject& root = scene.CreateObject("FrontEnd");
    fe.root = &root;
    // Created first so that its start-up steps run before the pages wake.
    PageManager& pm = root.AddComponent<PageManager>();
    fe.pages = &pm;
    // The back key and the sound switch belong to the play scene, which the menus share.
    GameSetting& setting = level.settings ? *level.settings : root.AddComponent<GameSetting>();
    // As with the settings, a controller is added to the root just when the level brings none.
    if (!level.backButton) root.AddComponent<BackButtonController>();
    // Written to whichever settings object was chosen, so a level's own one gets the menu icons as
    // well.
    setting.SoundOn = ui::Art("ui_icon_sound_on");
    setting.SoundOff = ui::Art("ui_icon_sound_off");
    setting.NotifacationOn = ui::Art("ui_icon_bell_on");
    setting.NotificationOff = ui::Art("ui_icon_bell_off");

    pm.ImgTabOn = ui::Art("ui_tab_on");
    pm.ImgTabOff = ui::Art("ui_tab_off");
    pm.ButtonOn = ui::Art("ui_button_gold_small");
    pm.ButtonOff = ui::Art("ui_button_violet_small");
    pm.ObjBackground = level.ship.controller ? level.ship.controller->ObjBackground : nullptr;
    pm.TutorialScript = level.tutorial;
    pm.TargetText = level.targetText;
    pm.LoadingManager = level.loading;
    // Read once, so the popup must have set `ins` before this runs; one that registers later does
    // not reach this field.
    pm.PopupContinue = PopupContinue::ins;
    pm.GamePage = level.inGame.page;
    pm.PopupSkipLevelPage = level.inGame.skip;

    GameObject& canvas = scene.CreateObject("MenuCanvas", &root);
    canvas.AddComponent<Canvas>().sortingOrder = 20;
    // The start page returned here is needed again further down, where the boost items are
    // attached to it.
    const ArcadeMapPages arcade = BuildArcadeMapPages(scene, canvas, errors);
    pm.ArcadeMapPage = arcade.map;
    pm.StartArcadePage = arcade.start;
    pm.EndlessPage = &BuildEndless(scene, canvas);
    fe.home = &BuildHome(scene, canvas, pm, setting);
    pm.HomePage = fe.home;
    // The coin bar is shared by the pages: it sits on the canvas above them.
    ui::CoinBar coins = ui::BuildCoinBar(scene, canvas, {0.5f, 1}, {0, -92}, [] {
        // Looked up at the click instead of being captured; if either pointer is null, the click
        // does nothing.
        if (PageManager::Instance && PageManager::Instance->HomePage)
            PageManager::Instance->HomePage->OnButtonCoinClick();
    });
    pm.TopCoin = coins.bar;
    pm.IconCoin = coins.icon;
    pm.TxtTotalCoin = coins.number;
    const ShopPages shops = BuildShopPages(scene, canvas, errors);
    pm.ShopPage = shops.shop;
    pm.CoinShopPage = shops.coinShop;
    pm.PopupBuyCoin = shops.buyCoin;
    pm.PopupBuyBoosts = shops.buyBoosts;
    // Uses level.backButton, not the controller added above, so with the fallback in use this list
    // is not filled.
    if (level.backButton) level.backButton->AllowedAfterPlay.push_back(&shops.shop->gameObject());
    // Skipped when the map builder returned no start page.
    if (arcade.start) AttachBoostItems(scene, *arcade.start);
    BuildProgressPages(scene, root, canvas, pm, *fe.home, errors);
    // Has to follow BuildProgressPages: GiftPage is not set before that call, and it is
    // dereferenced here.
    if (level.backButton) level.backButton->AllowedAfterPlay.push_back(&pm.GiftPage->gameObject());

    // The popups go from the inside out: the rating question needs `rate` and `thanks`, and the
    // info page needs `credits` and `ask`.
    PopupPage& credits = BuildCredits(scene, canvas);
    PopupThanks& thanks = BuildThanks(scene, canvas);
    PopupRateUs& rate = BuildRateUs(scene, canvas);
    PopupRateUs2& ask = BuildRateQuestion(scene, canvas, rate, thanks);
    fe.home->AppInfor = &BuildInfo(scene, canvas, *fe.home, credits, ask);
    pm.PopupThanks = &thanks;
    pm.PopupThankForChoosing = &BuildThankForChoosing(scene, canvas);
    fe.restore = &BuildRestorePopup(scene, canvas);
    // Possible because BuildHome has already stored its settings group in the home page.
    fe.home->GroupSetting->PopupRestore = fe.restore;
    // Called after the pages and the manager's fields above are set, so that start-up code can
    // rely on them. Move a page's wiring below this line and its wake code may meet null pointers.
    scene.Awaken(root);

    fe.ads = &BuildAdOverlay(scene, errors);
    fe.toasts = &BuildToast(scene);
    // The services are attached to a root that has already been woken.
    fe.api = &BuildServices(scene, root);
    return fe;
}

// Takes the menus out of the way when a level is played directly; without a page manager there is
// nothing to do.
void LeaveFrontEndForDirectPlay() {
    PageManager* pm = PageManager::Instance;
    if (!pm) return;
    // Cut before the root goes inactive, so code that runs on the switch-off no longer reaches the
    // tutorial through the manager. The tutorial object itself is left as it is.
    pm->TutorialScript = nullptr;
    // The manager sits on the front end's root, so the menu canvas and its pages go inactive with
    // it. The advert and toast canvases are roots of their own and are not affected.
    pm->gameObject().SetActive(false);
}
