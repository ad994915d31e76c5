#pragma once

#include "enemies/GamePool.hpp"

// A boss of the last wave (boss kind DVBoss3); its entry, attack loop, health and
// death come with the bosses. It receives "Init" and "MoveDone" by name.
class DVBoss3 : public GamePool<DVBoss3> {};
