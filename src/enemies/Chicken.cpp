/*
 * Takes and parks pooled chickens through callback lists and flies them along curves with tweens.
 * A single flight ends in Recyle, while a loop runs until its tween is killed, as
 * DVChicken::OnDisable does.
 */
#include "enemies/Chicken.hpp"

#include "enemies/DVChicken.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/tween/Tweens.hpp"

void Chicken::Awake() { DvChicken = gameObject().GetComponent<DVChicken>(); }

Chicken* Chicken::Spawn() {
    if (OnSpawn.empty()) {
        Debug::LogError("Chicken template {} has no kind class, so it has no pool", gameObject().name);
        return nullptr;
    }
    // The callbacks return nothing: the kind class stores the taken adaptor in Obj, which is
    // handed back below.
    for (std::size_t i = 0; i < OnSpawn.size(); ++i) OnSpawn[i]();
    if (DvChicken) DvChicken->idBonus = -1;
    return Obj;
}

void Chicken::Recyle() {
    for (std::size_t i = 0; i < OnRecyle.size(); ++i) OnRecyle[i]();
}

bool Chicken::StartPath(const std::vector<Vector3>& path, float speed, bool loop) {
    if (path.empty()) {
        Debug::LogError("Chicken {}: asked to fly an empty path", gameObject().name);
        return false;
    }
    // Moved at once, so a reused chicken does not show at its old place.
    transform().SetPosition(path.front());
    // With a speed-based tween, 12 units at speed 2 take 6 s.
    Tween t = Tweens::Path(transform(), path, speed, PathType::CatmullRom, 10).SetSpeedBased().SetEase(Ease::Linear);
    if (loop) {
        t.SetLoops(-1, LoopType::Restart);
    } else {
        t.OnComplete([this] { Recyle(); });
    }
    return true;
}

void Chicken::Move(const std::vector<Vector3>& path, float speed) { StartPath(path, speed, false); }

void Chicken::MoveLoop(const std::vector<Vector3>& path, float speed) { StartPath(path, speed, true); }
