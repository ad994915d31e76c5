/*
 * Builds two menu pages, the winding level map and the level-start popup, out of plain scene
 * nodes, and fills in the pointers their page components need. BuildArcadeMapPages runs both
 * builders, switches each page off, awakens it and then hands the pair to the page manager if
 * there is one. Nodes, dotted path, marker and content height all derive from
 * ArcadeMapNodePosition, so a geometry change there or in the constants moves them together. Art
 * and boss flags are looked up during the build, and a missing file leads to a placeholder or a
 * normal level instead of stopping it.
 */
#include "scene/FrontMap.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "frontend/ArcadeMapAnimation.hpp"
#include "frontend/ArcadeMapBackgroundScroll.hpp"
#include "frontend/ArcadeMapPage.hpp"
#include "frontend/BackButtonController.hpp"
#include "frontend/BulletItem.hpp"
#include "frontend/LevelItemUI.hpp"
#include "frontend/LevelPos.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/StartArcadePage.hpp"
#include "frontend/TextShadow.hpp"
#include "level/LevelFile.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "scene/UiKit.hpp"

namespace {
using ui::kInk;                                         // outlines and text shadows
constexpr Color kCyan = Color::FromRGBA(0x5ff4ffff);    // accents
constexpr Color kGold = Color::FromRGBA(0xffd84aff);    // open-level placeholder
constexpr Color kGrey = Color::FromRGBA(0x6d6788ff);    // closed-level placeholder
constexpr Color kPanel = Color::FromRGBA(0x2a2040eb);   // panel placeholder
constexpr Color kViolet = Color::FromRGBA(0x6a4fc4ff);  // secondary-button placeholder

// The map's geometry on the 720 x 1280 canvas.
constexpr float kFirstNodeY = 230;
// Vertical distance between neighbouring nodes. It exceeds kBossNodeSize by 21 units, so two nodes
// in a row cannot overlap even if both are bosses.
constexpr float kNodeStep = 205;
// Largest sideways swing from the middle. A boss node at full swing reaches 200 + 92 = 292, inside
// the canvas half-width of 360.
constexpr float kWindX = 200;
constexpr float kNodeSize = 150;
constexpr float kBossNodeSize = 184;
constexpr float kMarkerGap = 300;  // from level 30 up to the under-development marker
// Space above the marker's centre. The sign's offset from the top of the content works out to
// exactly this value.
constexpr float kTopMargin = 240;
// Least distance between dots, measured along the sampled curve and not as a difference in height.
constexpr float kDotStep = 34;
constexpr float kBackdropHeight = 2560;

// The art of content/art by name; missing art is reported and gives nullptr,
// so the widget draws its flat placeholder colour instead.
class Art {
public:
    explicit Art(ContentErrors& errors) : errors_(errors) {}
    // Every call loads the file again and reports a failure again, so art used several times is
    // fetched once into a shared pointer and passed around, as with the bullet slots.
    std::shared_ptr<Sprite> operator()(const std::string& name) {
        const std::string path = "content/art/" + name + ".svg";
        std::shared_ptr<Sprite> s = Sprite::Load(path);
        if (s && s->valid()) return s;
        errors_.Add(path + ": missing or unreadable; a flat placeholder is drawn");
        return nullptr;
    }

private:
    // Held by reference, so the error list has to outlive this object; BuildArcadeMapPages keeps
    // its Art as a local for that one build.
    ContentErrors& errors_;
};

using ui::Node;

// The placeholder colour is applied only when the sprite is null; with real art the image keeps
// its default tint. A caller may pass a clear colour to make a missing picture invisible, as the
// spin ring does.
Image& Picture(GameObject& o, std::shared_ptr<Sprite> sprite, Color placeholder) {
    auto& img = o.AddComponent<Image>(sprite);
    if (!sprite) img.color = placeholder;
    return img;
}

// A label in the middle of its rect, over a dark drop shadow that follows its text, so it
// reads over any art. Returns the label's own text.
Text& Label(Scene& scene, const char* name, GameObject& parent, const std::string& text, float fontSize, Vector2 anchor,
            Vector2 size, Vector2 pos = {}, Color color = Color::white(), bool shadow = true) {
    // With a shadow, this named node only holds two children, "Shadow" and "Text", and the
    // returned text sits on the second. Without one, the text is on this node itself. Code that
    // goes from the returned text to its object must allow for both.
    GameObject& holder = Node(scene, name, parent, anchor, size, pos);
    auto make = [&](GameObject& o, Color c) -> Text& {
        Text& t = o.AddComponent<Text>(text);
        t.fontSize = fontSize;
        t.alignment = TextAnchor::MiddleCenter;
        t.color = c;
        return t;
    };
    if (!shadow) return make(holder, color);
    // Created before the front text and placed 4 units lower, so that the dark copy lies
    // underneath.
    GameObject& back = Node(scene, "Shadow", holder, {0.5f, 0.5f}, size, {0, -4});
    Text& behind = make(back, kInk);
    Text& front = make(Node(scene, "Text", holder, {0.5f, 0.5f}, size), color);
    // Links the copy to the front text, so callers change only the text they got back and never
    // need to know the shadow exists.
    back.AddComponent<TextShadow>().Source = &front;
    (void)behind;
    return front;
}

// Gives an existing node the press behaviour shared by the buttons of both pages: it shrinks to
// 95% while pressed and runs the action on a click. The node's picture is added separately.
Button& MakeButton(GameObject& o, std::function<void()> action) {
    auto& b = o.AddComponent<Button>();
    b.transition = ButtonTransition::Scale;
    b.pressedScale = 0.95f;
    b.onClick.AddListener(std::move(action));
    return b;
}

// Which levels' files name a boss. A level without a file is a normal level.
std::vector<bool> BossLevels() {
    // Indexed from 0 while files and labels count from 1: "Maps/Map7" sets boss[6].
    std::vector<bool> boss(ArcadeMapPage::kLevelCount, false);
    std::vector<int> missing;
    for (int n = 1; n <= ArcadeMapPage::kLevelCount; ++n) {
        const std::string path = "Maps/Map" + std::to_string(n);
        // Checked before loading so that absent files are gathered into one log line. A file that
        // resolves but fails to load is not listed and simply stays a normal level.
        if (Resources::Resolve(path).empty()) {
            missing.push_back(n);
            continue;
        }
        if (std::optional<std::string> text = Resources::LoadText(path)) {
            boss[n - 1] = LevelFile::Parse(*text).bossGiven();
        }
    }
    if (!missing.empty()) {
        // Example: missing levels 4, 5, 6 and 9 give "4-6, 9". For i = 0, j runs on to the entry
        // for 6, and the next round starts at the entry for 9.
        std::string list;
        for (std::size_t i = 0; i < missing.size(); ++i) {
            // Runs of levels are written first-last.
            std::size_t j = i;
            while (j + 1 < missing.size() && missing[j + 1] == missing[j] + 1) ++j;
            if (!list.empty()) list += ", ";
            list += std::to_string(missing[i]);
            if (j > i) list += "-" + std::to_string(missing[j]);
            // Jumps to the run's last entry; the loop's own increment then steps past it.
            i = j;
        }
        Debug::Log("Arcade map: no level file for level {} yet; shown as normal levels", list);
    }
    return boss;
}

// A point of the Catmull-Rom curve through p1 and p2 (p0, p3 their neighbours).
Vector2 CatmullRom(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    // At t = 0 the formula gives exactly p1 and at t = 1 exactly p2, so consecutive segments join
    // at the nodes and the path passes through every one.
    const float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

// The path line: glowing dots every kDotStep units along a smooth curve through the nodes.
void BuildPathLine(Scene& scene, GameObject& line, const std::vector<Vector2>& points,
                   const std::shared_ptr<Sprite>& dot) {
    // The points list must not be empty. Distance is counted from the first node, so no dot lies
    // on that node itself.
    Vector2 last = points.front();
    // Distance since the last dot. It lives outside the segment loop, so the spacing runs on
    // across a node instead of restarting there.
    float carried = 0;
    int made = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 p0 = points[i == 0 ? 0 : i - 1], p1 = points[i], p2 = points[i + 1];
        // The ends have no outer neighbour, so the end point stands in for it: the first segment
        // uses points[0] twice, the last one its final point twice.
        const Vector2 p3 = points[i + 2 < points.size() ? i + 2 : i + 1];
        // Forty samples per segment keep the steps short. The first two nodes are about 264 units
        // apart, so a step there is roughly 7 units, and that bounds how far a dot can overshoot
        // kDotStep.
        for (int s = 1; s <= 40; ++s) {
            const Vector2 p = CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / 40);
            carried += std::hypot(p.x - last.x, p.y - last.y);
            last = p;
            if (carried < kDotStep) continue;
            // The overshoot is dropped, not carried over: a dot placed at 36 units starts the next
            // count at 0, not at 2.
            carried = 0;
            GameObject& d = Node(scene, "Dot", line, {0.5f, 0}, {24, 24}, p);
            // Opacity alternates between 0.95 and 0.6. It is set after Picture, so it applies to
            // the art and to the placeholder alike.
            Picture(d, dot, kCyan).color.a = (made++ % 2 == 0) ? 0.95f : 0.6f;
        }
    }
}

// A field of soft stars in front of the backdrop, tall enough for twice the backdrop's travel.
void BuildStarLayer(Scene& scene, GameObject& layer, float height) {
    std::uint32_t seed = 0x5eed1234u;  // its own numbers: the game's random sequence stays untouched
    // Returns a value from 0 up to but not including 1. The unsigned arithmetic wraps by
    // definition, and the top 24 bits fit a float exactly, so the result never rounds up to 1. The
    // fixed seed gives the same star field on every build.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const std::shared_ptr<Sprite> soft = Sprite::SoftCircle();
    // One star per 40 units of height, so the 3840-unit layer gets 96.
    const int count = static_cast<int>(height / 40);
    for (int i = 0; i < count; ++i) {
        const float size = 6 + next() * 12;
        // The braces evaluate the two calls from left to right, x first. Adding, removing or
        // reordering a call to next() anywhere in this loop changes every star after it. The
        // negative y counts down from the layer's top edge.
        GameObject& star = Node(scene, "Star", layer, {0, 1}, {size, size}, {next() * 720, -next() * height});
        Image& img = star.AddComponent<Image>(soft);
        img.color = Color::Lerp(Color::white(), kCyan, next());
        img.color.a = 0.35f + next() * 0.5f;
        // Stars are decoration and must not catch presses meant for the map.
        img.raycastTarget = false;
    }
}

// Creates the page's components first, since the widgets made later store pointers to them or call
// them.
ArcadeMapPage& BuildMap(Scene& scene, GameObject& canvas, Art& art) {
    GameObject& root = ui::Fill(scene, "ArcadeMapPage", canvas);
    auto& group = root.AddComponent<CanvasGroup>();
    auto& back = root.AddComponent<BackButtonEvent>();
    auto& page = root.AddComponent<ArcadeMapPage>();
    page.CanvasGroup = &group;
    page.Back = &back;
    // The lambda captures the component that the local reference names, so it stays usable after
    // this function returns, for as long as the component exists.
    back.BackEvent = [&page] { page.OnButtonBackClick(); };

    // The backdrop hangs from the top; the parallax moves it down as the map scrolls up.
    const float height = ArcadeMapContentHeight();
    GameObject& backdrop = scene.CreateObject("Background", &root);
    auto& backRect = backdrop.AddComponent<RectTransform>();
    // Anchored along the whole top edge with a width delta of 0, so the backdrop spans the page's
    // width while its height stays fixed.
    backRect.anchorMin = {0, 1};
    backRect.anchorMax = {1, 1};
    backRect.pivot = {0.5f, 1};
    backRect.sizeDelta = {0, kBackdropHeight};
    Picture(backdrop, art("ui_map_background"), Color::FromRGBA(0x1c1436ff)).raycastTarget = false;
    GameObject& stars = Node(scene, "Particles", root, {0.5f, 1}, {720, 3 * 1280}, {});
    // With a top-centre pivot the layer hangs down from the page's top edge, which is where
    // BuildStarLayer measures from.
    stars.GetComponent<RectTransform>()->pivot = {0.5f, 1};
    BuildStarLayer(scene, stars, 3 * 1280);

    // The scroll view: drags anywhere on the map scroll it.
    GameObject& view = ui::Fill(scene, "ScrollView", root);
    view.AddComponent<RectMask>();
    // Invisible but still a raycast target, so a press between the nodes lands on the view and can
    // start a drag.
    view.AddComponent<Image>().color = Color::clear();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.movementType = ScrollRect::MovementType::Elastic;
    GameObject& content = scene.CreateObject("Contain", &view);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.anchorMin = contentRect.anchorMax = {0.5f, 1};
    contentRect.pivot = {0.5f, 1};
    // Nodes are placed from the bottom centre of this rect, so its height must come from
    // ArcadeMapContentHeight for the top margin to come out right.
    contentRect.sizeDelta = {720, height};
    scroll.content = &contentRect;
    page.ScrollRect = &scroll;
    page.Contain = &contentRect;

    auto& parallax = root.AddComponent<ArcadeMapBackgroundScroll>();
    parallax.Rect = &backRect;
    parallax.ParticlePosScroll = stars.GetComponent<RectTransform>();
    parallax.ScrollRect = &scroll;

    // The decorations are built beside the content; the page moves them in behind the nodes when it starts.
    std::vector<Vector2> points;
    // The list holds one entry per level, in order, and the node loop below reuses it. The extra
    // point added after it serves only the path line.
    for (int k = 0; k < ArcadeMapPage::kLevelCount; ++k) points.push_back(ArcadeMapNodePosition(k));
    const Vector2 marker = {0, points.back().y + kMarkerGap};
    // Ends the path 90 units short of the marker's centre. With thirty levels the last node is at
    // 6175, the marker at 6475 and the path's end at 6385.
    points.push_back({marker.x, marker.y - 90});
    GameObject& line = scene.CreateObject("Line", &root);
    auto& lineRect = line.AddComponent<RectTransform>();
    lineRect.anchorMin = lineRect.anchorMax = {0.5f, 1};
    lineRect.pivot = {0.5f, 1};
    // Same anchors, pivot and size as the content, so dots given in content coordinates meet the
    // nodes once the line is moved there.
    lineRect.sizeDelta = {720, height};
    BuildPathLine(scene, line, points, art("ui_map_path_dot"));
    page.Line = &line;
    GameObject& sign = scene.CreateObject("UnderDeverlop", &root);
    // Turns a height measured from the bottom into an offset from the top: 6715 - 6475 = 240 units
    // below the top edge.
    sign.AddComponent<RectTransform>().Place({0.5f, 1}, {720, 300}, {0, -(height - marker.y)});
    Picture(Node(scene, "Sign", sign, {0.5f, 0.5f}, {360, 180}, {0, 20}), art("ui_under_development"), kGrey)
        .raycastTarget = false;
    Label(scene, "Text", sign, "MORE LEVELS SOON", 34, {0.5f, 0.5f}, {600, 60}, {0, -100}, kCyan);
    page.UnderDeverlop = &sign;

    page.SpriteNormalOn = art("ui_level_open");
    page.SpriteNormalOff = art("ui_level_closed");
    page.SpriteBossOn = art("ui_level_boss_open");
    page.SpriteBossOff = art("ui_level_boss_closed");
    const std::vector<bool> boss = BossLevels();
    for (int k = 0; k < ArcadeMapPage::kLevelCount; ++k) {
        const float size = boss[k] ? kBossNodeSize : kNodeSize;
        const std::string name = "Level" + std::to_string(k + 1);
        GameObject& node = Node(scene, name, content, {0.5f, 0}, {size, size}, points[k]);
        node.AddComponent<LevelPos>();
        auto& item = node.AddComponent<LevelItemUI>();
        item.Rect = node.GetComponent<RectTransform>();
        // Gets no sprite here; the open and closed art is kept on the page, which the item reaches
        // through Map.
        item.Img = &node.AddComponent<Image>();
        item.Img->preserveAspect = true;
        item.Level = k + 1;
        item.IsBoss = boss[k];
        item.Map = &page;
        // The number sits on the node's face, which is drawn a little above its centre.
        const Vector2 numberAt = boss[k] ? Vector2{0, -size * 0.5f - 18} : Vector2{0, size * 0.03f};
        item.TxtLevel = &Label(scene, "TxtLevel", node, std::to_string(k + 1), boss[k] ? 40 : 52, {0.5f, 0.5f},
                               {size, 64}, numberAt);
        // Items stay in level order: Items[k] is level k + 1.
        page.Items.push_back(&item);
    }

    // The marker on the selected node.
    GameObject& effect = Node(scene, "Effect", page.Items.front()->gameObject(), {0.5f, 0.5f}, {210, 210});
    Picture(effect, art("ui_level_selected"), Color{0.37f, 0.96f, 1, 0.4f}).raycastTarget = false;
    page.Effect = effect.GetComponent<RectTransform>();

    // Back to the home page, top left; the coin bar of the menus takes the top right.
    GameObject& home = Node(scene, "ButtonHome", root, {0, 1}, {120, 120}, {100, -100});
    Picture(home, art("ui_button_round_violet"), kViolet);
    // Runs the same handler as the back key, so both ways out of the map behave alike.
    MakeButton(home, [&page] { page.OnButtonBackClick(); });
    Picture(Node(scene, "Icon", home, {0.5f, 0.5f}, {84, 84}, {0, 3}), art("ui_icon_home"), Color::white())
        .raycastTarget = false;
    auto& animation = root.AddComponent<ArcadeMapAnimation>();
    animation.Home = home.GetComponent<RectTransform>();
    return page;
}

BulletItem& BuildBullet(Scene& scene, GameObject& row, StartArcadePage& start, int kind, Art& art,
                        const std::shared_ptr<Sprite>& slot, const std::shared_ptr<Sprite>& slotOn,
                        const std::shared_ptr<Sprite>& spin, const std::shared_ptr<Sprite>& lock) {
    const std::string name = "Bullet" + std::to_string(kind);
    // Kinds 0, 1 and 2 land at x = -180, 0 and 180, leaving 20 units between the 160-unit slots.
    GameObject& o = Node(scene, name, row, {0.5f, 0.5f}, {160, 160}, {(kind - 1) * 180.0f, 0});
    o.AddComponent<CanvasGroup>();
    auto& item = o.AddComponent<BulletItem>();
    item.BulletType = kind;
    item.Frame = &Picture(o, slot, kPanel);
    item.SpriteNormal = slot;
    item.SpriteSelected = slotOn;
    GameObject& ring = Node(scene, "Spin", o, {0.5f, 0.5f}, {150, 150});
    Picture(ring, spin, Color::clear()).raycastTarget = false;
    // Ring and padlock both start hidden; the item keeps pointers to them so they can be switched
    // later.
    ring.SetActive(false);
    item.RotateTrans = &ring.transform();
    // Kinds count from 0 but the art files from 1, so kind 0 shows "bullet_1".
    Picture(Node(scene, "Bullet", o, {0.5f, 0.5f}, {96, 96}), art("bullet_" + std::to_string(kind + 1)), kCyan)
        .preserveAspect = true;
    GameObject& padlock = Node(scene, "Lock", o, {0.5f, 0.5f}, {72, 72}, {46, -46});
    // Lets a press on the padlock fall through to the slot's button beneath it.
    Picture(padlock, lock, kGrey).raycastTarget = false;
    padlock.SetActive(false);
    item.LockIcon = &padlock;
    item.ButtonSelf = &MakeButton(o, [&start, &item] { start.OnBulletClick(item); });
    return item;
}

StartArcadePage& BuildStartPopup(Scene& scene, GameObject& canvas, Art& art) {
    GameObject& root = ui::Fill(scene, "StartArcadePage", canvas);
    auto& group = root.AddComponent<CanvasGroup>();
    auto& back = root.AddComponent<BackButtonEvent>();
    auto& start = root.AddComponent<StartArcadePage>();
    start.CanvasGroup = &group;
    start.Back = &back;
    back.BackEvent = [&start] { start.Close(); };
    // A dim layer over the map; it also keeps presses from reaching the map behind.
    ui::Fill(scene, "Dim", root).AddComponent<Image>().color = Color{0.05f, 0.02f, 0.12f, 0.62f};

    GameObject& panel = Node(scene, "Popup", root, {0.5f, 0.5f}, {600, 760}, {0, -10});
    Picture(panel, art("ui_panel_popup"), kPanel);
    start.Popup = panel.GetComponent<RectTransform>();

    const std::shared_ptr<Sprite> ribbon = art("ui_ribbon");
    GameObject& arcade = Node(scene, "PopupLevel", panel, {0.5f, 1}, {440, 102}, {0, -8});
    Picture(arcade, ribbon, kGold).raycastTarget = false;
    start.TxtLevel = &Label(scene, "TxtLevel", arcade, "LEVEL 1", 50, {0.5f, 0.5f}, {360, 70}, {0, 8});
    // Occupies the same place as the level header, so it is switched off below and the popup opens
    // with one header only. The page holds pointers to both.
    GameObject& endless = Node(scene, "PopupScore", panel, {0.5f, 1}, {440, 102}, {0, -8});
    Picture(endless, ribbon, kGold).raycastTarget = false;
    Label(scene, "Title", endless, "ENDLESS", 50, {0.5f, 0.5f}, {360, 70}, {0, 8});
    start.TxtHighScore = &Label(scene, "TxtHighScore", endless, "HI-SCORE: 0", 34, {0.5f, 0.5f}, {520, 50}, {0, -92},
                                Color::FromRGBA(0xffe70dff));
    endless.SetActive(false);
    start.PopupLevel = &arcade;
    start.PopupScore = &endless;

    GameObject& exit = Node(scene, "ButtonExit", panel, {1, 1}, {88, 88}, {-30, -30});
    Picture(exit, art("ui_close"), Color::FromRGBA(0xff3f55ff));
    start.ButtonExit = &MakeButton(exit, [&start] { start.Close(); });
    // Shares the corner with the exit button and starts hidden for that reason. Both close the
    // popup.
    GameObject& home = Node(scene, "ButtonHome", panel, {1, 1}, {96, 96}, {-30, -30});
    Picture(home, art("ui_button_round_violet"), kViolet);
    Picture(Node(scene, "Icon", home, {0.5f, 0.5f}, {68, 68}, {0, 3}), art("ui_icon_home"), Color::white())
        .raycastTarget = false;
    start.ButtonHome = &MakeButton(home, [&start] { start.Close(); });
    home.SetActive(false);

    Label(scene, "TxtBullets", panel, "CHOOSE YOUR GUN", 32, {0.5f, 1}, {540, 50}, {0, -170}, kCyan);
    GameObject& bullets = Node(scene, "Bullets", panel, {0.5f, 1}, {540, 170}, {0, -290});
    const std::shared_ptr<Sprite> slot = art("ui_bullet_slot"), slotOn = art("ui_bullet_slot_selected");
    const std::shared_ptr<Sprite> spin = art("ui_bullet_spin"), lock = art("ui_icon_lock");
    for (int kind = 0; kind < 3; ++kind) {
        // Bullets are added in kind order, so an index into the list equals the item's BulletType.
        start.Bullets.push_back(&BuildBullet(scene, bullets, start, kind, art, slot, slotOn, spin, lock));
    }

    Label(scene, "TxtBoosts", panel, "BOOSTS", 32, {0.5f, 1}, {540, 50}, {0, -420}, kCyan);
    GameObject& boosts = Node(scene, "Boosts", panel, {0.5f, 1}, {540, 150}, {0, -530});
    const std::shared_ptr<Sprite> boostSlot = art("ui_boost_slot");
    const char* kBoostArt[] = {"ui_boost_rocket", "ui_boost_shield", "ui_boost_power"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Boost" + std::to_string(i + 1);
        GameObject& b = Node(scene, name, boosts, {0.5f, 0.5f}, {132, 132}, {(i - 1) * 170.0f, 0});
        Picture(b, boostSlot, kPanel);
        // The three slots call the same handler with no argument, so it is not told which one was
        // pressed.
        MakeButton(b, [&start] { start.OnBoostClick(); });
        Picture(Node(scene, "Icon", b, {0.5f, 0.5f}, {88, 88}, {0, 4}), art(kBoostArt[i]), kCyan).raycastTarget = false;
    }

    GameObject& go = Node(scene, "ButtonStart", panel, {0.5f, 0}, {380, 106}, {0, 92});
    Picture(go, art("ui_button_gold"), kGold);
    MakeButton(go, [&start] { start.OnButtonStartClick(); });
    // Dark text on the gold button, so the shadow is turned off.
    Label(scene, "Label", go, "START", 46, {0.5f, 0.5f}, {360, 70}, {0, 4}, kInk, false);
    return start;
}
}  // namespace

Vector2 ArcadeMapNodePosition(int k) {
    // One full swing takes 6.4 nodes. Node 0 is at (0, 230), node 1 at (166, 435), node 2 at (185,
    // 640) and node 3 at (39, 845). Rounding keeps x on whole units.
    const float x = kWindX * std::sin(static_cast<float>(k) * std::numbers::pi_v<float> / 3.2f);
    return {std::round(x), kFirstNodeY + static_cast<float>(k) * kNodeStep};
}

float ArcadeMapContentHeight() {
    // With thirty levels: 6175 + 300 + 240 = 6715.
    return ArcadeMapNodePosition(ArcadeMapPage::kLevelCount - 1).y + kMarkerGap + kTopMargin;
}

ArcadeMapPages BuildArcadeMapPages(Scene& scene, GameObject& canvas, ContentErrors& errors) {
    Art art(errors);
    ArcadeMapPages pages;
    pages.map = &BuildMap(scene, canvas, art);
    pages.start = &BuildStartPopup(scene, canvas, art);
    // The casts give the list a single element type, which the loop needs in order to handle both
    // pages.
    for (PageBase* page : {static_cast<PageBase*>(pages.map), static_cast<PageBase*>(pages.start)}) {
        // Switched off before Awaken, so a page is awakened while inactive. By then its builder
        // has filled in all the pointers it sets.
        page->gameObject().SetActive(false);
        scene.Awaken(page->gameObject());
    }
    // Without a page manager the pages are still built and returned, and connecting them is left
    // to the caller.
    if (PageManager* pm = PageManager::Instance) {
        pm->ArcadeMapPage = pages.map;
        pm->StartArcadePage = pages.start;
    }
    return pages;
}
