#pragma once

#include <vector>

#include "level/GameTypes.hpp"

// A wait in seconds, drawn from the game's random generator when it is needed.
struct BossWait {
    enum class Draw { AtOnce, Fixed, Value, Whole };
    Draw draw = Draw::AtOnce;
    float min = 0;
    float max = 0;

    // No wait: the next step runs in the same call.
    static constexpr BossWait AtOnce() { return {Draw::AtOnce, 0, 0}; }
    // Always `seconds`; draws no random number.
    static constexpr BossWait Exactly(float seconds) { return {Draw::Fixed, seconds, seconds}; }
    // A value in [min, max].
    static constexpr BossWait Between(float min, float max) { return {Draw::Value, min, max}; }
    // A whole number of seconds from min to below max.
    static constexpr BossWait WholeBelow(int min, int max) {
        return {Draw::Whole, static_cast<float>(min), static_cast<float>(max)};
    }
};

// Which attack a step of the boss loop starts.
enum class BossFire {
    None,    // leaves the current attack as it is
    First,   // ShotControl(0)
    Second,  // ShotControl(1)
    Either,  // ShotControl(r), r drawn from 0 and 1
};

// When the boss's own explosion sound plays at its death.
enum class BossDeathSound {
    None,
    IfSoundSetting,       // the stored sound setting is on
    IfControllerOnSound,  // the sound controller's effects switch is on
};

// Everything one boss kind's loop and death set differently from the others;
// each kind holds one as `kKind`.
struct BossKind {
    // Activation: health refilled to MaxHealth; body shown at "100%".
    bool refillOnEnable = true;
    bool fullBodyOnEnable = true;
    // Init sets Health and MaxHealth to this when above 0 (else the template's values stay).
    float initHealth = 0;
    // Which of Init and MoveDone reset the bonus counter to -1.
    bool resetBonusOnInit = false;
    bool resetBonusOnArrival = true;

    BossFire fireOnArrival = BossFire::First;  // at MoveDone
    BossWait firstMove = BossWait::Between(2, 5);

    // Move: whether it stops the current controller, what it fires, where it goes and when.
    bool stopOnMove = false;
    BossFire fireOnMove = BossFire::First;
    float wanderMinY = 0;
    BossWait moveTime = BossWait::Between(3, 6);
    BossWait moveDelay = BossWait::Exactly(1);

    // Attack: whether it stops the current controller first, what it fires, and the next move.
    bool stopOnAttack = false;
    BossFire fireOnAttack = BossFire::Second;
    BossWait nextMove = BossWait::Between(5, 6);

    // Death.
    BossDeathSound deathSound = BossDeathSound::IfSoundSetting;
    int lootMin = 80;  // loot tries: a whole number from lootMin to below lootMax
    int lootMax = 90;
    const std::vector<TypeItem>* loot = nullptr;
    bool hideBodyAtDeath = false;  // the body goes before the dying task starts
    bool addScore = true;          // BossScore is added to the level's score
    int killBoss = 0;              // the kill counter's value; 0 leaves it alone
    bool enemyDieEffect = false;   // the sound controller's EnermyDie effect after the dying task starts
};
