#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vector.hpp"

// Enemy kinds of the level numbering (InfoEnemy::Type) that play differently
// from the rest; in a chicken wave the kind is the index of the chicken template.
namespace LevelKind {
inline constexpr std::int32_t Chicken1 = 0;      // the first template, whose look is set at launch
inline constexpr std::int32_t SpaceChicken = 6;  // enters from the side of its row instead of flying a path
inline constexpr std::int32_t Count = 13;        // chicken kinds 0 to 12
// In a meteorite wave, kinds below this pick their own template; higher kinds a random one of the rest.
inline constexpr std::int32_t FixedMeteorites = 4;
}  // namespace LevelKind

// Shapes of the flight paths computed for grid-wave chickens (InfoMap::TypeSort);
// any other value flies in from the nearer side of the slot's row.
namespace GridPath {
inline constexpr std::int32_t SideDrop = 0;     // in from the side, down the edge, across to the slot
inline constexpr std::int32_t ArrowSwoop = 1;   // a swoop from the entry point, mirrored by the entry's side
inline constexpr std::int32_t ColumnSwoop = 2;  // a longer swoop, mirrored for the right half of the grid
}  // namespace GridPath

// One enemy entry of a level file: the seven numbers of a bracketed group, in
// file order. A value record, copied wherever it is passed.
struct InfoEnemy {
    std::int32_t Type = 0;    // enemy kind in the level numbering (chicken 0-12, 6 = space chicken; meteorite kind)
    std::int32_t Health = 0;  // hit points of a chicken or meteorite
    std::int32_t dx = 0;      // grid column of the enemy's slot
    std::int32_t dy = 0;      // grid row of the enemy's slot
    float Delay = 0;          // seconds from the wave's spawn moment to this enemy's appearance or departure
    float Speed = 0;          // flight-duration factor of a grid-wave chicken
    std::int32_t Arrow = 0;   // side: 1 or -1 (0 only in a record that was never read from a file)
};

// One wave of a level file, starting from the values a wave has when its keys
// are absent. A value record.
struct InfoMap {
    std::int32_t Width = 1;                                           // largest dx of the entries, at least 1
    std::int32_t idThienThach = -1;                                   // meteorite side; -1 = not a meteorite wave
    std::string TextWave;                                             // banner text ("tile=")
    std::vector<Vector3> posSafe;                                     // stored only
    std::vector<Vector3> posUnSafe;                                   // stored only
    std::int32_t TypeSort = 0;                                        // shape of the computed flight paths
    float Distance = 0.8f;                                            // grid cell size in world units
    std::vector<std::int32_t> Bonus{0, 1, 2, 3};                      // fewest and most carriers, then bullet kinds
    float Time = 1;                                                   // flight-time factor
    float Speed = 10;                                                 // path-wave speed, world units per second
    std::vector<std::string> namePath{std::string(), std::string()};  // named paths of a path wave
    Vector2 posStart;                                                 // entry point of the computed flight paths
    bool rotation = false;                                            // stored only
    std::int32_t Count = 0;                                           // number of entries
    bool Loop = false;                                                // scatter path-wave chickens around their path
    bool IsBonus = false;                                             // "bonus=" was given: the wave has carriers
    std::vector<std::vector<InfoEnemy>> Grid;                         // entry rows in file order
};
