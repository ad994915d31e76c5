#include "scene/PageShots.hpp"

#include <algorithm>

#include "frontend/AppInforScript.hpp"
#include "frontend/ArcadeMapPage.hpp"
#include "frontend/GroupSetting.hpp"
#include "frontend/HomePage.hpp"
#include "frontend/LevelItemUI.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/PopupRestore.hpp"
#include "frontend/PopupThankForChoosing.hpp"
#include "frontend/StartArcadePage.hpp"
#include "platform/core/Scene.hpp"
#include "profile/GameData.hpp"
#include "services/HouseAdProvider.hpp"
#include "services/NotificationManager.hpp"

namespace {
HomePage* Home() { return PageManager::Instance ? PageManager::Instance->HomePage : nullptr; }
}  // namespace

const std::vector<PageShot>& PageShots() {
    static const std::vector<PageShot> shots{
        {"home", [](Scene&) {}},
        {"settings",
         [](Scene&) {
             if (HomePage* home = Home(); home && home->GroupSetting) home->GroupSetting->ShowSetting();
         }},
        {"credits",
         [](Scene&) {
             if (HomePage* home = Home(); home && home->AppInfor && home->AppInfor->Credits) {
                 PageManager::ShowPage(*home->AppInfor->Credits, false);
             }
         }},
        {"info",
         [](Scene&) {
             if (HomePage* home = Home()) home->OnButtonInforClick();
         }},
        {"endless",
         [](Scene&) {
             if (HomePage* home = Home()) home->OnButtonEndlessClick();
         }},
        {"map",
         [](Scene&) {
             if (HomePage* home = Home()) home->OnButtonArcadeClick();
         }},
        {"start",
         [](Scene&) {
             // The map at once (the home page's way out is animated), then the popup over it.
             PageManager* pm = PageManager::Instance;
             if (!pm || !pm->ArcadeMapPage || !pm->StartArcadePage || pm->ArcadeMapPage->Items.empty()) return;
             GameData::PlayMode = 0;
             PageManager::ShowPage(*pm->ArcadeMapPage, true);
             const int count = static_cast<int>(pm->ArcadeMapPage->Items.size());
             const int level = std::clamp(GameData::CurrentMap(), 1, count);
             GameData::CurrentMap(level);
             pm->StartArcadePage->SetPosition(pm->ArcadeMapPage->Items[level - 1]->transform().position());
             PageManager::ShowPage(*pm->StartArcadePage, false);
         }},
        {"ad",
         [](Scene& scene) {
             if (auto* ads = scene.FindObjectOfType<HouseAdProvider>(true)) ads->ShowRewarded({});
         }},
        {"restore",
         [](Scene&) {
             if (HomePage* home = Home(); home && home->GroupSetting) home->GroupSetting->OnButtonRestoreClick();
         }},
        {"toast", [](Scene&) { NotificationManager::ShowNotification("Unlock Achivement", "Chicken Hunter"); }},
        {"thanks",
         [](Scene&) {
             if (PageManager* pm = PageManager::Instance; pm && pm->PopupThankForChoosing) {
                 PageManager::ShowPage(*pm->PopupThankForChoosing, false);
             }
         }},
    };
    return shots;
}

const PageShot* FindPageShot(std::string_view name) {
    for (const PageShot& shot : PageShots()) {
        if (name == shot.name) return &shot;
    }
    return nullptr;
}

std::string PageShotNames() {
    std::string names;
    for (const PageShot& shot : PageShots()) {
        if (!names.empty()) names += ", ";
        names += shot.name;
    }
    return names;
}
