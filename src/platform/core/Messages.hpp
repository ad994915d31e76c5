#pragma once

// Operations delivered by name. A component that wants to receive one implements
// the small interface; GameObject::SendMessage calls it on every component of the
// target that does, and a target without it ignores the message.

// "OnHit" with the damage; integer damage arrives as the equal float.
struct HitReceiver {
    virtual ~HitReceiver() = default;
    virtual void OnHit(float damage) = 0;
};

// "OnHit" without an argument.
struct HitSignalReceiver {
    virtual ~HitSignalReceiver() = default;
    virtual void OnHit() = 0;
};

// "Init".
struct InitReceiver {
    virtual ~InitReceiver() = default;
    virtual void Init() = 0;
};

// "SetBonus" with a bullet-kind id.
struct BonusReceiver {
    virtual ~BonusReceiver() = default;
    virtual void SetBonus(int id) = 0;
};

// "MoveDone": a flight path has ended.
struct MoveDoneReceiver {
    virtual ~MoveDoneReceiver() = default;
    virtual void MoveDone() = 0;
};

// "MoveAttack": start a dive.
struct MoveAttackReceiver {
    virtual ~MoveAttackReceiver() = default;
    virtual void MoveAttack() = 0;
};
