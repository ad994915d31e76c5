/*
 * Keeps a table of named screens, with a function that brings up each one and, for a few, a timing
 * value of their own. A caller looks a name up with FindPageShot and runs the entry's function on
 * the scene; PageShotNames lists the choices. The functions go through the same page objects and
 * button handlers as play does, and the screens of a run are passed on to OpenInGameShot. Most of
 * them check for the page they need and do nothing when it is absent, so a missing page gives no
 * error.
 */
#include "scene/PageShots.hpp"

#include <algorithm>

#include "frontend/AchievementPage.hpp"
#include "frontend/AppInforScript.hpp"
#include "frontend/ArcadeMapPage.hpp"
#include "frontend/BoostItem.hpp"
#include "frontend/GiftPage.hpp"
#include "frontend/GroupSetting.hpp"
#include "frontend/HomePage.hpp"
#include "frontend/LevelItemUI.hpp"
#include "frontend/LuckySpinPage.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/PopupBuyBoosts.hpp"
#include "frontend/PopupBuyCoin.hpp"
#include "frontend/PopupRestore.hpp"
#include "frontend/PopupThankForChoosing.hpp"
#include "frontend/ShopPage.hpp"
#include "frontend/StartArcadePage.hpp"
#include "platform/core/Scene.hpp"
#include "profile/GameData.hpp"
#include "scene/ContactSheet.hpp"
#include "scene/InGameShots.hpp"
#include "services/HouseAdProvider.hpp"
#include "services/NotificationManager.hpp"

namespace {
// Null when there is no page manager and also when it has no home page, so callers need one test
// for both.
HomePage* Home() { return PageManager::Instance ? PageManager::Instance->HomePage : nullptr; }

// The map at once (the home page's way out is animated), then the level-start popup over it.
void OpenStartPopup() {
    PageManager* pm = PageManager::Instance;
    // Checks everything before changing anything, so a scene without these pages keeps its mode
    // and level. The test for an empty list also protects the clamp, whose upper bound would be 0
    // and below the lower one, and the lookup by index.
    if (!pm || !pm->ArcadeMapPage || !pm->StartArcadePage || pm->ArcadeMapPage->Items.empty()) return;
    GameData::PlayMode = 0;
    PageManager::ShowPage(*pm->ArcadeMapPage, true);
    const int count = static_cast<int>(pm->ArcadeMapPage->Items.size());
    // Levels count from 1 and the items from 0. With 40 items a stored level of 57 becomes 40 and
    // picks Items[39]; a stored 0 becomes 1 and picks Items[0].
    const int level = std::clamp(GameData::CurrentMap(), 1, count);
    // Writes the corrected level back, so the popup and the item it is placed at agree on it. This
    // changes the game data, not just the picture.
    GameData::CurrentMap(level);
    // The popup is told the place of the level's item before it is shown, so its opening can
    // already use it.
    pm->StartArcadePage->SetPosition(pm->ArcadeMapPage->Items[level - 1]->transform().position());
    PageManager::ShowPage(*pm->StartArcadePage, false);
}
}  // namespace

// The table is built at the first call and not changed afterwards, so pointers to its entries stay
// valid until the program ends. The order here is also the order in which the names are listed.
const std::vector<PageShot>& PageShots() {
    static const std::vector<PageShot> shots{
        {"home", [](Scene&) {}},
        {"settings",
         [](Scene&) {
             if (HomePage* home = Home(); home && home->GroupSetting) home->GroupSetting->ShowSetting();
         }},
        {"credits",
         [](Scene&) {
             // Tests the whole chain down to the credits page, as the page is shown directly and
             // not through a button of the home page.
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
        {"start", [](Scene&) { OpenStartPopup(); }},
        {"shop",
         [](Scene&) {
             if (HomePage* home = Home()) home->OnButtonShopClick();
         }},
        {"shop-bullets",
         [](Scene&) {
             if (HomePage* home = Home()) home->OnButtonShopClick();
             // Runs after the shop has been opened, as the button handler switches the tab of the
             // page on display.
             if (PageManager* pm = PageManager::Instance; pm && pm->ShopPage) pm->ShopPage->ButtonBulletClick();
         }},
        {"boosts",
         [](Scene& scene) {
             // The quantity popup of the first boost over the level-start popup.
             OpenStartPopup();
             // The argument lets the search include inactive objects, so an item is found even if
             // its part of the popup is not showing yet.
             auto* item = scene.FindObjectOfType<BoostItem>(true);
             if (item && PopupBuyBoosts::ins) PopupBuyBoosts::ins->ShowPopup(*item);
         }},
        {"coinshop",
         [](Scene&) {
             if (HomePage* home = Home()) home->OnButtonCoinClick();
         }},
        {"buycoin",
         [](Scene&) {
             // A static flag, so it is set before the page opens and keeps this value afterwards.
             PopupBuyCoin::IsShowVideo = false;
             if (PageManager* pm = PageManager::Instance; pm && pm->PopupBuyCoin) {
                 PageManager::ShowPage(*pm->PopupBuyCoin, false);
             }
         }},
        {"hud", [](Scene& scene) { OpenInGameShot(scene, "hud"); }},
        {"pause", [](Scene& scene) { OpenInGameShot(scene, "pause"); }},
        {"countdown", [](Scene& scene) { OpenInGameShot(scene, "countdown"); }, 0.01},
        {"continue", [](Scene& scene) { OpenInGameShot(scene, "continue"); }},
        {"victory", [](Scene& scene) { OpenInGameShot(scene, "victory"); }},
        {"victory-wait", [](Scene& scene) { OpenInGameShot(scene, "victory-wait"); }},
        {"victory-gift", [](Scene& scene) { OpenInGameShot(scene, "victory-gift"); }},
        {"gameover", [](Scene& scene) { OpenInGameShot(scene, "gameover"); }},
        {"finish", [](Scene& scene) { OpenInGameShot(scene, "finish"); }},
        {"skip", [](Scene& scene) { OpenInGameShot(scene, "skip"); }},
        {"ad",
         [](Scene& scene) {
             if (auto* ads = scene.FindObjectOfType<HouseAdProvider>(true)) ads->ShowRewarded({});
         }},
        {"restore",
         [](Scene&) {
             if (HomePage* home = Home(); home && home->GroupSetting) home->GroupSetting->OnButtonRestoreClick();
         }},
        {"toast", [](Scene&) { NotificationManager::ShowNotification("Unlock Achivement", "Chicken Hunter"); }},
        {"achievements",
         [](Scene&) {
             // This entry and "daily" open the same page and differ in the tab they pick. The tab
             // is chosen after showing the page, so it has the last word on what is visible.
             if (AchievementPage* page = AchievementPage::Instance) {
                 PageManager::ShowPage(*page, false);
                 page->OnButtonAchievementClick();
             }
         }},
        {"daily",
         [](Scene&) {
             if (AchievementPage* page = AchievementPage::Instance) {
                 PageManager::ShowPage(*page, false);
                 page->OnButtonDailyClick();
             }
         }},
        {"gift",
         [](Scene&) {
             if (PageManager* pm = PageManager::Instance; pm && pm->GiftPage)
                 PageManager::ShowPage(*pm->GiftPage, false);
         }},
        // The box touched: it shakes for a second, then shows its coins.
        {"gift-open",
         [](Scene&) {
             if (PageManager* pm = PageManager::Instance; pm && pm->GiftPage) {
                 PageManager::ShowPage(*pm->GiftPage, false);
                 // The page has to be up before the box is opened. The 1.6 given with this entry
                 // outlasts the second of shaking, so the coins are in view.
                 pm->GiftPage->OpenGift();
             }
         },
         1.6},
        {"wheel",
         [](Scene&) {
             if (PageManager* pm = PageManager::Instance; pm && pm->LuckySpinPage) {
                 PageManager::ShowPage(*pm->LuckySpinPage, false);
             }
         }},
        {"contact-sheet", BuildContactSheet, 0.1},
        {"thanks",
         [](Scene&) {
             if (PageManager* pm = PageManager::Instance; pm && pm->PopupThankForChoosing) {
                 PageManager::ShowPage(*pm->PopupThankForChoosing, false);
             }
         }},
    };
    return shots;
}

// Compares names exactly, including case, and returns the first match. An unknown name gives null,
// which the caller must test before using the entry.
const PageShot* FindPageShot(std::string_view name) {
    for (const PageShot& shot : PageShots()) {
        if (name == shot.name) return &shot;
    }
    return nullptr;
}

// Joins the names for display, starting "home, settings, credits". The separator goes in front of
// each name but the first, so none is left at the end.
std::string PageShotNames() {
    std::string names;
    for (const PageShot& shot : PageShots()) {
        if (!names.empty()) names += ", ";
        names += shot.name;
    }
    return names;
}
