#pragma once

#include "enemies/BoundPool.hpp"
#include "player/DVItem.hpp"

// The pool classes of the falling objects, one per kind: each binds its pool's
// Recycle of itself to the OnRecyle of its object's DVItem when created.
template <class K>
using ItemKind = BoundPool<K, DVItem>;

class Trung : public ItemKind<Trung> {};
class DuiGa : public ItemKind<DuiGa> {};
class Shit : public ItemKind<Shit> {};
class bonusbullet : public ItemKind<bonusbullet> {};
class CoinGold : public ItemKind<CoinGold> {};
class CoinSilver : public ItemKind<CoinSilver> {};
class ThitGa1 : public ItemKind<ThitGa1> {};
class ThitGa2 : public ItemKind<ThitGa2> {};
class BulletSpace : public ItemKind<BulletSpace> {};
class BulletChicken9 : public ItemKind<BulletChicken9> {};
class Hamberger : public ItemKind<Hamberger> {};
