#pragma once

#include "platform/core/Component.hpp"

class Button;
class RectTransform;

// The victory panel's two call-to-action pictures, breathing while it is shown.
// The gift breathes only while it can be taken: the panel follows the gift
// count-down, and while a run is pending the result popup's gift button stands
// still and cannot be pressed.
class PopupVictory : public Cloneable<PopupVictory> {
public:
    RectTransform* Gift = nullptr;
    RectTransform* Face = nullptr;
    Button* GiftButton = nullptr;  // the result popup's gift button

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(CloneMap& map) override;

    // The gift count-down runs: the gift button cannot be pressed; and back.
    void ActiveCountDown();
    void DisableCountDown();

private:
    bool GiftFree() const;
    bool wired_ = false;
};
