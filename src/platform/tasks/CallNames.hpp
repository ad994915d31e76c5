#pragma once

#include <string_view>

// The names of delayed calls, each stored once for the life of the process, so a
// scheduled call holds a view of its name whatever the caller passed. Names are
// few and fixed: they are kept in room made before the game starts, and storing
// a name seen for the first time in play allocates nothing (until that room, for
// a few hundred names, is full). Main thread only.
namespace CallNames {
// The stored name equal to `name` (stored now if it is new).
std::string_view Intern(std::string_view name);
}  // namespace CallNames
