/*
 * Loads the rock templates, checks them and hands them to the wave director, then arms the space
 * chicken with its projectile. A rock's kind is its position in the list, so the list keeps its
 * nine places and an unusable rock becomes null instead of being removed. It must run after the
 * director's chicken lists and the squadron manager's item templates are filled.
 */
#include "scene/PlayRocks.hpp"

#include <array>
#include <string>

#include "enemies/Chicken.hpp"
#include "enemies/DVChickenManager.hpp"
#include "enemies/DVChickenSpace.hpp"
#include "enemies/DVThienThach.hpp"
#include "enemies/ThienThachKinds.hpp"
#include "level/DVLoadMap.hpp"
#include "level/GameTag.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "player/DVItem.hpp"
#include "scene/GameComponents.hpp"
#include "scene/PlayLevel.hpp"

namespace {
// Turns "has component K" into a plain function, so that the nine kind classes can be tested
// through one table by index.
template <class K>
bool HasKind(const GameObject& o) {
    return o.GetComponent<K>() != nullptr;
}
using KindTest = bool (*)(const GameObject&);
// Indexes count from 0 and class names from 1: kind 3 is tested for ThienThach4.
constexpr std::array<KindTest, 9> kKindTests = {HasKind<ThienThach1>, HasKind<ThienThach2>, HasKind<ThienThach3>,
                                                HasKind<ThienThach4>, HasKind<ThienThach5>, HasKind<ThienThach6>,
                                                HasKind<ThienThach7>, HasKind<ThienThach8>, HasKind<ThienThach9>};

// A usable rock: its own kind class, the behaviour, a body with a trigger
// collider that bullets hit ("Enemy", or "HopQua" for a gift box).
bool CheckRock(const GameObject& o, std::size_t kind, ContentErrors& errors) {
    const std::string where = std::string(kRockTemplatesPath) + ": " + o.name + " (kind " + std::to_string(kind) + ")";
    // The error count on entry is the measure of success: all the tests run and report, and the
    // rock is usable only if none of them added a message.
    const std::size_t before = errors.messages.size();
    if (!kKindTests[kind](o)) errors.Add(where + ": no ThienThach" + std::to_string(kind + 1) + " kind class");
    const DVThienThach* rock = o.GetComponent<DVThienThach>();
    if (!rock) {
        errors.Add(where + ": no meteorite behaviour (DVThienThach)");
    } else if (rock->goBody) {
        const GameObject& body = *rock->goBody;
        const CircleCollider2D* collider = body.GetComponent<CircleCollider2D>();
        if (!collider || !collider->isTrigger()) errors.Add(where + ": its body has no trigger CircleCollider2D");
        if (!body.CompareTag(GameTag::Enemy) && !body.CompareTag(GameTag::HopQua)) {
            errors.Add(where + ": its body is tagged \"" + body.tag + "\", not \"Enemy\" or \"HopQua\"");
        }
    }
    return errors.messages.size() == before;
}

// Does nothing when the object is null or has no DVChickenSpace. A null bullet clears goBullet, so
// the craft keeps no earlier projectile.
void ArmSpaceChicken(GameObject* o, DVItem* bullet) {
    if (auto* craft = o ? o->GetComponent<DVChickenSpace>() : nullptr) {
        craft->goBullet = bullet ? &bullet->gameObject() : nullptr;
    }
}
}  // namespace

std::vector<GameObject*> BuildPlayRocks(Scene& scene, PlayLevel& level, ContentErrors& errors) {
    std::vector<GameObject*> rocks = LoadGameTemplates(scene, kRockTemplatesPath, level.templates, errors);
    if (rocks.size() != kKindTests.size()) {
        errors.Add(std::string(kRockTemplatesPath) + ": expected " + std::to_string(kKindTests.size()) +
                   " rock templates (kinds 0-8), found " + std::to_string(rocks.size()));
    }
    // Makes the list exactly nine long. With 7 templates loaded, kinds 7 and 8 become null;
    // entries beyond the ninth are dropped. The count error above has been reported by then.
    rocks.resize(kKindTests.size(), nullptr);
    for (std::size_t i = 0; i < rocks.size(); ++i) {
        if (rocks[i] && !CheckRock(*rocks[i], i, errors)) rocks[i] = nullptr;
    }
    if (level.director) {
        level.director->arrThienThach = rocks;
        // The craft fires the squadron manager's space projectile; both the
        // template and the copy the pool hands out carry it.
        DVItem* bullet = level.chickenManager ? level.chickenManager->goBulletSpace : nullptr;
        const auto& list = level.director->listChicken;
        // Index 6 is the space chicken's place in both director lists. The size tests allow for
        // short content, and ArmSpaceChicken ignores an entry of another type.
        if (list.size() > 6 && list[6]) ArmSpaceChicken(&list[6]->gameObject(), bullet);
        if (level.director->arrChicken.size() > 6) ArmSpaceChicken(level.director->arrChicken[6], bullet);
    }
    return rocks;
}
