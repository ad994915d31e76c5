#include "bosses/DVBoss6.hpp"

namespace {
const std::vector<TypeItem> kLoot = {TypeItem::Gold, TypeItem::Silver, TypeItem::ThitGa1, TypeItem::ThitGa2};
}  // namespace

// Never waits for a delayed move: each arrival draws a pattern and moves on,
// after a start delay of 2-3 s.
const BossKind DVBoss6::kKind = {
    .fireOnArrival = BossFire::Either,
    .firstMove = BossWait::AtOnce(),
    .fireOnMove = BossFire::None,
    .moveDelay = BossWait::Between(2, 3),
    .fireOnAttack = BossFire::Either,
    .nextMove = BossWait::AtOnce(),
    .loot = &kLoot,
    .killBoss = 5,
};
