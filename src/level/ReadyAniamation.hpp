#pragma once

#include <functional>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"

class RectTransform;
class Text;

// The ready animation played once the first touch has started a level: two
// offset copies of a text in red and cyan slide together, an image pops up,
// the group folds away and the callback starts the waves.
class ReadyAniamation : public Cloneable<ReadyAniamation> {
public:
    Text* Text1 = nullptr;
    Text* Text2 = nullptr;
    RectTransform* Group = nullptr;
    RectTransform* ImgTrans = nullptr;
    RectTransform* Text1Trans = nullptr;
    RectTransform* Text2Trans = nullptr;
    Color RedColor = Color::red();
    Color CyanColor{0, 1, 1, 1};

    void RemapReferences(CloneMap& map) override;

    // Plays the animation on its object; `calback` is called once it has hidden itself.
    void RunEffect(std::function<void()> calback);

private:
    void Fold(std::function<void()> calback);
};
