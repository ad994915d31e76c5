/*
 * Runs the level-start popup from its placement until the run begins. SetPosition comes before
 * ShowPage: it puts the panel, small, at its starting point and stores that place in savePosition,
 * to which HidePage sends it back. GameData holds the chosen bullet kind between showings; a
 * bullet click writes it, and OnButtonStartClick copies it to DVPlayerController::Id before the
 * run starts. GameData::PlayMode, 1 for Endless, selects the header, the buttons and what closing
 * leads to.
 */
#include "frontend/StartArcadePage.hpp"

#include <algorithm>

#include "endless/GameController.hpp"
#include "frontend/BackButtonController.hpp"
#include "frontend/BulletItem.hpp"
#include "frontend/GamePage.hpp"
#include "frontend/MenuLinks.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/SoundController.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "player/DVPlayerController.hpp"
#include "profile/GameData.hpp"

void StartArcadePage::Start() { EnsureCurrentBullet(); }

// Both Start and ShowPage call this, and started_ lets only the first call act, so the page may be
// shown before its Start without a later reset of the player's choice. A stored kind outside the
// list is clamped and written back: with 4 bullets, 6 becomes 3 and -2 becomes 0.
void StartArcadePage::EnsureCurrentBullet() {
    if (started_) return;
    started_ = true;
    if (Bullets.empty()) return;
    const int stored = GameData::BulletType();
    const int kind = std::clamp(stored, 0, static_cast<int>(Bullets.size()) - 1);
    if (kind != stored) {
        Debug::LogWarning("Level start: the stored bullet kind {} does not exist; kind {} is used", stored, kind);
        GameData::BulletType(kind);
    }
    // Items may already be marked as selected; clearing them first leaves the current one as the
    // only highlight.
    for (BulletItem* b : Bullets) {
        if (b && b->IsSelect) b->Deselect();
    }
    CurBullet = Bullets[kind];
    if (CurBullet) CurBullet->Select(false);
}

void StartArcadePage::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(ButtonHome);
    map.Remap(ButtonExit);
    map.Remap(Popup);
    for (BulletItem*& b : Bullets) map.Remap(b);
    map.Remap(CurBullet);
    map.Remap(TxtLevel);
    map.Remap(TxtHighScore);
    map.Remap(PopupLevel);
    map.Remap(PopupScore);
    map.Remap(Back);
}

// Running tweens are killed first, or a fly-out still under way would keep moving the panel. The
// anchored position is read only after the move, because HidePage animates in anchored
// coordinates.
void StartArcadePage::SetPosition(Vector3 position) {
    if (!Popup) return;
    Transform& t = Popup->transform();
    Tweens::Kill(Popup->gameObject());
    t.SetPosition(position);
    t.localPosition = {t.localPosition.x, t.localPosition.y, 0};
    savePosition = Popup->anchoredPosition();
    t.localScale = {kSmallScale, kSmallScale, kSmallScale};
}

void StartArcadePage::ShowPage() {
    EnsureCurrentBullet();
    if (Back) BackButtonController::AddBack(Back);
    PageBase::ShowPage();
    if (Popup) {
        Tweens::Kill(Popup->gameObject());
        // Unscaled time keeps the flight going even when the game clock is stopped.
        Tweens::Scale(Popup->transform(), 1.0f, kFlyTime).SetEase(Ease::OutBack).SetUnscaledTime();
        Tweens::AnchorPos(*Popup, {0, 0}, kFlyTime).SetEase(Ease::OutBack).SetUnscaledTime();
    }
    auto show = [](GameObject* o, bool on) {
        if (o) o->SetActive(on);
    };
    auto showButton = [](Button* b, bool on) {
        if (b) b->gameObject().SetActive(on);
    };
    if (GameData::PlayMode == 1) {
        if (TxtHighScore) TxtHighScore->text = kHighScoreText + std::to_string(GameData::EHighScore());
        show(PopupScore, true);
        show(PopupLevel, false);
        showButton(ButtonHome, true);
        showButton(ButtonExit, false);
    } else {
        if (PopupLevel && !PopupLevel->activeSelf()) {
            show(PopupLevel, true);
            show(PopupScore, false);
        }
        if (TxtLevel) TxtLevel->text = GameData::GetLevelName();
        showButton(ButtonHome, false);
        showButton(ButtonExit, true);
    }
    ApplyBulletLock();
}

// isUpdate remembers that a lock is in force, so the first showing outside the taught levels
// unlocks the items once and later ones leave them alone. On level 2, kind 1 is chosen and the
// items at the other indices are locked.
void StartArcadePage::ApplyBulletLock() {
    const int level = GameData::CurrentMap();
    const bool taught = GameData::PlayMode == 0 && level >= 1 && level <= 3;
    if (taught) {
        // Levels 1 to 3 each teach one bullet kind: level n uses kind n - 1 only.
        const int kind = level - 1;
        // Going through the click handler keeps the stored kind, CurBullet and the highlight in
        // step; it also plays the click sound.
        if (kind < static_cast<int>(Bullets.size()) && Bullets[kind]) OnBulletClick(*Bullets[kind]);
        for (std::size_t i = 0; i < Bullets.size(); ++i) {
            if (Bullets[i]) Bullets[i]->SetUnlocked(static_cast<int>(i) == kind);
        }
        isUpdate = true;
    } else if (isUpdate) {
        for (BulletItem* b : Bullets) {
            if (b) b->SetUnlocked(true);
        }
        isUpdate = false;
    }
}

void StartArcadePage::OnBulletClick(BulletItem& bullet) {
    Click();
    // A press on the kind already stored only clicks, so its selection is not replayed.
    if (bullet.BulletType == GameData::BulletType()) return;
    if (CurBullet) CurBullet->Deselect();
    CurBullet = &bullet;
    bullet.Select(true);
    GameData::BulletType(bullet.BulletType);
}

void StartArcadePage::OnBoostClick() { Click(); }

void StartArcadePage::HidePage() {
    if (Back) BackButtonController::RemoveBack(Back);
    PageBase::HidePage();
    if (Popup) {
        Tweens::Kill(Popup->gameObject());
        Tweens::Scale(Popup->transform(), kSmallScale, kFlyTime).SetUnscaledTime();
        Tweens::AnchorPos(*Popup, savePosition, kFlyTime).SetUnscaledTime();
    }
}

void StartArcadePage::Close() {
    if (IsRuning) return;
    if (GameData::PlayMode == 1) {
        if (PageBase* home = MenuLinks::HomePage()) PageManager::ShowPage(*home, true);
    }
    PageBase::Close();
}

void StartArcadePage::OnButtonStartClick() {
    // A second tap while the popup is still flying in or out starts nothing.
    if (IsRuning) return;
    DVPlayerController::Id = GameData::BulletType();
    // The popup closes straight into the run: the Endless way back home is for Close only.
    PageBase::Close();
    if (GamePage::Instance) {
        PageManager::ShowPage(*GamePage::Instance, true);
    } else if (PageManager::Instance && PageManager::Instance->CurrentPage) {
        // Without an in-game page the menu page under the popup leaves the play field.
        PageManager::Instance->CurrentPage->HidePage();
    }
    if (GameController::Instance) {
        GameController::Instance->StartGame();
    } else {
        Debug::LogError("Level start: the scene has no run control (GameController); no run is started");
    }
}

void StartArcadePage::Click() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->ButtonClick, 1);
}
