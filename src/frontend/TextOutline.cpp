/*
 * Each frame mirrors the source label onto this object's own Text. Of the colour only the alpha is
 * taken, so the copy keeps its own tint. Nothing happens while either label is missing.
 */
#include "frontend/TextOutline.hpp"

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

void TextOutline::LateUpdate() {
    Text* own = gameObject().GetComponent<Text>();
    if (!Source || !own) return;
    if (own->text != Source->text) own->text = Source->text;
    own->color.a = Source->color.a;
    own->SetEnabled(Source->isActiveAndEnabled());
    const Transform& from = Source->transform();
    Transform& to = transform();
    to.localScale = from.localScale;
    to.localEulerAngles = from.localEulerAngles;
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const RectTransform* source = Source->rectTransform();
    if (rect && source) {
        // An offset of 2 at label scale 1.5 shifts the copy by 3 units.
        rect->SetAnchoredPosition(source->anchoredPosition() +
                                  Vector2{offset.x * from.localScale.x, offset.y * from.localScale.y});
    }
}

void TextOutline::RemapReferences(CloneMap& map) { map.Remap(Source); }
