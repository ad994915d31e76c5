#pragma once

#include "platform/core/Component.hpp"

class RectTransform;
class ScrollRect;

// Parallax of the arcade map: as the map scrolls, the backdrop moves by
// (1 - v) / Retio and the particle layer in front of it twice as far, where v
// is the scroll view's vertical normalised position. With Retio = 1/1280 the
// backdrop moves one view height over the whole map.
class ArcadeMapBackgroundScroll : public Cloneable<ArcadeMapBackgroundScroll> {
public:
    RectTransform* Rect = nullptr;               // the map backdrop
    RectTransform* ParticlePosScroll = nullptr;  // the particle layer
    float Retio = 0.00078125f;                   // 1/1280
    // The scroll view it follows (subscribed when created).
    ::ScrollRect* ScrollRect = nullptr;

    void Awake() override;
    // Places the layers for where the map starts (the map scrolls to its level first).
    void Start() override;
    void RemapReferences(CloneMap& map) override;

    // Places the backdrop and the particle layer for scroll position `v`.
    void OnScroll(float v);

private:
    bool subscribed_ = false;
};
