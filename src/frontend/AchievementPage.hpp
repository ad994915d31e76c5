#pragma once

#include <string>
#include <vector>

#include "frontend/PopupPage.hpp"
#include "profile/AchievementInfo.hpp"

class AchievementItemUI;
class Button;
class DailyQuestItemUI;
class GameObject;
class Text;

// The achievements and daily-quest page, with a tab for each list. It owns the
// stored records of both lists ("Achievement", "DailyQuestData") and the day of
// the daily quests ("DailyQuestDay", an ISO date YYYY-MM-DD). Its start-up step
// (RegistryEvent, run by the page manager before the counters are loaded)
// relocks the daily quests on a new day, reads the records, binds record i to
// row i and only then lets the rows watch their counters, so a row unlocked in
// an earlier run is not unlocked (and announced) again.
class AchievementPage : public Cloneable<AchievementPage, PopupPage> {
public:
    inline static AchievementPage* Instance = nullptr;
    static constexpr const char* kAchievementKey = "Achievement";
    static constexpr const char* kDailyQuestKey = "DailyQuestData";
    static constexpr const char* kDailyQuestDayKey = "DailyQuestDay";

    std::vector<AchievementItemUI*> AchievementItems;
    std::vector<DailyQuestItemUI*> DailyQuestItems;
    std::vector<AchievementInfo> AchievementInfors;
    std::vector<AchievementInfo> DailyQuestInfors;
    Button* ButtonDaily = nullptr;
    Button* ButtonAchievement = nullptr;
    GameObject* DailyGroup = nullptr;
    GameObject* AchievementGroup = nullptr;
    std::vector<GameObject*> DailyQuestProgressItems;  // one mark per daily quest, shown once claimed
    GameObject* NotificationIcon = nullptr;            // the badge: achievements waiting to be claimed
    Text* TxtNotificationIconNumber = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    // The start-up step (see the class comment).
    void RegistryEvent();
    // Refreshes every row, the daily marks and the badge, then shows the page.
    void ShowPage() override;
    // Hides the page and lets the home page refresh its badge.
    void HidePage() override;
    // Closes the page, then asks for an interstitial.
    void ButtonCloseClick();
    void OnButtonDailyClick();
    void OnButtonAchievementClick();

    void SetNotificationForAchievement();
    // Achievement records unlocked and not claimed (daily quests not counted).
    int CheckHasAchivementDone() const;
    // Whether any achievement or daily record waits to be claimed (the home page's badge).
    bool CheckHasNotification() const;
    // Daily mark i shown exactly when daily record i is claimed.
    void UpdateProgress();

    void ReadAchievementInfor();
    void ReadDailyQuestInfor();
    void SaveAchievementInfor();
    void SaveDailyQuestInfor();
    // A row's record changed: copy it into the list and store the list.
    void StoreAchievementRecord(int index, const AchievementInfo& record);
    void StoreDailyRecord(int index, const AchievementInfo& record);

    // Today as stored under "DailyQuestDay".
    static std::string Today();
    // Whether the stored day text is another day than today (unreadable: yes).
    static bool IsNewDay(const std::string& stored);

private:
    void StartNewDayIfDue();
    void BindRecords();
    void SelectTab(bool daily);
    bool dailyShown_ = false;
    bool tabChosen_ = false;
};
