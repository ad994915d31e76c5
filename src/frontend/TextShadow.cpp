/*
 * Copies text, alpha and visibility from the source label each frame; position and scale are left
 * alone, unlike in TextOutline.
 */
#include "frontend/TextShadow.hpp"

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"

void TextShadow::LateUpdate() {
    Text* own = gameObject().GetComponent<Text>();
    if (!Source || !own) return;
    if (own->text != Source->text) own->text = Source->text;
    own->color.a = Source->color.a;
    own->SetEnabled(Source->isActiveAndEnabled());
}

void TextShadow::RemapReferences(CloneMap& map) { map.Remap(Source); }
