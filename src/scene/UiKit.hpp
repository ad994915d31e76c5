#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.hpp"
#include "platform/math/Vector.hpp"

class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Sprite;
class Text;

// Widget builders for the menus, popups and HUD, in the game's one look: dark
// violet panels with a light rim, gold primary and violet secondary buttons with
// a 0.95 press, white titles in the rounded display face with a dark drop shadow.
// Sizes and positions are canvas units (720 x 1280).
namespace ui {

// The palette.
inline constexpr Color kInk{0.106f, 0.063f, 0.188f, 1};       // #1b1030 outlines and shadows
inline constexpr Color kPanel{0.165f, 0.125f, 0.251f, 0.9f};  // #2a2040
inline constexpr Color kRim{0.29f, 0.227f, 0.471f, 1};        // #4a3a78
inline constexpr Color kGold{1, 0.761f, 0.118f, 1};           // #ffc21e
inline constexpr Color kViolet{0.416f, 0.31f, 0.769f, 1};     // #6a4fc4
inline constexpr Color kCyan{0.373f, 0.957f, 1, 1};           // #5ff4ff
inline constexpr Color kCoral{1, 0.247f, 0.333f, 1};          // #ff3f55
inline constexpr Color kCoin{1, 0.847f, 0.29f, 1};            // #ffd84a
inline constexpr Color kBody{0.9f, 0.88f, 1, 1};              // body text on panels

// The display face for titles and buttons (Comfortaa Bold from fontconfig;
// the default font when it is not installed).
const std::string& DisplayFont();

// content/art/<name>.svg.
std::shared_ptr<Sprite> Art(std::string_view name);

// An empty widget: anchored at `anchor` of its parent (fractions), this size, this offset.
GameObject& Node(Scene& scene, std::string name, GameObject& parent, Vector2 anchor, Vector2 size, Vector2 pos = {});
// A widget filling its parent.
GameObject& Fill(Scene& scene, std::string name, GameObject& parent);

// A picture; a missing art file is named in the log and drawn as a flat `placeholder`.
Image& Picture(Scene& scene, std::string name, GameObject& parent, std::string_view art, Vector2 anchor, Vector2 size,
               Vector2 pos = {}, Color placeholder = kRim);

struct LabelStyle {
    float size = 30;
    Color color = kBody;
    bool display = false;  // the display face (titles, buttons)
    bool shadow = false;   // a dark drop shadow 4 units down (static texts)
};
// A text centred in its box.
Text& Label(Scene& scene, std::string name, GameObject& parent, std::string_view text, Vector2 anchor, Vector2 size,
            Vector2 pos, LabelStyle style);
// A screen or popup title: display face, white with a shadow.
Text& Title(Scene& scene, std::string name, GameObject& parent, std::string_view text, Vector2 anchor, Vector2 size,
            Vector2 pos, float fontSize = 56);

// The button faces.
enum class Face { Gold, GoldSmall, Violet, VioletSmall, RoundGold, RoundViolet, BigArcade, BigEndless, Close };
// A button with a face and `action` on click; the press look is a 0.95 scale.
Button& FaceButton(Scene& scene, std::string name, GameObject& parent, Face face, Vector2 anchor, Vector2 size,
                   Vector2 pos, std::function<void()> action);
// A face button with a centred label (dark on gold faces, white on the others).
Button& TextButton(Scene& scene, std::string name, GameObject& parent, Face face, std::string_view label,
                   Vector2 anchor, Vector2 size, Vector2 pos, std::function<void()> action, float fontSize = 40);
// A round button with an icon (ui_icon_<icon>) at 0.75 of its size; the icon is the returned button's first child.
Button& IconButton(Scene& scene, std::string name, GameObject& parent, Face face, std::string_view icon, Vector2 anchor,
                   float size, Vector2 pos, std::function<void()> action);
// A small caption under a round button.
Text& Caption(Scene& scene, GameObject& button, std::string_view text);

// A page: a widget filling `parent` with a canvas group, inactive until shown.
// With `dim` it darkens and catches everything behind it.
GameObject& PageNode(Scene& scene, std::string name, GameObject& parent, float dim = 0);

// A popup body (ui_panel_popup, or ui_panel_wide for short popups) centred at `pos`,
// with a title ribbon across its top when `title` is not empty.
GameObject& Panel(Scene& scene, std::string name, GameObject& parent, Vector2 size, Vector2 pos, std::string_view title,
                  bool wide = false);
// A round coral close button at the panel's top-right corner.
Button& CloseButton(Scene& scene, GameObject& panel, std::function<void()> action);

// The coin-balance bar: its object, its coin icon and its number.
struct CoinBar {
    GameObject* bar = nullptr;
    RectTransform* icon = nullptr;
    Text* number = nullptr;
    Button* plus = nullptr;
};
CoinBar BuildCoinBar(Scene& scene, GameObject& parent, Vector2 anchor, Vector2 pos, std::function<void()> onPlus);

}  // namespace ui
