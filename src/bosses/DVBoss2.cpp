/*
 * Supplies the loot and kill settings that set this boss apart and picks its attack animation from
 * the current health fraction.
 */
#include "bosses/DVBoss2.hpp"

namespace {
const std::vector<TypeItem> kLoot = {TypeItem::Gold, TypeItem::Silver, TypeItem::DuiGa, TypeItem::ThitGa1,
                                     TypeItem::ThitGa2};
}  // namespace

const BossKind DVBoss2::kKind = {
    .lootMin = 60,
    .lootMax = 80,
    .loot = &kLoot,
    .killBoss = 2,
};

std::string_view DVBoss2::AttackAnimation() { return BossParts::BandAnimation(fraction()); }
