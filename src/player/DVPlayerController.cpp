/*
 * Runs the player's ship through a level: steering, weapon state, shield, death and continue, and
 * the choice of the lightning target. InitPlayer resets the ship, and a press in the Waiting state
 * runs LevelStart, which passes through Ready to Play. From then on Update steers it. A hit leads
 * through OnHit and DieTask to either Revive or SetGameOver. The methods coordinate through the
 * global game state, isDie, _isMove and Time::timeScale, so the order in which these are set
 * matters.
 */
#include "player/DVPlayerController.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "endless/GameController.hpp"
#include "frontend/GamePage.hpp"
#include "frontend/GamePopup.hpp"
#include "frontend/PageAnimation.hpp"
#include "frontend/PopupContinue.hpp"
#include "frontend/SoundController.hpp"
#include "level/BackgroundScroll.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/LoadingManager.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Debug.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/ScreenCapture.hpp"
#include "platform/render/Texture.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "player/DVBulletManager.hpp"
#include "player/DVRocket.hpp"
#include "profile/GameData.hpp"

namespace {

bool OnPhone() {
    return Input::platform == RuntimePlatform::Android || Input::platform == RuntimePlatform::IPhonePlayer;
}

void PlaySound(AudioClip* SoundController::*clip) {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->*clip, 1);
}

StateGame State() { return DVGameManager::stateGame; }

}  // namespace

void DVPlayerController::Awake() {
    Instance = this;
    if (OnPhone()) _eventIndex = 0;
    // Taken once, before anything moves the ship; InitPlayer and Revive both return it here.
    DefaultPosition = transform().position();
}

void DVPlayerController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DVPlayerController::Start() {
    // The result popup shows the photo at about a third of the screen's width:
    // half the screen's size on each side is sharp there and costs a quarter.
    ScreenShot = Texture::CreateRenderTarget(std::max(1, Screen::width / 2), std::max(1, Screen::height / 2));
}

void DVPlayerController::RemapReferences(CloneMap& map) {
    map.Remap(EffectDie);
    map.Remap(Particle);
    map.Remap(Duoi);
    for (Transform*& gun : arrGun1) map.Remap(gun);
    map.Remap(Animation);
    map.Remap(btnRocket);
    map.Remap(btnPause);
    map.Remap(goSafe);
    map.Remap(goEffStartBullet5);
    map.Remap(goRocket);
    map.Remap(trContent);
    map.Remap(trRocket);
    map.Remap(_collider);
}

// Undoes what DieTask and SetGameOver switched off, and restores the scale that LevelStart shrinks
// to 0.8. Both a new level and a revival go through it.
void DVPlayerController::OnInit() {
    if (EffectDie) EffectDie->SetActive(false);
    transform().localEulerAngles = Vector3::zero();
    transform().localScale = {1, 1, 1};
    isDie = false;
    if (_collider) _collider->SetEnabled(true);
    if (Animation) Animation->gameObject().SetActive(true);
    if (Duoi) Duoi->SetActive(true);
    SetButtonRocket(false);
    gameObject().SetActive(true);
}

void DVPlayerController::InitPlayer() {
    const int ship = GameData::SelectedShip();
    if (Particle && GameController::Instance && ship >= 0 &&
        ship < static_cast<int>(GameController::Instance->ColorShips.size())) {
        Particle->startColor = GameController::Instance->ColorShips[static_cast<std::size_t>(ship)];
    }
    if (Animation && DVGameManager::Instance && ship >= 0 &&
        ship < static_cast<int>(DVGameManager::Instance->SpineAnim.size())) {
        Animation->SetSkeletonData(DVGameManager::Instance->SpineAnim[static_cast<std::size_t>(ship)]);
        Animation->Rebuild();
    }

    if (Camera* camera = Camera::main()) {
        const float h = camera->orthographicSize;
        const float a = camera->aspect();
        // The bounds assume a camera centred on the origin. With size 5 and aspect 0.5, x runs
        // from -2.3 to 2.3 and y from -3.2 to 4.7, so the margin at the bottom is wider than at
        // the top.
        _limitMaxX = h * a - 0.2f;
        _limitMinX = -(h * a - 0.2f);
        _limitMaxY = h - 0.3f;
        _limitMinY = 1.5f - (h - 0.3f);
    } else {
        Debug::LogError("DVPlayerController: no main camera, the ship's bounds stay as they are");
    }

    transform().SetPosition(DefaultPosition);
    LevelBullet(1);
    isMaxBullet = false;
    // Must come before OnEndMove, which returns early while isDie is set and would then leave an
    // old drag active.
    OnInit();
    OnEndMove();
    // Comes after the level reset and works out the damage again, now for the selected weapon. The
    // gun's task starts last and stays silent until the state is Play.
    SetBulletType(GameData::BulletType());
    if (DVBulletManager::Instance) DVBulletManager::Instance->StartFire();
}

// ---- every frame and steering ----

void DVPlayerController::Update() {
    if (State() == StateGame::Waiting) {
        if ((Input::GetMouseButton(0) || Input::touchCount() > 0) && !PointerOverUi()) StartLevel();
        return;
    }
    if (!IsMove2 || isDie) return;
    if (State() == StateGame::Play || State() == StateGame::Win) {
        // A second finger doubles the game speed, and going back to one restores the default. With
        // no finger down the scale is left alone, so the slow motion set by OnEndMove persists.
        if (Input::touchCount() == 2) {
            Time::timeScale = 2;
        } else if (Input::touchCount() == 1) {
            Time::timeScale = GameData::DefaultTime;
        }
        // Phones read touches; a desktop steers with the mouse until touches arrive.
        if (OnPhone() || Input::touchCount() > 0) {
            TouchSteering();
        } else {
            MouseSteering();
        }
    }
    // Counted in every state but Waiting, as long as the ship is alive and IsMove2 is set.
    GameData::TimePlay(GameData::TimePlay() + Time::deltaTime);
}

bool DVPlayerController::PointerOverUi() const { return EventSystem::IsPointerOverGameObject(_eventIndex); }

Vector3 DVPlayerController::PointerWorld(Vector2 screen) const {
    Camera* camera = Camera::main();
    // Without a camera the ship's own position stands in for the pointer, so a drag leaves it
    // where it is.
    if (!camera) return transform().position();
    Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    p.z = 0;
    return p;
}

void DVPlayerController::MouseSteering() {
    const Vector3 p = PointerWorld(Input::mousePosition());
    // The press is handled before the held button, so OnMove in the same frame already uses this
    // press's offset.
    if (Input::GetMouseButtonDown(0)) OnStartMove(p);
    if (Input::GetMouseButton(0)) OnMove(p);
    if (Input::GetMouseButtonUp(0)) OnEndMove();
}

void DVPlayerController::TouchSteering() {
    if (Input::touchCount() == 0) return;
    touch = Input::GetTouch(0);
    const Vector3 p = PointerWorld(touch.position);
    switch (touch.phase) {
        case TouchPhase::Began:
            fingerId = touch.fingerId;
            OnStartMove(p);
            break;
        case TouchPhase::Moved:
            // When the first finger lifts, another one can become touch 0 without a Began phase.
            // Taking a new offset for it keeps the ship from jumping by the distance between the
            // fingers.
            if (touch.fingerId != fingerId) {
                fingerId = touch.fingerId;
                OnStartMove(p);
            }
            OnMove(p);
            break;
        case TouchPhase::Ended:
            OnEndMove();
            break;
        default:
            break;
    }
}

// Keeps the gap between ship and pointer, so the ship follows the drag without snapping under the
// finger. With the ship at (0, -3) and a press at (1, -4) the gap is (-1, 1); dragging to (2, -4)
// then aims at (1, -3). A refused press leaves _isMove as it was, and OnMove ignores drags while
// that is false.
void DVPlayerController::OnStartMove(Vector3 p) {
    if (PointerOverUi()) return;
    if (State() == StateGame::Pause || State() == StateGame::GameOver || isDie || !IsMove2) return;
    Time::timeScale = GameData::DefaultTime;
    deltaPos = transform().position() - p;
    _isMove = true;
    SetButtonRocket(false);
}

void DVPlayerController::OnMove(Vector3 p) {
    if (!_isMove) return;
    Vector3 t = p + deltaPos;
    t.x = std::clamp(t.x, _limitMinX, _limitMaxX);
    t.y = std::clamp(t.y, _limitMinY, _limitMaxY);
    tempPosition = t;
    const Vector3 pos = transform().position();
    // The tilt follows the sideways distance still to cover, 20 degrees per unit: a target 0.5 to
    // the right gives -10 degrees. It levels out as the ship arrives.
    transform().localEulerAngles = {0, 0, (pos.x - t.x) * 20};
    // The share of the remaining way covered this frame. Capped at 1, so that a long frame lands
    // on the target instead of overshooting it.
    const float k = std::clamp(Time::deltaTime * static_cast<float>(LefpSpeed), 0.0f, 1.0f);
    transform().SetPosition({pos.x + (t.x - pos.x) * k, pos.y + (t.y - pos.y) * k, 0});
}

// Letting go during Play slows the game to a fifth and offers the rocket button; the next
// OnStartMove reverses both.
void DVPlayerController::OnEndMove() {
    if (State() == StateGame::Pause || State() == StateGame::GameOver || isDie || !IsMove2) return;
    _isMove = false;
    if (State() == StateGame::Play) Time::timeScale = 0.2f;
    SetButtonRocket(true);
}

// ---- level start ----

void DVPlayerController::StartLevel() { StartSequence(LevelStart()); }

Task DVPlayerController::LevelStart() {
    if (GamePage::Instance) GamePage::Instance->ResetScore();
    // Set before the first wait, so that Update leaves its Waiting branch and a press that is
    // still held does not start a second sequence.
    DVGameManager::stateGame = StateGame::Ready;
    Transform& t = transform();
    Tweens::Move(t, t.position() + Vector3{0, 1.0f / 3.0f, 0}, 0.5f).SetEase(Ease::OutBack, 4);
    if (BackgroundScroll* bg = BackgroundScroll::Instance) {
        // The callback holds a plain pointer to the background, hence the link to that object.
        Tweens::Value(bg->Speed, 1, 1.5f, [bg](float v) { bg->Speed = v; }).SetLink(bg->gameObject());
    }
    // Killed (StopAll, the level torn down): the level does not start.
    const bool shrunk = co_await Tweens::Scale(t, 0.8f, 0.5f);
    if (!shrunk) co_return;

    DVGameManager::stateGame = StateGame::Play;
    // The finger that started the level is usually still down and sends no new Began, so the drag
    // is begun by hand. The state is already Play here, which SetButtonRocket needs in order to
    // hide the button.
    const Vector2 screen = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    OnStartMove(PointerWorld(screen));
    // The effect receives the rest of the start as a callback and must call it, or the enemies
    // never begin. Without an effect the start goes on at once.
    if (ReadyEffect) {
        ReadyEffect([this] { OnReadyDone(); });
    } else {
        OnReadyDone();
    }
    if (GamePage::Instance && GamePage::Instance->PageAnimation) {
        GamePage::Instance->PageAnimation->RunAnimationIn({});
    }
}

// The map and the shield start only if the ship is still active. The photo is first tried after 2
// seconds and then every 60.
void DVPlayerController::OnReadyDone() {
    if (gameObject().activeInHierarchy()) {
        if (DVLoadMap::Instance) DVLoadMap::Instance->RunGame();
        SetSafe();
    }
    InvokeRepeating("TakeScreenshot", 2, 60, [this] { TakeScreenshot(); });
}

// ---- weapon state ----

void DVPlayerController::SetBulletType(int type) {
    const auto fits = [type](const std::vector<float>& list) {
        return type >= 0 && type < static_cast<int>(list.size());
    };
    // All three tables must cover the kind before anything is changed, so a bad kind leaves the
    // old weapon whole.
    if (!fits(_rateAttack) || !fits(_speedBullet) || !fits(_damBullet)) {
        Debug::LogError("DVPlayerController.SetBulletType: no weapon entry for bullet kind " + std::to_string(type));
        return;
    }
    const auto i = static_cast<std::size_t>(type);
    // Set before ApplyBulletDamage, which looks up its entries by Id; the gun also picks its
    // volley pattern from it.
    Id = type;
    if (DVBulletManager* m = DVBulletManager::Instance) {
        m->SetBulletRate(_rateAttack[i]);
        m->BulletSpeed = _speedBullet[i];
    }
    ApplyBulletDamage();
}

// The level itself has no cap, only the bullet count has. At level 7 the gun still fires with
// count 5, but the centre bullet of a fan does DamBullet + 7 × PercentBonus, which is 2.4 times
// DamBullet.
void DVPlayerController::LevelBullet(int value) {
    _levelBullet = value;
    DVBulletManager* m = DVBulletManager::Instance;
    if (!m) return;
    m->NumBullet = std::min(value, 5);
    ApplyBulletDamage();
}

void DVPlayerController::ApplyBulletDamage() const {
    DVBulletManager* m = DVBulletManager::Instance;
    if (!m) return;
    if (Id < 0 || Id >= static_cast<int>(_damBullet.size())) {
        Debug::LogError("DVPlayerController: no damage entry for bullet kind " + std::to_string(Id) +
                        ", the damage stays as it is");
        return;
    }
    int upgrade = 1;
    if (Id < static_cast<int>(GameData::BulletInfors.size())) {
        upgrade = GameData::BulletInfors[static_cast<std::size_t>(Id)].BulletLevel;
    } else {
        Debug::LogWarning("DVPlayerController: no bullet record for kind " + std::to_string(Id) +
                          ", upgrade level 1 used");
    }
    // For a table damage of 2, kind 1 and upgrade level 3 with the gun's default bases, this is 2
    // × 1.2 = 2.4, and the bonus per power level becomes 0.48.
    m->DamBullet = _damBullet[static_cast<std::size_t>(Id)] * m->GetDamFollowLevelDam(Id, upgrade);
    m->PercentBonus = m->DamBullet * 0.2f;
}

// Applies a picked-up power-up. Id 4 gives the maximum count for 5 seconds, id 3 or the weapon
// already in use raises the power level, and another id switches the weapon and keeps the level.
void DVPlayerController::SetBullet(int prId) {
    if (prId == 4) {
        PlaySound(&SoundController::ItemS);
        isMaxBullet = true;
        // Drops the timer of an earlier pickup, which would otherwise end the new period too soon.
        CancelInvoke("CancelMaxBullet");
        Invoke("CancelMaxBullet", 5, [this] { CancelMaxBullet(); });
    } else if (prId != 3 && prId != Id) {
        PlaySound(&SoundController::ItemChangeBullet);
        SetBulletType(prId);
    } else {
        PlaySound(&SoundController::ItemUpgrade);
        LevelBullet(LevelBullet() + 1);
    }
}

// Does nothing outside Play, so callers that need the button hidden in another state must do it
// themselves, as OnHit does before the state changes. With no rockets left the button still
// appears but cannot be pressed.
void DVPlayerController::SetButtonRocket(bool isShow) {
    if (State() != StateGame::Play || !btnRocket) return;
    btnRocket->gameObject().SetActive(isShow);
    btnRocket->interactable = GameData::Rocket() > 0;
    // The button is a widget: its position is in view pixels, the point beside the ship in the world.
    Camera* camera = Camera::main();
    if (trRocket && camera) {
        Vector3 at = camera->WorldToScreenPoint(trRocket->position());
        at.z = 0;
        btnRocket->transform().SetPosition(at);
    }
}

// Returns null when the template is missing, so callers must check the result.
DVRocket* DVPlayerController::InstanceRocket() {
    DVRocket* tpl = goRocket ? goRocket->GetComponent<DVRocket>() : nullptr;
    if (!tpl) {
        Debug::LogError("DVPlayerController: no rocket template (goRocket with a DVRocket)");
        return nullptr;
    }
    DVRocket& rocket = tpl->Spawn();
    rocket.transform().localScale = {1, 1, 1};
    return &rocket;
}

// ---- being hit, death and continue ----

void DVPlayerController::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag("Enemy")) return;
    // The enemy takes its damage even while the ship is shielded.
    if (Transform* parent = other.transform().parent()) parent->gameObject().SendMessage(&HitReceiver::OnHit, 50);
    OnHit();
}

// Setting isDie at once means that several enemies touching the ship together cost one life. The
// shield counts through goSafe or _isProtect, so it also works without a shield object.
void DVPlayerController::OnHit() {
    if (isDie || (goSafe && goSafe->activeSelf()) || _isProtect) return;
    if (State() == StateGame::Win || State() == StateGame::GameOver) return;
    if (DVGameManager::Instance) DVGameManager::Instance->SetLife(-1);
    // Ends the slow motion or double speed that may be on at the moment of the hit.
    Time::timeScale = GameData::DefaultTime;
    // Kept for SetGameOver, which places the ship at this x.
    dxDie = transform().position().x;
    if (btnRocket) btnRocket->gameObject().SetActive(false);
    isDie = true;
    StartCoroutine(DieTask());
    PlaySound(&SoundController::PlayerDie);
}

// Hides the ship's parts but leaves its own object active, because deactivating that would end
// this task before the continue offer appears.
Task DVPlayerController::DieTask() {
    if (EffectDie) EffectDie->SetActive(true);
    if (Duoi) Duoi->SetActive(false);
    if (_collider) _collider->SetEnabled(false);
    if (Animation) Animation->gameObject().SetActive(false);
    // From here the gun stops firing and Update stops steering, since both look for other states.
    DVGameManager::stateGame = StateGame::GameOver;
    co_await WaitForSeconds(2);
    // Freezes the game while the offer is open. Both answers set the time scale again, and any new
    // way out of the popup must do so too.
    Time::timeScale = 0;
    if (PopupContinue::ins) {
        PopupContinue::ins->Show([this] { Revive(); }, [this] { SetGameOver(); });
    } else {
        // Without the offer the game would stay frozen: the run is lost at once.
        Debug::LogError("DVPlayerController: no continue popup (PopupContinue.ins), the run ends");
        SetGameOver();
    }
    co_return;
}

void DVPlayerController::Revive() {
    if (GameData::PlayMode == PlayModes::Endless) {
        // In endless mode a revival halves the power level, rounding up: 5 becomes 6 and then 3, 4
        // becomes 2, and 1 stays 1. Other modes keep the level.
        if (LevelBullet() % 2 == 1) LevelBullet(LevelBullet() + 1);
        LevelBullet(LevelBullet() / 2);
        if (LevelBullet() == 0) LevelBullet(1);
    }
    Time::timeScale = GameData::DefaultTime;
    OnInit();
    // The shield goes up before the state returns to Play, because hits count again from then on.
    SetSafe();
    DVGameManager::stateGame = StateGame::Play;
    transform().SetPosition(DefaultPosition);
}

// Ends the run. The state is written directly first, so it holds even without a manager.
// Deactivation comes last, as it ends the ship's tasks and, through OnDisable, the firing.
void DVPlayerController::SetGameOver() {
    Time::timeScale = 1;
    isDie = false;
    DVGameManager::stateGame = StateGame::GameOver;
    if (DVGameManager::Instance) DVGameManager::Instance->ChangeState(StateGame::GameOver);
    transform().SetPosition({dxDie, dyInit, 0});
    gameObject().SetActive(false);
}

void DVPlayerController::SetSafe() {
    // A new safe period replaces one still running, so the shield lasts its full time.
    if (IsRunning(safe_)) StopCoroutine(safe_);
    safe_ = StartCoroutine(SafeTask());
}

Task DVPlayerController::SafeTask() {
    if (goSafe) goSafe->SetActive(true);
    _isProtect = true;
    co_await WaitForSeconds(1);
    // The last 4 seconds start only once the loading screen is gone, so the shield lasts at least
    // 5 seconds in all. A missing manager counts as loaded, which keeps the wait from lasting
    // forever.
    co_await WaitUntil([] {
        const DVGameManager* gm = DVGameManager::Instance;
        return !gm || !gm->loadingManager || !gm->loadingManager->gameObject().activeInHierarchy();
    });
    co_await WaitForSeconds(4);
    if (goSafe) goSafe->SetActive(false);
    _isProtect = false;
    co_return;
}

void DVPlayerController::StopAll() {
    CancelInvoke();
    StopAllCoroutines();
    // A killed scale tween reports false to LevelStart, which then quits without starting the
    // level.
    Tweens::Kill(transform());
}

// ---- lightning targeting ----

bool DVPlayerController::isOnScreen(Vector3 pos) const {
    const Vector3 ship = transform().position();
    return pos.x > -3.6f && pos.x < 3.6f && pos.y < 6.8f && pos.y > ship.y && std::abs(pos.x - ship.x) < dXBullet5;
}

// Picks the lightning's target among the enemies that pass isOnScreen, or null when there is none.
// They are sorted by distance, with equal distances kept in list order.
GameObject* DVPlayerController::getTargetBullet5() const {
    if (!DVLoadMap::Instance) return nullptr;
    const std::vector<GameObject*> enemies = DVLoadMap::Instance->GetListEnemy();
    if (enemies.empty()) return nullptr;
    const Vector3 ship = transform().position();
    struct Candidate {
        GameObject* object;
        float distance;
    };
    std::vector<Candidate> inRange;
    for (GameObject* e : enemies) {
        const Vector3 p = e->transform().position();
        if (!isOnScreen(p)) continue;
        inRange.push_back({e, std::hypot(p.x - ship.x, p.y - ship.y)});
    }
    if (inRange.empty()) return nullptr;
    std::stable_sort(inRange.begin(), inRange.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    const std::size_t n = inRange.size();
    int pick = 0;
    // With one or two candidates the nearest is taken; with more, the draw is among the nearest
    // few. The bounds passed stay below n, so the index is valid.
    if (n >= 4) {
        pick = Random::Range(0, 3);
    } else if (n == 3) {
        pick = Random::Range(0, 2);
    }
    return inRange[static_cast<std::size_t>(pick)].object;
}

// ---- screenshot and deactivation ----

void DVPlayerController::TakeScreenshot() {
    if (State() != StateGame::Play) return;
    if (GamePopup::ins && GamePopup::ins->gameObject().activeInHierarchy()) return;
    StartCoroutine(ScreenshotTask());
}

Task DVPlayerController::ScreenshotTask() {
    // Waits until the frame is drawn, so the picture shows a finished image.
    co_await EndOfFrame{};
    if (ScreenShot) ScreenCapture::CaptureScreenshotIntoTexture(*ScreenShot);
    co_return;
}

// The firing task belongs to the gun, not to the ship, so it must be stopped explicitly here.
// InitPlayer starts it again.
void DVPlayerController::OnDisable() {
    // Deactivation has ended the tasks and delayed calls (the screenshot, CancelMaxBullet).
    if (DVBulletManager::Instance) DVBulletManager::Instance->StopFire();
}
