#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector.hpp"

class GameObject;

// A general effect recycler: its effects are its own children, finished ones
// gathered at the front and running ones at the end.
class DVEffectManager : public Cloneable<DVEffectManager> {
public:
    inline static DVEffectManager* Instance = nullptr;

    void Start() override;
    void OnDestroy() override;

    // Shows an effect of template `prEff` (an object with a particle effect) at
    // `pos` in `color` (alpha 1) for 1 s, reusing a finished child when there is one.
    void InitEff(const GameObject& prEff, Vector3 pos, Color color);

private:
    Task HideAfter(GameObject* effect);
};
