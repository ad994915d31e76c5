/*
 * Supplies the loot table, silent death and kill setting for the shared pattern-boss behaviour.
 */
#include "bosses/DVBoss3.hpp"

namespace {
const std::vector<TypeItem> kLoot = {TypeItem::Gold, TypeItem::Silver, TypeItem::ThitGa1, TypeItem::ThitGa2};
}  // namespace

const BossKind DVBoss3::kKind = {
    .deathSound = BossDeathSound::None,
    .loot = &kLoot,
    .killBoss = 3,
};
