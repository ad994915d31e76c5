/*
 * Builds widgets in layers: Node and Fill create an object with a rect transform, and the other
 * builders put images, texts, buttons and child widgets on it. Art goes through SetArt, which
 * falls back to a flat colour when no usable sprite is found. Positions are offsets from an anchor
 * to the widget's centre, with y growing upwards. Callers get references or pointers to what was
 * built and may adjust it; the only state kept here is the font file name that DisplayFont looks
 * up once.
 */
#include "scene/UiKit.hpp"

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace ui {

const std::string& DisplayFont() {
    // The lambda runs on the first call only, so the font search and its warning happen once per
    // process, and a font installed later is not noticed until a restart.
    static const std::string file = [] {
        std::string found = Font::FindFile("Comfortaa:bold");
        // Fontconfig answers a missing family with its nearest match, so a result alone proves
        // nothing and the file name is checked. The first letter is left out to accept both
        // "Comfortaa" and "comfortaa".
        if (found.find("omfortaa") != std::string::npos) return found;
        Debug::LogWarning("The display font Comfortaa Bold is not installed (fonts-comfortaa); using the default font");
        return std::string();
    }();
    return file;
}

// Art("coin_gold") loads content/art/coin_gold.svg.
std::shared_ptr<Sprite> Art(std::string_view name) { return Sprite::Load("content/art/" + std::string(name) + ".svg"); }

GameObject& Node(Scene& scene, std::string name, GameObject& parent, Vector2 anchor, Vector2 size, Vector2 pos) {
    GameObject& o = scene.CreateObject(std::move(name), &parent);
    o.AddComponent<RectTransform>().Place(anchor, size, pos);
    return o;
}

GameObject& Fill(Scene& scene, std::string name, GameObject& parent) {
    GameObject& o = scene.CreateObject(std::move(name), &parent);
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

namespace {
// The placeholder colour is applied only when the art fails; with a good sprite the image keeps
// the colour it already had.
void SetArt(Image& image, std::string_view art, Color placeholder) {
    std::shared_ptr<Sprite> sprite = Art(art);
    if (sprite && sprite->valid()) {
        image.sprite = std::move(sprite);
    } else {
        // Sprite::Load has named the file; a flat patch keeps the layout readable.
        image.sprite = nullptr;
        image.color = placeholder;
    }
}

const char* FaceArt(Face face) {
    switch (face) {
        case Face::Gold:
            return "ui_button_gold";
        case Face::GoldSmall:
            return "ui_button_gold_small";
        case Face::Violet:
            return "ui_button_violet";
        case Face::VioletSmall:
            return "ui_button_violet_small";
        case Face::RoundGold:
            return "ui_button_round_gold";
        case Face::RoundViolet:
            return "ui_button_round_violet";
        case Face::BigArcade:
            return "ui_button_big_arcade";
        case Face::BigEndless:
            return "ui_button_big_endless";
        case Face::Close:
            return "ui_close";
    }
    // Reached only for a value outside the enumerators. The switch has no default case, so
    // compilers can warn when a new face lacks its art.
    return "ui_button_gold";
}

// Decides both the label colour in TextButton and the placeholder colour in FaceButton, so a
// missing face still contrasts with its label.
bool DarkLabel(Face face) { return face == Face::Gold || face == Face::GoldSmall || face == Face::RoundGold; }
}  // namespace

Image& Picture(Scene& scene, std::string name, GameObject& parent, std::string_view art, Vector2 anchor, Vector2 size,
               Vector2 pos, Color placeholder) {
    Image& image = Node(scene, std::move(name), parent, anchor, size, pos).AddComponent<Image>();
    // Pictures take no pointer hits, so an icon laid over a button leaves the click to the button.
    image.raycastTarget = false;
    SetArt(image, art, placeholder);
    return image;
}

Text& Label(Scene& scene, std::string name, GameObject& parent, std::string_view text, Vector2 anchor, Vector2 size,
            Vector2 pos, LabelStyle style) {
    GameObject* holder = &parent;
    Vector2 at = pos;
    // With a shadow the returned Text is the child "Text", not the node called `name`. Changing
    // its string or position later leaves the shadow as it was, so changing texts should be built
    // without one.
    if (style.shadow) {
        // The shadow is drawn first: the label is a node with the shadow and the text as children.
        holder = &Node(scene, name, parent, anchor, size, pos);
        // The holder has taken over the caller's anchor and offset. Both children are centred in
        // it at the same size, which leaves the shadow exactly 4 units below the text.
        anchor = {0.5f, 0.5f};
        at = {};
        Text& shade = Node(scene, "Shadow", *holder, anchor, size, {0, -4}).AddComponent<Text>(std::string(text));
        shade.fontSize = style.size;
        shade.alignment = TextAnchor::MiddleCenter;
        shade.color = kInk;
        if (style.display) shade.fontFile = DisplayFont();
        name = "Text";
    }
    Text& t = Node(scene, std::move(name), *holder, anchor, size, at).AddComponent<Text>(std::string(text));
    t.fontSize = style.size;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = style.color;
    if (style.display) t.fontFile = DisplayFont();
    return t;
}

Text& Title(Scene& scene, std::string name, GameObject& parent, std::string_view text, Vector2 anchor, Vector2 size,
            Vector2 pos, float fontSize) {
    return Label(scene, std::move(name), parent, text, anchor, size, pos,
                 {.size = fontSize, .color = Color::white(), .display = true, .shadow = true});
}

Button& FaceButton(Scene& scene, std::string name, GameObject& parent, Face face, Vector2 anchor, Vector2 size,
                   Vector2 pos, std::function<void()> action) {
    GameObject& o = Node(scene, std::move(name), parent, anchor, size, pos);
    Image& image = o.AddComponent<Image>();
    SetArt(image, FaceArt(face), DarkLabel(face) ? kGold : kViolet);
    Button& button = o.AddComponent<Button>();
    button.transition = ButtonTransition::Scale;
    button.pressedScale = 0.95f;
    // Calling an empty std::function throws, so an empty action is not registered; the button
    // still works and listeners can be added later.
    if (action) button.onClick.AddListener(std::move(action));
    return button;
}

Button& TextButton(Scene& scene, std::string name, GameObject& parent, Face face, std::string_view label,
                   Vector2 anchor, Vector2 size, Vector2 pos, std::function<void()> action, float fontSize) {
    Button& button = FaceButton(scene, std::move(name), parent, face, anchor, size, pos, std::move(action));
    // The shadow is drawn in kInk, the same colour as a dark label, so it would only blur it; dark
    // labels therefore go without.
    const bool dark = DarkLabel(face);
    // The face sits a little above the rect's centre (the depth edge is below it).
    Label(scene, "Label", button.gameObject(), label, {0.5f, 0.5f}, size, {0, 4},
          {.size = fontSize, .color = dark ? kInk : Color::white(), .display = true, .shadow = !dark});
    return button;
}

Button& IconButton(Scene& scene, std::string name, GameObject& parent, Face face, std::string_view icon, Vector2 anchor,
                   float size, Vector2 pos, std::function<void()> action) {
    Button& button = FaceButton(scene, std::move(name), parent, face, anchor, {size, size}, pos, std::move(action));
    // For a size of 64 the icon is 48 x 48 and sits 1.92 units above the centre. The icon
    // "coin_plus" becomes the art name ui_icon_coin_plus.
    Picture(scene, "Icon", button.gameObject(), "ui_icon_" + std::string(icon), {0.5f, 0.5f},
            {size * 0.75f, size * 0.75f}, {0, size * 0.03f}, Color::white());
    return button;
}

Text& Caption(Scene& scene, GameObject& button, std::string_view text) {
    // The button must already have a RectTransform with its final size, since the offset is worked
    // out once. For a height of 100 the caption's centre is at -50 - 14 = -64, so its 40-unit box
    // starts 6 units inside the button's lower edge.
    const float h = button.GetComponent<RectTransform>()->size().y;
    return Label(scene, "Caption", button, text, {0.5f, 0.5f}, {200, 40}, {0, -h / 2 - 14},
                 {.size = 26, .color = Color::white(), .display = true, .shadow = true});
}

GameObject& PageNode(Scene& scene, std::string name, GameObject& parent, float dim) {
    GameObject& page = Fill(scene, std::move(name), parent);
    page.AddComponent<CanvasGroup>();
    // With dim at 0 no image is added, so the page itself neither darkens nor blocks what is
    // behind it.
    if (dim > 0) page.AddComponent<Image>().color = {0.03f, 0.01f, 0.08f, dim};
    // The page component that MakePage adds therefore joins an object that is already inactive.
    page.SetActive(false);
    return page;
}

GameObject& Panel(Scene& scene, std::string name, GameObject& parent, Vector2 size, Vector2 pos, std::string_view title,
                  bool wide) {
    GameObject& panel = Node(scene, std::move(name), parent, {0.5f, 0.5f}, size, pos);
    SetArt(panel.AddComponent<Image>(), wide ? "ui_panel_wide" : "ui_panel_popup", kPanel);
    if (!title.empty()) {
        // The ribbon's centre is 6 above the panel's top edge, so it reaches 66 above and 54 below
        // that edge. The title band's centre is 260 across and 55 down, against the ribbon's 260
        // and 60, hence the title's offset of (0, 5).
        GameObject& ribbon = Node(scene, "Ribbon", panel, {0.5f, 1}, {520, 120}, {0, 6});
        SetArt(ribbon.AddComponent<Image>(), "ui_ribbon", kGold);
        ribbon.GetComponent<Image>()->raycastTarget = false;
        // The ribbon's title band is x 70..450, y 20..90 of its 520 x 120.
        Title(scene, "Title", ribbon, title, {0.5f, 0.5f}, {380, 70}, {0, 5}, 44);
    }
    return panel;
}

Button& CloseButton(Scene& scene, GameObject& panel, std::function<void()> action) {
    // The centre is 20 units in from the corner and half the size is 44, so the button sticks out
    // 24 units past the top and right edges.
    return FaceButton(scene, "ButtonClose", panel, Face::Close, {1, 1}, {88, 88}, {-20, -20}, std::move(action));
}

CoinBar BuildCoinBar(Scene& scene, GameObject& parent, Vector2 anchor, Vector2 pos, std::function<void()> onPlus) {
    CoinBar out;
    GameObject& bar = Node(scene, "TopCoin", parent, anchor, {300, 80}, pos);
    SetArt(bar.AddComponent<Image>(), "ui_coin_bar", kPanel);
    bar.GetComponent<Image>()->raycastTarget = false;
    out.bar = &bar;
    // The socket of the coin is centred at (40, 40) of the 300 x 80 bar.
    Image& coin = Picture(scene, "IconCoin", bar, "coin_gold", {0, 0.5f}, {58, 58}, {40, 0}, kCoin);
    out.icon = coin.rectTransform();
    // The box spans x 80 to 250, clear of the coin, which ends at 69. There is no shadow because
    // the number changes, and a shadow would keep showing the first "0".
    out.number = &Label(scene, "TxtTotalCoin", bar, "0", {0, 0.5f}, {170, 60}, {165, 0},
                        {.size = 36, .color = kCoin, .display = false});
    // Without an action no plus button is built and `plus` stays null, so callers must check it
    // before use.
    if (onPlus) {
        out.plus = &IconButton(scene, "ButtonPlus", bar, Face::RoundGold, "coin_plus", {1, 0.5f}, 64, {-26, 0},
                               std::move(onPlus));
    }
    return out;
}

}  // namespace ui
