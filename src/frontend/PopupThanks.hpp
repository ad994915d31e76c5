#pragma once

#include <string_view>

#include "frontend/PageBase.hpp"

class BackButtonEvent;
class CanvasGroup;
class RectTransform;
class Text;

// A small popup that thanks the player with a text of the caller's choice. Its
// panel rises into place while it fades in, and rises on while it fades out,
// on real time.
class PopupThanks : public Cloneable<PopupThanks, PageBase> {
public:
    static constexpr float kMoveTime = 0.2f;
    BackButtonEvent* Back = nullptr;
    RectTransform* Panel = nullptr;
    Text* TxtContent = nullptr;

    void RemapReferences(CloneMap& map) override;
    void Show(std::string_view content);
    void Close() override;
};
