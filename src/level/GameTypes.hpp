#pragma once

#include <cstddef>
#include <cstdint>

// The shared vocabulary of play. The numeric values are fixed: other code
// compares against them, passes them as plain integers and indexes tables with them.

// State of the level being played; the current value is DVGameManager::stateGame.
enum class StateGame : std::int32_t {
    Play = 0,      // the level runs
    Pause = 1,     // the pause popup is shown
    Win = 2,       // won: the ship flies to the centre, the victory popup follows
    GameOver = 3,  // the ship was destroyed
    Waiting = 4,   // loaded, waiting for the first touch
    Ready = 5,     // first touch made; start tween and ready animation run
    None = 6,      // no level running (front-end pages)
};

// Kind of a falling object (pickup or hazard). Declared in this order, with 2 and
// 3 swapped against it: Shit is 2 and BonusBullet is 3.
enum class TypeItem : std::int32_t {
    Trung = 0,        // egg: hits the ship
    DuiGa = 1,        // drumstick
    BonusBullet = 3,  // weapon power-up carrying a bullet-kind id
    Shit = 2,         // dropping: hits the ship
    Gold = 4,
    Silver = 5,
    ThitGa1 = 6,  // chicken meat, first look
    ThitGa2 = 7,  // chicken meat, second look
    BulletSpace = 8,
    BulletChicken9 = 9,
    Hamberger = 10,
};
// Values of TypeItem run from 0 to this, less one, without gaps (tables indexed by kind have this size).
inline constexpr std::size_t kTypeItemCount = 11;

// Kind of a chicken, set on its template (level files number kinds differently).
enum class TypeChicken : std::int32_t {
    Chicken1 = 0,
    Chicken2 = 1,
    Chicken3 = 2,
    Chicken4 = 3,
    Chicken5 = 4,
    Chicken6 = 5,
    Chicken7 = 6,
    Chicken8 = 7,
    SpaceChicken = 8,
    SuperChicken = 9,
    Chicken9 = 10,
    Chicken10 = 11,
    ThanhChan = 12,
    Chicken12 = 13,
};
inline constexpr std::size_t kTypeChickenCount = 14;

// Kind carried by a boss template; not the boss number of a level file.
enum class TypeBoss : std::int32_t { Boss1 = 0, Boss2 = 1, Boss3 = 2, Boss4 = 3 };

// The ship's bullet kinds (DVPlayerController::Id, the kind a power-up carries,
// the index of the per-kind lists), each fired in its own volley pattern.
namespace BulletKind {
inline constexpr int Fan = 0;         // a spread round straight up, stronger toward the centre
inline constexpr int Stream = 1;      // parallel bullets straight up
inline constexpr int FastStream = 2;  // parallel bullets straight up, the outer ones faster
inline constexpr int Count = 3;
}  // namespace BulletKind
