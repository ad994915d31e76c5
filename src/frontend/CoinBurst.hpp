#pragma once

#include <vector>

#include "platform/core/Component.hpp"

class RectTransform;

// A burst of coins on the menu canvas: Play throws the coins (children of this
// widget, built inactive) out around its centre; they travel wherever the
// widget is moved, and Stop gathers them in and hides them.
class CoinBurst : public Cloneable<CoinBurst> {
public:
    std::vector<RectTransform*> Coins;
    float Radius = 110;

    void RemapReferences(CloneMap& map) override;

    void Play();
    // The coins shrink into the centre and hide.
    void Stop();
    // The coins hide at once.
    void Clear();
    bool isPlaying() const { return playing_; }

private:
    bool playing_ = false;
};
