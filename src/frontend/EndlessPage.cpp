#include "frontend/EndlessPage.hpp"

#include <string>

#include "frontend/HomePage.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/SoundController.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameData.hpp"
#include "services/NotificationManager.hpp"

namespace {
void Click() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->ButtonClick, 1);
}
}  // namespace

void EndlessPage::RemapReferences(CloneMap& map) {
    PopupPage::RemapReferences(map);
    map.Remap(TxtHighScore);
}

void EndlessPage::ShowPage() {
    if (TxtHighScore) TxtHighScore->text = "HI-SCORE: " + std::to_string(GameData::EHighScore());
    PopupPage::ShowPage();
}

void EndlessPage::OnButtonStartClick() {
    Click();
    NotificationManager::ShowNotification("Endless mode", "Endless runs are coming in an update soon!");
}

void EndlessPage::OnButtonHomeClick() {
    Click();
    if (PageManager::Instance && PageManager::Instance->HomePage) {
        PageManager::ShowPage(*PageManager::Instance->HomePage, true);
    }
}
