#pragma once

#include <string>
#include <string_view>

#include "platform/math/Color.hpp"
#include "platform/math/Vector.hpp"

class BossWarning;
class GameObject;
class ReadyAniamation;
class Scene;
class TargetText;
class Text;

// The texts and banners over the play field: the wave banner, the ready
// animation, the score-milestone and praise banner and the boss warning. They
// are drawn in the display face, white or bright, with a dark outline and a
// drop shadow so that they read over the starfield and over a white boss.
struct FieldTexts {
    Text* waveBanner = nullptr;
    ReadyAniamation* ready = nullptr;
    TargetText* praise = nullptr;
    BossWarning* warning = nullptr;
};

// Builds them on `canvas`, each hidden until its moment.
FieldTexts BuildFieldTexts(Scene& scene, GameObject& canvas);

// A label in the display face with its outline (OutlineText), unwrapped; the
// label is returned, its outline copies are its siblings drawn before it.
Text& OutlinedLabel(Scene& scene, std::string name, GameObject& parent, std::string_view text, Vector2 anchor,
                    Vector2 size, Vector2 pos, float fontSize, Color color);
// Puts a ring of dark copies `width` units around `label` and a drop shadow
// under it, as siblings just before it, that follow it (TextOutline).
void OutlineText(Scene& scene, Text& label, float width);
