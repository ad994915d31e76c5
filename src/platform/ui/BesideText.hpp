#pragma once

#include <string>

#include "platform/core/Component.hpp"

class Text;

// Keeps a widget (an icon: the coin beside an amount) next to the visible
// words of a Text rather than at a fixed place in the text's rect, so that a
// short amount and a long one have their icon `gap` canvas units away alike.
// The widget is a child of the text's object; it is placed vertically centred
// on the text's rect, before the text's left end or after its right end,
// wherever the text's alignment puts the words. It is placed again when the
// text, its size, font or alignment, or the width of its rect change.
class BesideText : public Cloneable<BesideText> {
public:
    Text* text = nullptr;
    float gap = 8;
    bool before = true;  // false: after the words

    void RemapReferences(CloneMap& map) override;
    void OnEnable() override { placed_ = false; }
    void LateUpdate() override;

private:
    // What it was placed for.
    bool placed_ = false;
    std::string placedText_, placedFont_;
    float placedSize_ = 0, placedBoxWidth_ = 0;
    int placedAlignment_ = 0;
};
