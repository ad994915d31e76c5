#pragma once

#include <functional>
#include <string>

#include "frontend/PageBase.hpp"

class AppInforScript;
class GameObject;
class GroupSetting;

// The first page: Arcade and Endless, the shop, coin shop, achievements, info
// and the settings fold-out. Each button clicks first (unless noted).
class HomePage : public Cloneable<HomePage, PageBase> {
public:
    GameObject* Notification = nullptr;  // the badge over the achievements button
    std::string FanpageLink;             // the game's page on the web
    AppInforScript* AppInfor = nullptr;
    ::GroupSetting* GroupSetting = nullptr;

    void RemapReferences(CloneMap& map) override;
    void Start() override;
    // Meteorites, the entrance, the fade, the coin bar and the Home music.
    void ShowPage() override;

    void OnButtonArcadeClick();
    void OnButtonEndlessClick();
    void OnButtonShopClick();
    void OnButtonCoinClick();
    void OnButtonQuestClick();
    void OnButtonSettingClick();
    void OnButtonInforClick();
    void OnButtonLikeClick();
    void OnButtonRankingClick();
    void OnButtonSoundClick();
    void OnButtonNotifationClick();

    // Shows the badge when the achievements page has something to claim.
    void SetNoficationIcon();

private:
    // Runs the exit, then shows `next` as the current page and calls `then`.
    void LeaveFor(PageBase* next, std::function<void()> then = {});
    bool leaving_ = false;
};
