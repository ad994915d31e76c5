/*
 * Registers the boss component types with readers that copy JSON fields into a component and
 * collect mistakes in ContentErrors instead of stopping at the first. References to other objects
 * cannot be settled while fields are being read, so they are queued with DeferTemplateStep and
 * looked up later. The readers size their lists at once and the queued steps fill the slots by
 * index. The component, its list and the ContentErrors must therefore stay in place until those
 * steps have run.
 */
#include "scene/BossComponents.hpp"

#include <array>
#include <string_view>

#include "bosses/BossBulletKinds.hpp"
#include "bosses/BossScore.hpp"
#include "bosses/DVBoss.hpp"
#include "bosses/DVBoss1.hpp"
#include "bosses/DVBoss2.hpp"
#include "bosses/DVBoss3.hpp"
#include "bosses/DVBoss5.hpp"
#include "bosses/DVBoss6.hpp"
#include "bosses/DVBulletBoss.hpp"
#include "bosses/PatternBullet.hpp"
#include "bosses/PatternShotController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "scene/FieldReaders.hpp"
#include "scene/GameComponents.hpp"

namespace {
using nlohmann::json;

template <class Boss>
void ReadBoss(Boss& b, const FieldReader& f) {
    f.Read("MaxHealth", b.MaxHealth);
    f.Read("Health", b.Health);
    // Tests the resulting value, whether or not the content set it.
    if (b.MaxHealth <= 0) f.errors.Add(f.where + ": \"MaxHealth\" must be greater than 0");
    ReadChildRef(f, "Eff", b, b.Eff);
    ReadChildRef(f, "spriteHealth", b, b.spriteHealth);
    ReadChildRef(f, "skAni", b, b.skAni);
}

template <class Boss>
void ReadPatternBoss(Boss& b, const FieldReader& f) {
    ReadBoss(b, f);
    // A missing list, a non-array and a list of one all end here, with goShotList unchanged and no
    // step queued.
    auto it = f.json.find("goShotList");
    if (it == f.json.end() || !it->is_array() || it->size() < 2) {
        f.errors.Add(f.where + ": \"goShotList\" must name at least two children with a PatternShotController");
        return;
    }
    // Every slot exists from the start, so an entry that fails stays null without shifting the
    // indices of the others.
    b.goShotList.assign(it->size(), nullptr);
    for (std::size_t i = 0; i < it->size(); ++i) {
        // An entry that is not a string becomes an empty path, which the queued step reports like
        // an unknown child.
        const std::string path = (*it)[i].is_string() ? (*it)[i].get<std::string>() : std::string();
        Boss* boss = &b;
        ContentErrors* errors = &f.errors;
        const std::string where = f.where + ": goShotList entry " + std::to_string(i) + " \"" + path + "\"";
        // Captures copies and plain pointers, since this loop's locals are gone by the time the
        // step runs.
        DeferTemplateStep([boss, i, path, where, errors](const std::vector<GameObject*>&) {
            Transform* t = path.empty() ? nullptr : boss->transform().Find(path);
            GameObject* child = t ? &t->gameObject() : nullptr;
            if (!child || !child->GetComponent<PatternShotController>()) {
                errors->Add(where + " is not a child with a PatternShotController");
                return;
            }
            boss->goShotList[i] = child;
        });
    }
}

// The position of a name is its ShotKind value, so the order must match the enum: "ring" at index
// 1 becomes the kind with value 1.
constexpr std::array<std::string_view, 7> kShotKinds = {"fan",          "ring", "spiral", "aimedBurst",
                                                        "randomSpread", "wave", "homing"};
// Catches a kind added on one side only; it compares the counts, not the order.
static_assert(kShotKinds.size() == kShotKindCount);

void ReadPattern(const json& j, const std::string& where, ContentErrors& errors, ShotPattern& p,
                 std::string& bulletName) {
    FieldReader f{j, where, errors};
    std::string kind = "fan";
    f.Read("kind", kind);
    bool known = false;
    for (std::size_t i = 0; i < kShotKinds.size(); ++i) {
        if (kShotKinds[i] == kind) {
            p.kind = static_cast<ShotKind>(i);
            known = true;
        }
    }
    // Reading goes on after an unknown kind, so the other mistakes of the same pattern are
    // reported in the same pass.
    if (!known) errors.Add(where + ": unknown pattern kind \"" + kind + "\"");
    // Handed back as a name, because the template it refers to is looked up later by
    // ReadController.
    f.Read("bullet", bulletName);
    f.Read("bulletCount", p.bulletCount);
    f.Read("angle", p.angle);
    f.Read("aim", p.aim);
    f.Read("spread", p.spread);
    f.Read("speed", p.speed);
    f.Read("speedRange", p.speedRange);
    f.Read("accelSpeed", p.accelSpeed);
    f.Read("accelTurn", p.accelTurn);
    f.Read("spiralStep", p.spiralStep);
    f.Read("burstInterval", p.burstInterval);
    f.Read("waveSpeed", p.waveSpeed);
    f.Read("waveRangeSize", p.waveRangeSize);
    f.Read("homingAngleSpeed", p.homingAngleSpeed);
    f.Read("pauseAndResume", p.pauseAndResume);
    f.Read("pauseTime", p.pauseTime);
    f.Read("resumeTime", p.resumeTime);
    f.Read("repeats", p.repeats);
    f.Read("volleyDelay", p.volleyDelay);
    f.Read("endDelay", p.endDelay);
    if (p.bulletCount < 1) errors.Add(where + ": \"bulletCount\" must be at least 1");
    if (p.repeats < 1) errors.Add(where + ": \"repeats\" must be at least 1");
    if (p.volleyDelay < 0 || p.endDelay < 0 || p.burstInterval < 0) errors.Add(where + ": delays must not be negative");
    if (bulletName.empty()) errors.Add(where + ": no \"bullet\" template");
}

void ReadController(PatternShotController& c, const FieldReader& f) {
    f.Read("loop", c.loop);
    f.Read("startDelay", c.startDelay);
    auto it = f.json.find("patterns");
    if (it == f.json.end() || !it->is_array() || it->empty()) {
        f.errors.Add(f.where + ": \"patterns\" must be a non-empty array");
        return;
    }
    // Sized once, before any pattern is read: a bad entry keeps a default pattern in its slot, and
    // the numbers in messages match the content.
    c.patterns.assign(it->size(), ShotPattern{});
    for (std::size_t i = 0; i < it->size(); ++i) {
        const std::string where = f.where + ": pattern " + std::to_string(i);
        if (!(*it)[i].is_object()) {
            f.errors.Add(where + " must be an object");
            continue;
        }
        std::string bullet;
        ReadPattern((*it)[i], where, f.errors, c.patterns[i], bullet);
        // ReadPattern has already reported the empty name, so no step is queued to report it
        // twice.
        if (bullet.empty()) continue;
        PatternShotController* controller = &c;
        ContentErrors* errors = &f.errors;
        // Waits for the built objects, so a pattern may name a template that comes later.
        DeferTemplateStep([controller, i, bullet, where, errors](const std::vector<GameObject*>& built) {
            for (GameObject* o : built) {
                // The search goes on past an object of the right name that has no PatternBullet;
                // the first with both is taken.
                if (o->name != bullet) continue;
                if (const PatternBullet* b = o->GetComponent<PatternBullet>()) {
                    controller->patterns[i].bullet = b;
                    return;
                }
            }
            errors->Add(where + ": \"bullet\" names \"" + bullet + "\", which is not a template with a PatternBullet");
        });
    }
}

}  // namespace

void RegisterBossComponents() {
    // Included here so that one call registers the game's component types along with the boss
    // ones.
    RegisterGameComponents();
    ComponentRegistry::Register<DVBoss>("DVBoss", ReadBoss<DVBoss>);
    ComponentRegistry::Register<DVBoss1>("DVBoss1", [](DVBoss1& b, const FieldReader& f) {
        ReadPatternBoss(b, f);
        // Read as an int and range-checked before the cast, so an invalid number is never stored:
        // 4 adds an error and typeBoss keeps its former value.
        int type = static_cast<int>(b.typeBoss);
        f.Read("typeBoss", type);
        if (type < 0 || type > 3) {
            f.errors.Add(f.where + ": \"typeBoss\" must be 0 to 3");
        } else {
            b.typeBoss = static_cast<TypeBoss>(type);
        }
    });
    ComponentRegistry::Register<DVBoss2>("DVBoss2", ReadPatternBoss<DVBoss2>);
    ComponentRegistry::Register<DVBoss3>("DVBoss3", ReadPatternBoss<DVBoss3>);
    ComponentRegistry::Register<DVBoss5>("DVBoss5", ReadPatternBoss<DVBoss5>);
    ComponentRegistry::Register<DVBoss6>("DVBoss6", ReadPatternBoss<DVBoss6>);
    ComponentRegistry::Register<BossScore>("BossScore", [](BossScore& s, const FieldReader& f) {
        f.Read("Score", s.Score);
        if (s.Score < 0) f.errors.Add(f.where + ": \"Score\" must not be negative");
    });
    // Registered by name alone, with no field reader.
    ComponentRegistry::Register<DVBulletBoss>("DVBulletBoss");
    ComponentRegistry::Register<bulletBoss2>("bulletBoss2");
    ComponentRegistry::Register<bulletBoss3>("bulletBoss3");
    ComponentRegistry::Register<bulletBoss4>("bulletBoss4");
    ComponentRegistry::Register<bulletBoss5>("bulletBoss5");
    ComponentRegistry::Register<bulletBoss6>("bulletBoss6");
    ComponentRegistry::Register<PatternBullet>("PatternBullet");
    ComponentRegistry::Register<PatternShotController>("PatternShotController", ReadController);
}
