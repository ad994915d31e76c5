/*
 * Each LateUpdate compares the text's state with the values remembered from the last placement
 * and, when one differs, measures the words and moves this object's rect beside them. OnEnable
 * clears placed_, so the next update places it even if nothing changed.
 */
#include "platform/ui/BesideText.hpp"

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

void BesideText::RemapReferences(CloneMap& map) { map.Remap(text); }

void BesideText::LateUpdate() {
    RectTransform* self = gameObject().GetComponent<RectTransform>();
    const RectTransform* box = text ? text->gameObject().GetComponent<RectTransform>() : nullptr;
    // Leaves the remembered state untouched, so placement is tried again next frame.
    if (!self || !box) return;
    const Rect r = box->rect();
    const int alignment = static_cast<int>(text->alignment);
    if (placed_ && text->text == placedText_ && text->fontSize == placedSize_ && text->fontFile == placedFont_ &&
        alignment == placedAlignment_ && r.width == placedBoxWidth_) {
        return;
    }
    placed_ = true;
    placedText_ = text->text;
    placedSize_ = text->fontSize;
    placedFont_ = text->fontFile;
    placedAlignment_ = alignment;
    placedBoxWidth_ = r.width;

    // Where the words start and end in the text's rect (origin at its pivot).
    const float words = text->preferredWidth();
    float left = r.x + (r.width - words) / 2;
    switch (text->alignment) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            left = r.x;
            break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            left = r.x + r.width - words;
            break;
        default:
            break;
    }
    // Anchored at the pivot of the text's rect, the widget's pivot at its own centre.
    const Vector2 pivotShare = box->pivot;
    // Equal anchors at the pivot make the offset below count from the text rect's own origin; set
    // before size() is read, which depends on the anchors.
    self->anchorMin = self->anchorMax = pivotShare;
    self->pivot = {0.5f, 0.5f};
    const float half = self->size().x / 2;
    // Centred words 60 wide in r.x = -100, width 200 give left = -30; with gap 8 and half 20, x is
    // -58 before or 58 after.
    const float x = before ? left - gap - half : left + words + gap + half;
    self->SetAnchoredPosition({x, r.y + r.height / 2});
}
