#pragma once

#include "platform/core/Component.hpp"

class Text;

// The dark copy drawn under a label: it shows whatever text its label shows,
// so a label changed by a page keeps its shadow in step, and hides with it.
class TextShadow : public Cloneable<TextShadow> {
public:
    Text* Source = nullptr;

    void LateUpdate() override;
    void RemapReferences(CloneMap& map) override;
};
