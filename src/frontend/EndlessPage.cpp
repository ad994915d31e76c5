/*
 * Shows the Endless page over the page manager's shared background, which it switches on before
 * the page appears and off after the page is hidden. It also leads on to the start popup or back
 * home.
 */
#include "frontend/EndlessPage.hpp"

#include "frontend/HomePage.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/SoundController.hpp"
#include "frontend/StartArcadePage.hpp"
#include "platform/core/GameObject.hpp"

namespace {
GameObject* Background() { return PageManager::Instance ? PageManager::Instance->ObjBackground : nullptr; }
}  // namespace

void EndlessPage::ShowPage() {
    if (GameObject* bg = Background()) bg->SetActive(true);
    PopupPage::ShowPage();
}

void EndlessPage::HidePage() {
    PopupPage::HidePage();
    if (GameObject* bg = Background()) bg->SetActive(false);
}

void EndlessPage::ShowPageWithContinue() {
    // This page goes first, so that the start popup opens on top of it. Without a start popup the
    // page still shows.
    PageManager::ShowPage(*this, true);
    if (PageManager::Instance && PageManager::Instance->StartArcadePage) {
        PageManager::ShowPage(*PageManager::Instance->StartArcadePage, false);
    }
}

void EndlessPage::OnButtonHomeClick() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->ButtonClick, 1);
    if (PageManager::Instance && PageManager::Instance->HomePage) {
        PageManager::ShowPage(*PageManager::Instance->HomePage, true);
    }
}
