/*
 * Supplies the loot table, death-sound rule and kill setting for the shared pattern-boss
 * behaviour.
 */
#include "bosses/DVBoss5.hpp"

namespace {
const std::vector<TypeItem> kLoot = {TypeItem::Gold, TypeItem::Silver, TypeItem::ThitGa1, TypeItem::ThitGa2};
}  // namespace

const BossKind DVBoss5::kKind = {
    .deathSound = BossDeathSound::IfControllerOnSound,
    .loot = &kLoot,
    .killBoss = 4,
};
