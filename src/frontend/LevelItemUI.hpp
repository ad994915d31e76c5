#pragma once

#include "platform/core/Component.hpp"
#include "platform/ui/PointerEvents.hpp"

class ArcadeMapPage;
class Image;
class RectTransform;
class Text;

// One level node of the arcade map. A press makes it pulse once; a click on an
// open level picks it and opens the level-start popup (the map decides); a
// closed level does nothing.
class LevelItemUI : public Cloneable<LevelItemUI>, public PointerHandler {
public:
    RectTransform* Rect = nullptr;
    Image* Img = nullptr;  // its picture: open or closed, normal or boss
    Text* TxtLevel = nullptr;
    int Level = 1;  // 1-based
    bool IsBoss = false;
    // The map the node belongs to.
    ArcadeMapPage* Map = nullptr;

    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseTime = 0.1f;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void RemapReferences(CloneMap& map) override;

    // Scale 1.1 over 0.1 s and back, once.
    void Pulse();

private:
    Task PulseTask();
    Coroutine pulse_;
};
