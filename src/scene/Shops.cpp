/*
 * Builds the pages where coins are earned and spent, and turns the level-start popup's boost slots
 * into items for sale. Each builder lays out its nodes in code, stores pointers to the changing
 * parts in the page's fields, and connects buttons either to the page's methods or, with an empty
 * action, leaves them to be reached through those fields. The pages share the small helpers at the
 * top for body text, coin amounts and the back key. BuildShopPages checks the art and builds the
 * pages; AttachBoostItems works separately, on a start page that must already have its slots.
 */
#include "scene/Shops.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frontend/BackButtonController.hpp"
#include "frontend/BoostItem.hpp"
#include "frontend/BulletGroup.hpp"
#include "frontend/BulletItemUI.hpp"
#include "frontend/CoinShopPage.hpp"
#include "frontend/HomePage.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/PopupBuyBoosts.hpp"
#include "frontend/PopupBuyCoin.hpp"
#include "frontend/ShopPage.hpp"
#include "frontend/SpaceshipGroup.hpp"
#include "frontend/StartArcadePage.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/SkeletonGraphic.hpp"
#include "platform/ui/Text.hpp"
#include "scene/UiKit.hpp"
#include "scene/UiPage.hpp"

namespace {
// Anchors are fractions of the parent with y growing upwards, so offsets from kTop are negative to
// go down and those from kBottom are positive to go up.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};
constexpr Color kReward{0.192f, 0.659f, 0.078f, 1};  // #31a814

// The art made for these pages; a missing file is a content error.
void CheckArt(ContentErrors& errors, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        std::shared_ptr<Sprite> sprite = ui::Art(name);
        // A null sprite and one that is not valid count alike. The error is only recorded, and
        // building goes on.
        if (!sprite || !sprite->valid())
            errors.Add(std::string("content/art/") + name + ".svg: the shop art did not load");
    }
}

// A shop page closes itself on the back key.
template <class T>
T& MakeShopPage(Scene& scene, const char* name, GameObject& parent, float dim) {
    T& page = ui::MakePage<T>(scene, name, parent, dim);
    // The type of `page` depends on T, so the `template` keyword is needed for the `<` to open
    // template arguments. T itself must offer Close() and a Back field.
    auto& back = page.gameObject().template AddComponent<BackButtonEvent>();
    back.BackEvent = [&page] { page.Close(); };
    page.Back = &back;
    return page;
}

// Body text is placed from the parent's centre. Callers that need another anchor call Place on the
// result, which replaces the size and position given here.
Text& Body(Scene& scene, GameObject& parent, std::string_view text, Vector2 size, Vector2 pos, float fontSize = 30,
           Color color = ui::kBody) {
    Text& t = ui::Label(scene, "TxtContent", parent, text, kCentre, size, pos, {.size = fontSize, .color = color});
    t.wrap = true;
    t.lineSpacing = 1.15f;
    return t;
}

// A coin icon and a number side by side, centred on `pos` of `parent`; the number is returned.
Text& CoinAmount(Scene& scene, GameObject& parent, Vector2 anchor, Vector2 pos, float fontSize, Color color,
                 float width = 200) {
    // The sizes follow the font. At size 38 and width 180 the row is 229.4 wide: the 43.7 icon is
    // centred at 22.8, and the number's box runs from 49.4 to the row's right end.
    GameObject& row = ui::Node(scene, "Price", parent, anchor, {width + fontSize * 1.3f, fontSize * 1.5f}, pos);
    ui::Picture(scene, "IconCoin", row, "coin_gold", {0, 0.5f}, {fontSize * 1.15f, fontSize * 1.15f},
                {fontSize * 0.6f, 0}, ui::kCoin);
    Text& number = ui::Label(scene, "TxtPrice", row, "0", {0, 0.5f}, {width, fontSize * 1.4f},
                             {fontSize * 1.3f + width / 2, 0}, {.size = fontSize, .color = color, .display = true});
    // Left alignment keeps the first digit next to the coin however long the number is.
    number.alignment = TextAnchor::MiddleLeft;
    return number;
}

// A round button with a text glyph (plus, minus).
Button& GlyphButton(Scene& scene, std::string name, GameObject& parent, ui::Face face, std::string_view glyph,
                    Vector2 pos, std::function<void()> action = {}) {
    // The action may stay empty, as for the boosts popup, which receives its plus and minus
    // buttons through fields instead.
    return ui::TextButton(scene, std::move(name), parent, face, glyph, kCentre, {104, 104}, pos, std::move(action), 64);
}

// ---- the ships tab ----

SpaceshipGroup& BuildShips(Scene& scene, GameObject& panel, ShopPage& shop) {
    // `shop` is passed in because one piece of this tab, the pad under the ship, is kept in a
    // field of the shop page and not of the group.
    GameObject& root = ui::Fill(scene, "SpaceshipGroup", panel);
    auto& group = root.AddComponent<SpaceshipGroup>();
    group.Descriptions = {"The trusty fighter every pilot starts with.", "Light wings, a cool blue trail.",
                          "A polished hull that shines in the dark."};

    group.TxtSpaceshipName = &ui::Title(scene, "TxtSpaceshipName", root, "", kTop, {560, 80}, {0, -72}, 56);
    group.TxtDescription = &Body(scene, root, "", {540, 70}, {0, 0}, 26, ui::kCyan);
    // Moves the text from Body's centre anchor to the top, just under the ship's name. The zero
    // position passed to Body is only a placeholder.
    group.TxtDescription->rectTransform()->Place(kTop, {540, 70}, {0, -146});

    // The stage: a glow tinted per ship, the hangar pad, the ship over it.
    GameObject& stage = ui::Node(scene, "Stage", root, kTop, {620, 460}, {0, -390});
    Image& glow = ui::Picture(scene, "Particle", stage, "ring_glow", kCentre, {420, 420}, {0, 10});
    glow.color = {1, 1, 1, 0.55f};
    // The glow swells to 1.08 and back without end. Unscaled time keeps it moving even while the
    // game's time scale is 0.
    Tweens::Scale(glow.transform(), 1.08f, 1.2f).SetEase(Ease::InSine).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
    group.Particle = &glow;
    Image& pad = ui::Picture(scene, "ShipImg", stage, "ui_shop_pedestal", kCentre, {400, 133}, {0, -170});
    shop.ShipImg = &pad.gameObject();
    GameObject& ship = ui::Node(scene, "ImgSpaceshipIcon", stage, kCentre, {340, 340}, {0, 24});
    auto& skeleton = ship.AddComponent<SkeletonGraphic>();
    skeleton.raycastTarget = false;
    group.ImgSpaceshipIcon = &skeleton;

    ui::IconButton(scene, "ButtonPrevious", root, ui::Face::RoundViolet, "back", kTop, 104, {-250, -390},
                   [&group] { group.ButtonPreviousClick(); });
    // Only the button's first child is mirrored below, so the round face keeps its shading. This
    // relies on IconButton making the arrow its first child.
    Button& next = ui::IconButton(scene, "ButtonNext", root, ui::Face::RoundViolet, "back", kTop, 104, {250, -390},
                                  [&group] { group.ButtonNextClick(); });
    // The same arrow, turned to point right.
    next.transform().GetChild(0)->localScale = {-1, 1, 1};

    // One dot for each of the three descriptions above, at x = -44, 0 and 44. They are stored from
    // left to right, so a dot's index matches its place.
    for (int i = 0; i < 3; ++i) {
        Image& dot =
            ui::Picture(scene, "Dot", root, "ui_map_path_dot", kTop, {30, 30}, {(i - 1) * 44.0f, -650}, ui::kCyan);
        group.Dots.push_back(&dot);
    }

    // Owned: Equip / Equipped (the page manager's on and off faces). Not owned: buy with coins.
    Button& select = ui::FaceButton(scene, "ButtonSelect", root, ui::Face::GoldSmall, kBottom, {300, 110}, {0, 110},
                                    [&group] { group.ButtonSelectClick(); });
    group.ButtonSelect = &select;
    group.TxtSelect = &ui::Label(scene, "Label", select.gameObject(), SpaceshipGroup::kEquip, kCentre, {280, 80},
                                 {0, 4}, {.size = 40, .color = ui::kInk, .display = true});
    Button& buy = ui::FaceButton(scene, "ButtonBuyByCoin", root, ui::Face::Gold, kBottom, {420, 116}, {0, 110},
                                 [&group] { group.ButtonCoinBuyClick(); });
    ui::Label(scene, "Label", buy.gameObject(), "BUY", {0, 0.5f}, {120, 80}, {85, 4},
              {.size = 40, .color = ui::kInk, .display = true});
    // The 229.4 wide row centred at 280 spans about 165 to 395 of the 420 wide button, clear of
    // "BUY", whose box ends at 145.
    group.TxtPrice = &CoinAmount(scene, buy.gameObject(), {0, 0.5f}, {280, 4}, 38, ui::kInk, 180);
    group.ButtonBuyByCoin = &buy;
    // The select and buy buttons share one spot above the bottom edge, so they must not show
    // together. The tab starts with the select button.
    buy.gameObject().SetActive(false);
    return group;
}

// ---- the bullets tab ----

BulletItemUI& BuildBulletRow(Scene& scene, GameObject& contain, int kind) {
    // `kind` must be 0 to 2, because it indexes this table without a bounds check.
    static constexpr std::array<const char*, 3> kNames{"BOLT GUN", "NEEDLE GUN", "ORB GUN"};
    // Rows are 200 apart and 170 high, which leaves gaps of 30. Their centres lie at -110, -310
    // and -510, so the last one ends at -595, inside the 640 high container.
    GameObject& row =
        ui::Node(scene, "Bullet" + std::to_string(kind), contain, kTop, {600, 170}, {0, -110 - kind * 200.0f});
    row.AddComponent<Image>(ui::Art("ui_panel_row")).raycastTarget = false;
    auto& item = row.AddComponent<BulletItemUI>();
    item.BulletIndex = kind;
    // The row's face is the upper 112 of 120 units: content sits a little above the middle.
    ui::Picture(scene, "Slot", row, "ui_bullet_slot", {0, 0.5f}, {100, 100}, {64, 6});
    // Kinds count from 0 but the art counts from 1: kind 0 draws "bullet_1".
    Image& bullet = ui::Picture(scene, "Bullet", row, "bullet_" + std::to_string(kind + 1), {0, 0.5f}, {68, 68},
                                {64, 6}, ui::kCyan);
    bullet.preserveAspect = true;
    // Positions are box centres, so x is written as left edge plus half the width: 122 + 150 for a
    // box of 300. All three texts of the row thus start at 122, just past the slot, which ends at
    // 114.
    Text& name = ui::Label(scene, "TxtBulletName", row, kNames[static_cast<std::size_t>(kind)], {0, 0.5f}, {300, 44},
                           {122 + 150, 44}, {.size = 32, .color = Color::white(), .display = true});
    name.alignment = TextAnchor::MiddleLeft;
    // The gun's name above is fixed, so the item gets no pointer to it. TxtName is the level
    // caption, and TxtLevel is the smaller wrapped text below.
    item.TxtName = &ui::Label(scene, "TxtName", row, "LEVEL 1", {0, 0.5f}, {300, 34}, {122 + 150, 6},
                              {.size = 26, .color = ui::kCyan, .display = true});
    item.TxtName->alignment = TextAnchor::MiddleLeft;
    // This box ends at 122 + 330 = 452. The upgrade button starts at 459 in the 600 wide row, so a
    // wider box would run under it.
    item.TxtLevel = &ui::Label(scene, "TxtLevel", row, "", {0, 0.5f}, {330, 60}, {122 + 165, -40}, {.size = 24});
    item.TxtLevel->alignment = TextAnchor::MiddleLeft;
    item.TxtLevel->wrap = true;

    // The button has no action of its own; the item receives it through ButtonUpgrade.
    Button& upgrade =
        ui::FaceButton(scene, "ButtonUpgrade", row, ui::Face::GoldSmall, {1, 0.5f}, {134, 96}, {-74, 6}, {});
    item.ButtonUpgrade = &upgrade;
    ui::Label(scene, "Label", upgrade.gameObject(), "UPGRADE", kTop, {134, 30}, {0, -26},
              {.size = 24, .color = ui::kInk, .display = true});
    // At size 26 and width 76 the coin and number take 109.8 units, which fits the 134 wide
    // button. A wider number box needs a wider button.
    item.TxtPrice = &CoinAmount(scene, upgrade.gameObject(), kCentre, {-2, -12}, 26, ui::kInk, 76);
    return item;
}

BulletGroup& BuildBullets(Scene& scene, GameObject& panel) {
    GameObject& root = ui::Fill(scene, "BulletGroup", panel);
    auto& group = root.AddComponent<BulletGroup>();
    ui::Title(scene, "Title", root, "GUN UPGRADES", kTop, {560, 70}, {0, -70}, 48);
    GameObject& contain = ui::Node(scene, "bulletContain", root, kTop, {620, 640}, {0, -440});
    // The group gets the container and not a list of rows. Each row carries its own BulletIndex,
    // equal to its position among the container's children.
    group.bulletContain = &contain.transform();
    for (int kind = 0; kind < 3; ++kind) BuildBulletRow(scene, contain, kind);
    // Place moves the text to 90 above the panel's bottom edge, so the offset of -130 passed to
    // Body has no lasting effect.
    Body(scene, root, "Every upgrade makes each shot of that gun hit harder. There is no top level!", {540, 90},
         {0, -130}, 26)
        .rectTransform()
        ->Place(kBottom, {540, 90}, {0, 90});
    // Both tabs fill the same panel, so this one starts hidden and the ships tab is the one left
    // showing.
    root.SetActive(false);
    return group;
}

// ---- the shop page ----

ShopPage& BuildShop(Scene& scene, GameObject& canvas) {
    // The page is made with a dim of 0 because it brings its own background picture and a tinted
    // layer over it.
    ShopPage& shop = MakeShopPage<ShopPage>(scene, "ShopPage", canvas, 0);
    GameObject& page = shop.gameObject();
    page.AddComponent<Image>(ui::Art("background_starfield"));
    ui::Fill(scene, "Dim", page).AddComponent<Image>().color = {0.05f, 0.02f, 0.12f, 0.25f};

    ui::IconButton(scene, "ButtonBack", page, ui::Face::RoundViolet, "back", {0, 1}, 110, {96, -92},
                   [&shop] { shop.Close(); });

    // The tabs sit on the panel's top edge; the selected one is gold.
    auto tab = [&](const char* name, const char* label, float x) -> Button& {
        // Both tabs start with the unselected art and without an action, and reach the page
        // through its button fields. Replacing the sprite relies on FaceButton having put an Image
        // on the button itself.
        Button& b = ui::FaceButton(scene, name, page, ui::Face::Violet, kTop, {290, 100}, {x, -222}, {});
        b.gameObject().GetComponent<Image>()->sprite = ui::Art("ui_tab_off");
        ui::Label(scene, "Label", b.gameObject(), label, kCentre, {270, 70}, {0, 2},
                  {.size = 40, .color = Color::white(), .display = true});
        return b;
    };
    // At 290 wide, centres of -146 and 146 leave a gap of 2 units between the tabs.
    shop.ButtonSpaceship = &tab("ButtonSpaceship", "SHIPS", -146);
    shop.ButtonBullet = &tab("ButtonBullet", "GUNS", 146);

    // The offset is the top edge plus half the height: 272 + 440. The tabs are centred at -222 and
    // 100 high, so their lower edge is also at -272 and meets the panel exactly. Move the two
    // together.
    GameObject& panel = ui::Node(scene, "Panel", page, kTop, {660, 880}, {0, -272 - 440});
    panel.AddComponent<Image>(ui::Art("ui_panel_popup")).raycastTarget = true;
    shop.SpaceshipGroup = &BuildShips(scene, panel, shop);
    shop.BulletGroup = &BuildBullets(scene, panel);

    GameObject& bottom = ui::Node(scene, "Duoi", page, kBottom, {720, 130}, {0, 68});
    shop.Duoi = &bottom;
    Button& coins = ui::TextButton(
        scene, "ButtonCoinShop", bottom, ui::Face::Violet, "FREE COINS", kCentre, {400, 104}, {30, 0},
        [] {
            // The home page is looked up at the moment of the touch, since it is not passed to
            // this builder. Without a page manager or a home page the touch does nothing.
            if (PageManager* pm = PageManager::Instance; pm && pm->HomePage) pm->HomePage->OnButtonCoinClick();
        },
        36);
    // Shifts the caption 36 to the right to make room for the icon, which spans 20 to 92 of the
    // button's 400. The lookup depends on TextButton naming its text "Label".
    coins.transform().Find("Label")->gameObject().GetComponent<RectTransform>()->Place(kCentre, {400, 104}, {36, 4});
    ui::Picture(scene, "Icon", coins.gameObject(), "ui_icon_coin_plus", {0, 0.5f}, {72, 72}, {56, 6}, Color::white());
    return shop;
}

// ---- the coin shop and the buy-coin popup ----

CoinShopPage& BuildCoinShop(Scene& scene, GameObject& canvas) {
    CoinShopPage& page = MakeShopPage<CoinShopPage>(scene, "CoinShopPage", canvas, 0.7f);
    GameObject& panel = ui::Panel(scene, "Popup", page.gameObject(), {600, 760}, {0, 0}, "FREE COINS");
    page.Popup = panel.GetComponent<RectTransform>();
    ui::CloseButton(scene, panel, [&page] { page.Close(); });
    ui::Picture(scene, "Coins", panel, "ui_coin_pile", kTop, {300, 234}, {0, -215}, ui::kCoin);
    Body(scene, panel, "Watch a short video and get free coins. As often as you like!", {540, 80}, {0, 5}, 28);
    Text& amount = CoinAmount(scene, panel, kCentre, {-10, -120}, 60, ui::kCoin, 170);
    // The amount is a literal and no field of the page is set to this text, so it must be edited
    // by hand if the reward changes.
    amount.text = "+2000";
    // The icon spans 32 to 112 and the caption's box 120 to 380 of the 420 wide button, so the two
    // do not meet.
    Button& watch = ui::FaceButton(scene, "ButtonWatchVideo", panel, ui::Face::Gold, kBottom, {420, 116}, {0, 100},
                                   [&page] { page.OnFreeCoinClick(); });
    ui::Picture(scene, "Icon", watch.gameObject(), "ui_icon_video", {0, 0.5f}, {80, 80}, {72, 6}, Color::white());
    ui::Label(scene, "Label", watch.gameObject(), "WATCH", kCentre, {260, 80}, {40, 4},
              {.size = 44, .color = ui::kInk, .display = true});
    page.ButtonWatchVideo = watch.gameObject().GetComponent<RectTransform>();
    return page;
}

PopupBuyCoin& BuildBuyCoin(Scene& scene, GameObject& canvas) {
    PopupBuyCoin& popup = MakeShopPage<PopupBuyCoin>(scene, "PopupBuyCoin", canvas, 0.7f);
    GameObject& root = popup.gameObject();

    // The popup has two alternative panels of the same size at the same place, kept in Popup1 and
    // Popup2. Nothing here hides either one, so choosing between them is left to the popup.
    GameObject& video = ui::Panel(scene, "Popup1", root, {640, 460}, {0, 0}, "FREE COINS?", true);
    ui::Picture(scene, "Icon", video, "ui_icon_video", kTop, {110, 110}, {0, -130}, Color::white());
    Body(scene, video, "Out of coins? Watch a video to fill your purse.", {540, 90}, {0, -10}, 30);
    ui::TextButton(
        scene, "ButtonCancel", video, ui::Face::VioletSmall, "NO", kBottom, {240, 104}, {-140, 70},
        [&popup] { popup.ButtonCancelClick(); }, 38);
    ui::TextButton(
        scene, "ButtonYes", video, ui::Face::GoldSmall, "YES", kBottom, {240, 104}, {140, 70},
        [&popup] { popup.ButtonYesClick(); }, 38);
    popup.Popup1 = &video;

    GameObject& plain = ui::Panel(scene, "Popup2", root, {640, 460}, {0, 0}, "NEED COINS", true);
    // The close button and the LATER button take the same cancel path, while the back key calls
    // Close() through MakeShopPage.
    ui::CloseButton(scene, plain, [&popup] { popup.ButtonCancelClick(); });
    ui::Picture(scene, "Coin", plain, "coin_gold", kTop, {100, 100}, {0, -135}, ui::kCoin);
    Body(scene, plain, "You do not have enough coins for that yet. Get free coins in the coin shop!", {540, 100},
         {0, -15}, 30);
    ui::TextButton(
        scene, "ButtonCancel", plain, ui::Face::VioletSmall, "LATER", kBottom, {240, 104}, {-140, 70},
        [&popup] { popup.ButtonCancelClick(); }, 36);
    ui::TextButton(
        scene, "ButtonCoinShop", plain, ui::Face::GoldSmall, "GET COINS", kBottom, {240, 104}, {140, 70},
        [&popup] { popup.ButtonCoinShopClick(); }, 32);
    popup.Popup2 = &plain;
    return popup;
}

// ---- the boosts' quantity popup ----

PopupBuyBoosts& BuildBuyBoosts(Scene& scene, GameObject& canvas) {
    PopupBuyBoosts& popup = MakeShopPage<PopupBuyBoosts>(scene, "PopupBuyBoosts", canvas, 0.7f);
    // Names and descriptions are listed by boost id, in the same order as kBoostPrices and the art
    // table in AttachBoostItems. Id 2, for example, is the rocket at 400 coins. A reordering has
    // to be made in all of them.
    popup.Names = {"GUN UP", "FULL POWER", "ROCKET"};
    popup.Descriptions = {"Each one is a gun level more when the next level starts.",
                          "Five seconds of full fire at the start of the next level. One per level.",
                          "Each one is a rocket ready in the next level."};
    GameObject& panel = ui::Panel(scene, "Panel", popup.gameObject(), {600, 760}, {0, 0}, "BOOSTS");
    ui::CloseButton(scene, panel, [&popup] { popup.OnCancelClick(); });
    popup.ImgRotate =
        &ui::Picture(scene, "Rotate", panel, "ring_glow", kTop, {250, 250}, {0, -200}, Color{1, 0.85f, 0.4f, 1});
    popup.ImgRotate->color = {1, 0.85f, 0.4f, 0.8f};
    // The icon sits at the centre of the glow, 150 inside 250. Its picture is a starting value,
    // like the empty name and description below.
    popup.ImgIcon = &ui::Picture(scene, "Icon", panel, "ui_boost_gun", kTop, {150, 150}, {0, -200});
    popup.TxtName = &ui::Title(scene, "TxtName", panel, "", kTop, {520, 60}, {0, -340}, 44);
    popup.TxtDescription = &Body(scene, panel, "", {520, 80}, {0, 0}, 26);
    popup.TxtDescription->rectTransform()->Place(kTop, {520, 80}, {0, -410});

    // How many: minus, the number in a dark box, plus.
    GameObject& box = ui::Node(scene, "Number", panel, kTop, {150, 96}, {0, -520});
    box.AddComponent<Image>().color = {0.06f, 0.03f, 0.14f, 0.7f};
    box.GetComponent<Image>()->raycastTarget = false;
    popup.TxtNumber = &ui::Label(scene, "TxtNumber", box, "0", kCentre, {150, 90}, {0, 0},
                                 {.size = 56, .color = Color::white(), .display = true});
    // The row has the same centre as the number's box. The buttons begin 118 from the middle and
    // the box ends at 75, leaving 43 free on each side.
    GameObject& row = ui::Node(scene, "Quantity", panel, kTop, {520, 110}, {0, -520});
    // U+2212 is the real minus sign and not the keyboard hyphen, so the font must contain it.
    popup.ButtonMinus = &GlyphButton(scene, "ButtonMinus", row, ui::Face::RoundViolet, "\u2212", {-170, 0});
    popup.ButtonPlus = &GlyphButton(scene, "ButtonPlus", row, ui::Face::RoundGold, "+", {170, 0});
    popup.TxtCoinValue = &CoinAmount(scene, panel, kTop, {0, -608}, 40, ui::kCoin, 110);

    // Cancel and buy are made without actions and handed over as fields, unlike the close button
    // above, which is connected directly.
    popup.ButtonCancel = &ui::TextButton(scene, "ButtonCancel", panel, ui::Face::VioletSmall, "CANCEL", kBottom,
                                         {240, 104}, {-140, 70}, {}, 34);
    popup.ButtonOk =
        &ui::TextButton(scene, "ButtonOk", panel, ui::Face::GoldSmall, "BUY", kBottom, {240, 104}, {140, 70}, {}, 40);
    return popup;
}
}  // namespace

ShopPages BuildShopPages(Scene& scene, GameObject& canvas, ContentErrors& errors) {
    // The check comes first but stops nothing: the four pages are built even when art is missing.
    CheckArt(errors, {"ui_boost_gun", "ui_coin_pile", "ui_shop_pedestal", "ui_tab_on", "ui_tab_off", "ring_glow"});
    ShopPages pages;
    pages.shop = &BuildShop(scene, canvas);
    pages.coinShop = &BuildCoinShop(scene, canvas);
    pages.buyCoin = &BuildBuyCoin(scene, canvas);
    pages.buyBoosts = &BuildBuyBoosts(scene, canvas);
    return pages;
}

// Call this once per start page: a second call would add another BoostItem, tag, badge and click
// listener to every slot.
void AttachBoostItems(Scene& scene, StartArcadePage& start) {
    static constexpr std::array<const char*, 3> kArt{"ui_boost_gun", "ui_boost_power", "ui_boost_rocket"};
    Transform* boosts = start.transform().Find("Popup/Boosts");
    // Without the boosts node nothing is added, and the page is not awakened from here either.
    if (!boosts) return;
    for (int id = 0; id < 3; ++id) {
        // Slots are named from 1 and ids start at 0, so id 2 belongs to "Boost3". A missing slot
        // is passed over and the others are still set up.
        Transform* slot = boosts->Find("Boost" + std::to_string(id + 1));
        if (!slot) continue;
        GameObject& o = slot->gameObject();
        auto& item = o.AddComponent<BoostItem>();
        item.BoostId = id;
        item.Price = kBoostPrices[id];
        item.Btn = o.GetComponent<Button>();
        item.Group = &o.AddComponent<CanvasGroup>();
        if (Transform* icon = slot->Find("Icon")) {
            item.Icon = icon->gameObject().GetComponent<Image>();
            if (item.Icon) item.Icon->sprite = ui::Art(kArt[static_cast<std::size_t>(id)]);
            if (auto* rect = icon->gameObject().GetComponent<RectTransform>()) rect->Place(kCentre, {80, 80}, {0, 12});
        }
        // The price tag over the slot's lower edge and the count badge at its corner.
        GameObject& tag = ui::Node(scene, "BgPrice", o, kBottom, {124, 36}, {0, 0});
        tag.AddComponent<Image>(ui::Art("ui_coin_bar")).raycastTarget = false;
        ui::Picture(scene, "IconCoin", tag, "coin_gold", {0, 0.5f}, {28, 28}, {17, 0}, ui::kCoin);
        // The box starts at 36 and is 84 wide, hence 36 + 42. The coin before it ends at 31, and
        // the box ends at 120 of the tag's 124.
        ui::Label(scene, "TxtPrice", tag, "", {0, 0.5f}, {84, 32}, {36 + 42, 0},
                  {.size = 24, .color = ui::kCoin, .display = true});
        GameObject& badge = ui::Node(scene, "NumBadge", o, {1, 1}, {56, 56}, {-8, -8});
        badge.AddComponent<Image>(ui::Art("ui_badge")).raycastTarget = false;
        item.Num = &ui::Label(scene, "Num", badge, "x0", kCentre, {56, 40}, {0, 1},
                              {.size = 24, .color = Color::white(), .display = true});
        item.NumBadge = &badge;
        // Runs after the price is set and the tag's empty TxtPrice label exists. The item has been
        // given no pointer to that label.
        item.InitPrice();
        // `item` refers to the component and not to a loop variable's copy, so the listener can
        // use it after the loop ends. A slot without a Button gets no listener.
        if (item.Btn) item.Btn->onClick.AddListener([&item] { item.OnClick(); });
    }
    // Waking waits until every slot is complete, so the new items have their fields filled in.
    scene.Awaken(start.gameObject());
}
