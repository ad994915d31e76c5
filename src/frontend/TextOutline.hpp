#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"

class Text;

// One dark copy of a label, a few units off in one direction and drawn under
// it; a ring of them makes the label's outline. A sibling of its label with the
// same anchors, it takes the label's text, alpha, scale, turn and place every
// frame (after the tweens), its offset growing with the label's scale, so a
// label that pops, slides or fades keeps its outline around it.
class TextOutline : public Cloneable<TextOutline> {
public:
    Text* Source = nullptr;
    Vector2 offset;  // canvas units at the label's scale 1

    void LateUpdate() override;
    void RemapReferences(CloneMap& map) override;
};
