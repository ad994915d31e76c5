#pragma once

#include <functional>
#include <vector>

#include "level/InfoMap.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Messages.hpp"

// A meteorite. Its flight, damage and removal come with the meteorites; this
// holds what the wave director sets and reads so far.
class DVThienThach : public Cloneable<DVThienThach>, public BonusReceiver {
public:
    // Raised to park the rock; the kind class subscribes its pool's Recycle.
    std::vector<std::function<void()>> OnRecyle;
    // Weapon id of the power-up it carries; -1 = none.
    int idBonus = -1;
    float HP = 0;

    DVThienThach() = default;
    // A copy is bound to its own pool when it is created, never to the original's.
    DVThienThach(const DVThienThach& other) : Cloneable<DVThienThach>(other), idBonus(other.idBonus), HP(other.HP) {}

    void SetBonus(int value) override { idBonus = value; }
    // Starts the rock's flight from where the wave director placed it.
    void Init(const InfoEnemy& /*info*/) {}
};
