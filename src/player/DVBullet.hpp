#pragma once

#include "enemies/GamePool.hpp"

// A bullet of the player's ship; its flight and hits come with the player's bullets.
class DVBullet : public GamePool<DVBullet> {};
