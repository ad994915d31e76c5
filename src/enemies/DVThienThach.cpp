/*
 * Flies a rock from Init until it leaves the field or runs out of hit points. Init copies the
 * wave's settings and schedules Move; Move at the lower edge and OnHit at zero HP both end in
 * DisableEnemy, which stops the flight, hides the body and, after a wait, calls the OnRecyle
 * subscribers. The destroyed_ flag keeps the two endings from both happening, and Init must run
 * before each new flight to clear it.
 */
#include "enemies/DVThienThach.hpp"

#include "enemies/DVChickenManager.hpp"
#include "frontend/SoundController.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/tasks/TaskScheduler.hpp"
#include "player/DVItem.hpp"
#include "profile/GameData.hpp"

void DVThienThach::OnCloned() {
    Cloneable<DVThienThach>::OnCloned();
    // The copy constructor brings the original's subscribers along; left in place, the end of this
    // copy would call them for the original.
    OnRecyle.clear();
    destroyed_ = false;
}

void DVThienThach::Awake() {
    // The one play scene lives as long as the process, so a rock outlives every level as it is.
    if (!audio) audio = gameObject().GetComponent<AudioSource>();
}

void DVThienThach::RemapReferences(CloneMap& map) {
    map.Remap(effExplode);
    map.Remap(goBody);
    map.Remap(audio);
}

void DVThienThach::OnDisable() { CancelInvoke("Move"); }

void DVThienThach::Update() {
    if (spin != 0 && goBody && DVGameManager::stateGame == StateGame::Play) {
        goBody->transform().localEulerAngles.z += spin * Time::deltaTime;
    }
}

void DVThienThach::Init(const InfoEnemy& info) {
    const InfoMap& wave = DVLoadMap::infoMap;
    switch (wave.idThienThach) {
        case 1:
            arrow = {0, -1, 0};
            break;
        case 2:
            // Normalized so that a slanted rock covers the same distance per step as a straight
            // one: the length is about 7.34, giving roughly (-0.49, -0.87).
            arrow = Vector3(-3.6f, -6.4f, 0).normalized();
            break;
        default:
            arrow = Vector3(3.6f, -6.4f, 0).normalized();
            break;
    }
    target = {wave.posStart.x, wave.posStart.y, 0};
    if (goBody) goBody->SetActive(true);
    id = info.Type;
    speed = wave.Speed;
    HP = static_cast<float>(info.Health);
    destroyed_ = false;
    // A second Init without this would leave two schedules running and double the flight speed.
    CancelInvoke("Move");
    Move();
    InvokeRepeating("Move", kStepTime, kStepTime, [this] { Move(); });
}

void DVThienThach::Move() {
    if (DVGameManager::stateGame != StateGame::Play || destroyed_) return;
    // Along the rock's own axes, so a turned holder turns the flight with it.
    const Vector3 step = arrow * (kStep * speed);
    // At speed 2 a step is 0.1 * 2 = 0.2 units, and 50 steps a second make 10 units per second.
    transform().Translate(transform().right() * step.x + transform().up() * step.y);
    if (transform().position().y <= kBottom) StartCoroutine(DisableEnemy(false));
}

void DVThienThach::OnHit(float prDame) {
    // Several hits can land in one physics step: only the first one destroys the rock.
    if (destroyed_) return;
    // The match is exact: with 150 HP, a hit of 7 leaves 50, while a hit of 6 leaves 144.
    HP -= prDame == kRocketDamage ? kRocketCounts : prDame;
    if (HP > 0) return;
    HP = 0;
    const Vector3 at = transform().position();
    DVChickenManager* drops = DVChickenManager::Instance;
    if (isHopQua) {
        // The limit is drawn anew before each try, so 10 to 15 tries, more often few.
        for (int tries = 0; drops && tries < Random::Range(10, 16); ++tries) {
            if (DVItem* coin = drops->InstanceItem({TypeItem::Gold, TypeItem::Silver})) coin->Init(at, idBonus);
        }
    } else {
        GameData::Score(GameData::Score() + id + 3);
    }
    StartCoroutine(DisableEnemy(true));
    if (audio && (!SoundController::Instance || SoundController::Instance->OnSound)) audio->Play();
    if (idBonus != -1 && drops) {
        if (DVItem* powerUp = drops->InstanceItem({TypeItem::BonusBullet})) powerUp->Init(at, idBonus);
    }
}

Task DVThienThach::DisableEnemy(bool isVaCham) {
    // Set before the wait, so hits and steps during those two seconds return early.
    destroyed_ = true;
    CancelInvoke("Move");
    if (goBody) goBody->SetActive(false);
    if (effExplode) {
        effExplode->gameObject().SetActive(isVaCham);
        if (isVaCham) effExplode->Play();
    }
    co_await WaitForSeconds(2);
    // Init shows the body again without placing it, so its offset is cleared here for the next
    // flight.
    if (goBody) goBody->transform().localPosition = Vector3::zero();
    if (effExplode) effExplode->gameObject().SetActive(false);
    // Comes last because a parked rock can be handed out again, and must not still show its
    // explosion.
    for (std::size_t i = 0; i < OnRecyle.size(); ++i) OnRecyle[i]();
}
