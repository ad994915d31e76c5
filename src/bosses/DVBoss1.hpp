#pragma once

#include "enemies/GamePool.hpp"

// A boss of the last wave (boss kind DVBoss1); its entry, attack loop, health and
// death come with the bosses.
class DVBoss1 : public GamePool<DVBoss1> {};
