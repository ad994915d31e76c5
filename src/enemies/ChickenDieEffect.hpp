#pragma once

#include "enemies/GamePool.hpp"

// The coloured spark a player bullet leaves where it hits. It parks itself one
// second (game time) after it was shown.
class ChickenDieEffect : public GamePool<ChickenDieEffect> {
public:
    void OnEnable() override;
    void OnDisable() override;
    // Parks the spark.
    void DisableEff() { Recycle(); }
};
