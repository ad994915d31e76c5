/*
 * Turns a change of level state into what ends the level, and keeps the drumstick and rocket
 * counts of a run. ChangeState stores the shared state first, then opens the game-over popup, or
 * unlocks through the map page and starts ShowWin, which clears the field, waits, flies the ship
 * to the centre and opens the victory popup. Drumsticks feed SetDuiGa, which pays out through
 * SetRocket; the rocket button spends through the same method. The wave banner hands over to
 * BossWarning on a boss wave.
 */
#include "level/DVGameManager.hpp"

#include <algorithm>
#include <cctype>

#include "bosses/BossBulletKinds.hpp"
#include "bosses/PatternBulletPool.hpp"
#include "frontend/ArcadeMapPage.hpp"
#include "frontend/GamePopup.hpp"
#include "frontend/PageManager.hpp"
#include "level/BannerFit.hpp"
#include "level/BossWarning.hpp"
#include "level/DVLoadMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "player/DVItem.hpp"
#include "player/DVPlayerController.hpp"
#include "player/DVRocket.hpp"
#include "player/ItemKinds.hpp"
#include "profile/GameData.hpp"

void DVGameManager::Awake() {
    Instance = this;
    // The field starts at 0, a threshold at which a call of SetDuiGa with even one drumstick would
    // pay out a rocket.
    MaxDuiGa = 25;
}

void DVGameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DVGameManager::ChangeState(StateGame state) {
    stateGame = state;
    // The run's coins (GameData::Coin) are not paid into the balance here: the
    // result popup is the one place that credits them, so a run is paid once.
    switch (state) {
        case StateGame::GameOver:
            if (GamePopup::ins) GamePopup::ins->ShowGameover();
            break;
        case StateGame::Win:
            // Normal speed comes back before ShowWin starts, because its flight tween is not set
            // to unscaled time.
            Time::timeScale = 1;
            if (PageManager::Instance && PageManager::Instance->ArcadeMapPage) {
                PageManager::Instance->ArcadeMapPage->OpenLevel(GameData::CurrentMap());
            }
            StartCoroutine(ShowWin());
            break;
        default:
            break;
    }
}

Task DVGameManager::ShowWin() {
    DisableItemEnemy();
    co_await WaitForSeconds(4);
    // Looked up after the wait, since the ship may be gone by then. The popup opens from one of
    // two places: here without a ship, or at the end of the 2 second flight.
    DVPlayerController* ship = DVPlayerController::Instance;
    if (!ship) {
        if (GamePopup::ins) GamePopup::ins->ShowVictory();
        co_return;
    }
    ship->IsMove2 = false;
    ship->transform().localEulerAngles = Vector3::zero();
    Tweens::Move(ship->transform(), Vector3::zero(), 2).OnComplete([] {
        if (GamePopup::ins) GamePopup::ins->ShowVictory();
    });
}

void DVGameManager::DisableItemEnemy() {
    // Disable may park the egg, which changes the list being walked.
    Trung::ForEachInUse([](Trung& egg) {
        if (DVItem* item = egg.gameObject().GetComponent<DVItem>()) item->Disable();
    });
    BulletSpace::RecycleAll();
    BulletChicken9::RecycleAll();
    Shit::RecycleAll();
    bulletBoss2::RecycleAll();
    bulletBoss3::RecycleAll();
    bulletBoss4::RecycleAll();
    bulletBoss5::RecycleAll();
    bulletBoss6::RecycleAll();
    RemoveDanBoss();
}

void DVGameManager::RemoveDanBoss() {
    if (!DVLoadMap::Instance || !DVLoadMap::Instance->isWaveBoss() || !PatternBulletPool::Instance) return;
    for (Transform* bullet : PatternBulletPool::Instance->transform().children()) bullet->gameObject().SetActive(false);
}

void DVGameManager::SetInfoWave(const std::string& value, int wave) {
    if (!TxtWave) return;
    std::string text = "Wave " + std::to_string(wave) + "/" + std::to_string(DVLoadMap::countWave);
    // std::toupper is undefined for negative values, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    TxtWave->text = text;
    Transform& banner = TxtWave->transform();
    // A banner still shrinking from the wave before must not take this one with it.
    Tweens::Kill(banner);
    // The boss wave is announced by the warning banner instead.
    if (BossWarning::Instance && DVLoadMap::idBoss != -1 && wave == DVLoadMap::countWave) {
        banner.localScale = Vector3::zero();
        BossWarning::Instance->Show(value);
        return;
    }
    // It pops in from three times its size, or from as large as fits the screen.
    const float room = BannerFit::CanvasWidth(TxtWave->gameObject());
    const float width = TxtWave->preferredWidth();
    const float size = BannerFit::Scale(1, width, room);
    // With a text 300 wide in a room of 800, 736 units are free between the margins, so the banner
    // starts at about 2.45 instead of 3 and settles at 1.
    const float start = BannerFit::Scale(3, width, room);
    banner.localScale = {start, start, start};
    Tweens::Scale(banner, size, 0.5f).SetEase(Ease::OutBack).SetUnscaledTime();
    // Both tweens start counting now, so the banner shrinks 3 seconds after it appeared, not 3
    // seconds after the pop-in ended.
    Tweens::Scale(banner, 0, 0.3f).SetDelay(3).SetUnscaledTime();
}

void DVGameManager::SetDuiGa(int value) {
    DuiGa += value;
    if (DuiGa >= MaxDuiGa) {
        SetRocket(1);
        // The rest is carried over: 24 drumsticks plus 3 make 27, which gives one rocket and
        // leaves 2.
        DuiGa -= MaxDuiGa;
    }
}

void DVGameManager::SetRocket(int value) {
    GameData::Rocket(GameData::Rocket() + value);
    if (GameData::Rocket() <= 0) {
        GameData::Rocket(0);
        if (btnRocket) btnRocket->interactable = false;
    }
}

void DVGameManager::ClickButtonRocket() {
    SetRocket(-1);
    if (DVPlayerController* ship = DVPlayerController::Instance) {
        if (DVRocket* rocket = ship->InstanceRocket()) {
            rocket->transform().SetPosition(ship->transform().position());
            rocket->Init();
        }
    }
    if (goBg) {
        Transform& bg = goBg->transform();
        Tweens::Kill(bg);
        // A shake cut off halfway leaves an odd scale, so the background goes back to 1 before the
        // next one.
        bg.localScale = {1, 1, 1};
        Tweens::ShakeScale(bg, 2, 0.1f, 10, 0, true).SetDelay(0.3f);
    }
}

void DVGameManager::SetScore(int value) { GameData::Score(GameData::Score() + value); }

void DVGameManager::StopAll() { StopAllCoroutines(); }
