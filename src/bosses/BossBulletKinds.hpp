#pragma once

#include "bosses/DVBulletBoss.hpp"
#include "enemies/BoundPool.hpp"

// The pool classes of the boss bullets: each binds its pool's Recycle of itself
// to the OnRecyle of its object's DVBulletBoss when created.
template <class K>
using BossBulletKind = BoundPool<K, DVBulletBoss>;

class bulletBoss2 : public BossBulletKind<bulletBoss2> {};
class bulletBoss3 : public BossBulletKind<bulletBoss3> {};
class bulletBoss4 : public BossBulletKind<bulletBoss4> {};
class bulletBoss5 : public BossBulletKind<bulletBoss5> {};
class bulletBoss6 : public BossBulletKind<bulletBoss6> {};
