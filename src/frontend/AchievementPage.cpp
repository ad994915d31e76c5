/*
 * Keeps the stored achievement and daily-quest records in step with the rows that show them.
 * RegistryEvent resets the daily quests if the day has changed, loads both lists, gives each row a
 * copy of its record and starts the rows' watching. From then on a changed row hands its record
 * back through StoreAchievementRecord or StoreDailyRecord, which write the whole list to the
 * settings store. The badge, the daily marks and the home page's notification are computed from
 * the page's lists, not from the rows, so a change that skips those methods is neither saved nor
 * counted.
 */
#include "frontend/AchievementPage.hpp"

#include <fmt/format.h>

#include <cstdio>

#include "frontend/AchievementItemUI.hpp"
#include "frontend/DailyQuestItemUI.hpp"
#include "frontend/HomePage.hpp"
#include "frontend/PageManager.hpp"
#include "platform/clock/DateTime.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/io/Debug.hpp"
#include "platform/store/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "profile/DailyQuestStatistic.hpp"
#include "profile/JsonHelper.hpp"
#include "services/API.hpp"

namespace {
SettingsStore& Store() { return SettingsStore::Instance(); }

// Keeps an unreadable stored text under "<key>.unreadable" (or "-2", "-3" ...) before it is replaced.
std::string KeepAside(std::string_view key, const std::string& text) {
    const std::string base = std::string(key) + ".unreadable";
    std::string aside = base;
    // Stops at a free key or at one already holding this very text, so the same text is not kept
    // twice. If the plain key holds something else, the next one tried ends in "-2".
    for (int n = 2; Store().HasKey(aside) && Store().GetString(aside) != text; ++n)
        aside = fmt::format("{}-{}", base, n);
    Store().SetString(aside, text);
    return aside;
}

// The stored records of `rows` rows: fresh ones for a missing or unreadable list and for rows
// the stored list does not reach yet; records beyond the rows are kept as they are.
std::vector<AchievementInfo> ReadRecords(const char* key, std::size_t rows, bool& changed) {
    const std::string text = Store().GetString(key);
    std::string error;
    std::optional<std::vector<AchievementInfo>> stored = JsonHelper::FromJson<AchievementInfo>(text, &error);
    std::vector<AchievementInfo> list;
    // Makes the caller save a first list even when there are no rows to add records for.
    changed = text.empty();
    if (stored) {
        list = std::move(*stored);
    } else {
        const std::string aside = KeepAside(key, text);
        Debug::LogError(
            "Achievements: the records under settings key \"{}\" are not a list document ({}); kept them under "
            "\"{}\" and started fresh records",
            key, error, aside);
        changed = true;
    }
    // Only ever grows the list: 3 stored records for 5 rows gain 2 default ones, while 7 stored
    // records for 5 rows stay 7.
    if (list.size() < rows) {
        list.resize(rows);
        changed = true;
    }
    return list;
}

bool ReadIsoDate(const std::string& text, DateTime& out) {
    int used = 0;
    DateTime d;
    // %n stores how many characters were read and is not counted in the result, hence 3. Comparing
    // it with the size rejects trailing text: a ten-character day followed by a letter gives 10
    // against 11.
    if (std::sscanf(text.c_str(), "%d-%d-%d%n", &d.year, &d.month, &d.day, &used) != 3 ||
        static_cast<std::size_t>(used) != text.size()) {
        return false;
    }
    // Parse checks the calendar.
    auto checked = DateTime::Parse(fmt::format("{:02}/{:02}/{:04}", d.month, d.day, d.year));
    if (!checked) return false;
    out = *checked;
    return true;
}
}  // namespace

void AchievementPage::Awake() {
    PopupPage::Awake();
    Instance = this;
}

void AchievementPage::OnDestroy() {
    // Another page may have taken over Instance by now, and its pointer must survive.
    if (Instance == this) Instance = nullptr;
}

void AchievementPage::RemapReferences(CloneMap& map) {
    PopupPage::RemapReferences(map);
    // The loop variables are references so that Remap changes the pointers inside the vectors, not
    // copies of them.
    for (auto*& row : AchievementItems) map.Remap(row);
    for (auto*& row : DailyQuestItems) map.Remap(row);
    for (auto*& mark : DailyQuestProgressItems) map.Remap(mark);
    map.Remap(ButtonDaily);
    map.Remap(ButtonAchievement);
    map.Remap(DailyGroup);
    map.Remap(AchievementGroup);
    map.Remap(NotificationIcon);
    map.Remap(TxtNotificationIconNumber);
}

std::string AchievementPage::Today() {
    const DateTime now = DateTime::Now();
    return fmt::format("{:04}-{:02}-{:02}", now.year, now.month, now.day);
}

bool AchievementPage::IsNewDay(const std::string& stored) {
    if (stored == Today()) return false;
    DateTime day;
    // An older profile holds the short date text "MM/dd/yyyy".
    if (ReadIsoDate(stored, day) || [&] {
            auto old = DateTime::Parse(stored);
            if (old) day = *old;
            return old.has_value();
        }()) {
        // Tests for a different day, not a later one, so setting the clock back also starts the
        // quests again.
        return day.Date() != DateTime::Now().Date();
    }
    Debug::LogWarning("Achievements: \"{}\" holds \"{}\", not a day; the daily quests start a new day",
                      kDailyQuestDayKey, stored);
    return true;
}

void AchievementPage::RegistryEvent() {
    // Repeats the assignment in Awake, so rows can reach the page through Instance even if this
    // step runs first.
    Instance = this;
    StartNewDayIfDue();
    ReadAchievementInfor();
    ReadDailyQuestInfor();
    // Has to follow StartNewDayIfDue, which compares the old stored day with today; written
    // earlier, it would hide the change of day. It also stores the day on a first run.
    Store().SetString(kDailyQuestDayKey, Today());
    BindRecords();
    for (AchievementItemUI* row : AchievementItems) row->RegistryEvent();
    for (DailyQuestItemUI* row : DailyQuestItems) row->RegistryEvent();
}

void AchievementPage::StartNewDayIfDue() {
    // With no stored day the default is today, so a first run resets nothing.
    const std::string stored = Store().GetString(kDailyQuestDayKey, Today());
    if (!IsNewDay(stored)) return;
    DailyQuestStatistic::NumEnemiesKilledE(0);
    DailyQuestStatistic::NumEnemiesKilledA(0);
    DailyQuestStatistic::NumEnemiesKilledAll(0);
    DailyQuestStatistic::Save();
    DailyQuestInfors.assign(DailyQuestItems.size(), AchievementInfo{});
    for (DailyQuestItemUI* row : DailyQuestItems) row->Infor = {};
    // ReadDailyQuestInfor runs next and would otherwise load the previous day's unlocked and
    // claimed records again. With the key gone it creates fresh ones and saves them.
    Store().DeleteKey(kDailyQuestKey);
    Debug::Log("Achievements: a new day ({}); the daily quests start again", Today());
}

void AchievementPage::ReadAchievementInfor() {
    bool changed = false;
    AchievementInfors = ReadRecords(kAchievementKey, AchievementItems.size(), changed);
    if (changed) SaveAchievementInfor();
}

void AchievementPage::ReadDailyQuestInfor() {
    bool changed = false;
    DailyQuestInfors = ReadRecords(kDailyQuestKey, DailyQuestItems.size(), changed);
    if (changed) SaveDailyQuestInfor();
}

void AchievementPage::SaveAchievementInfor() {
    const std::string text = JsonHelper::ToJson(AchievementInfors);
    Store().SetString(kAchievementKey, text);
    Debug::Log("Achievement: {}", text);
}

void AchievementPage::SaveDailyQuestInfor() {
    const std::string text = JsonHelper::ToJson(DailyQuestInfors);
    Store().SetString(kDailyQuestKey, text);
    Debug::Log("DailyQuest: {}", text);
}

void AchievementPage::StoreAchievementRecord(int index, const AchievementInfo& record) {
    if (index < 0) return;
    // Index 4 with 2 records grows the list to 5, leaving default records at 2 and 3.
    if (static_cast<std::size_t>(index) >= AchievementInfors.size()) AchievementInfors.resize(index + 1);
    AchievementInfors[index] = record;
    SaveAchievementInfor();
    SetNotificationForAchievement();
}

void AchievementPage::StoreDailyRecord(int index, const AchievementInfo& record) {
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= DailyQuestInfors.size()) DailyQuestInfors.resize(index + 1);
    DailyQuestInfors[index] = record;
    // No badge update here, unlike for achievements, because the badge does not count daily
    // quests.
    SaveDailyQuestInfor();
}

// Rows receive copies, so editing a row's Infor does not alter the lists. Index is what lets a row
// name its record when it hands it back, so the order of the rows must match the order of the
// stored records.
void AchievementPage::BindRecords() {
    for (std::size_t i = 0; i < AchievementItems.size(); ++i) {
        AchievementItems[i]->Index = static_cast<int>(i);
        AchievementItems[i]->Infor = i < AchievementInfors.size() ? AchievementInfors[i] : AchievementInfo{};
    }
    for (std::size_t i = 0; i < DailyQuestItems.size(); ++i) {
        DailyQuestItems[i]->Index = static_cast<int>(i);
        DailyQuestItems[i]->Infor = i < DailyQuestInfors.size() ? DailyQuestInfors[i] : AchievementInfo{};
    }
}

void AchievementPage::Start() {
    if (ButtonDaily) ButtonDaily->onClick.AddListener([this] { OnButtonDailyClick(); });
    if (ButtonAchievement) ButtonAchievement->onClick.AddListener([this] { OnButtonAchievementClick(); });
    // Binds again before Init so that each row has its Index and a record even if RegistryEvent
    // has not run; with empty lists the rows get default records.
    BindRecords();
    for (AchievementItemUI* row : AchievementItems) row->Init();
    for (DailyQuestItemUI* row : DailyQuestItems) row->Init();
    UpdateProgress();
    if (!tabChosen_) SelectTab(true);
}

void AchievementPage::ShowPage() {
    if (IsRuning) return;
    for (AchievementItemUI* row : AchievementItems) row->InitData();
    for (DailyQuestItemUI* row : DailyQuestItems) row->InitData();
    UpdateProgress();
    SetNotificationForAchievement();
    PopupPage::ShowPage();
    // Rewards land in the coin bar: keep it above the page.
    if (PageManager::Instance && PageManager::Instance->TopCoin)
        PageManager::Instance->TopCoin->transform().SetAsLastSibling();
}

void AchievementPage::HidePage() {
    if (IsRuning) return;
    PopupPage::HidePage();
    if (PageManager::Instance && PageManager::Instance->HomePage) PageManager::Instance->HomePage->SetNoficationIcon();
}

void AchievementPage::ButtonCloseClick() {
    // Guards the call after Close as well: without it, every click while IsRuning is set would
    // request another interstitial.
    if (IsRuning) return;
    Close();
    API::ShowFullWithX1();
}

void AchievementPage::OnButtonDailyClick() {
    if (tabChosen_ && dailyShown_) return;
    SelectTab(true);
}

void AchievementPage::OnButtonAchievementClick() {
    // dailyShown_ starts out false, so without tabChosen_ a first click here would look like a
    // repeat and be ignored.
    if (tabChosen_ && !dailyShown_) return;
    SelectTab(false);
}

void AchievementPage::SelectTab(bool daily) {
    tabChosen_ = true;
    dailyShown_ = daily;
    Button* on = daily ? ButtonDaily : ButtonAchievement;
    Button* off = daily ? ButtonAchievement : ButtonDaily;
    if (on) SetSelectButton(*on);
    if (off) SetDeselectButton(*off);
    if (DailyGroup) DailyGroup->SetActive(daily);
    if (AchievementGroup) AchievementGroup->SetActive(!daily);
}

namespace {
// Records waiting to be claimed among the first `rows` (records kept beyond the rows belong to no row).
int Claimable(const std::vector<AchievementInfo>& records, std::size_t rows) {
    int n = 0;
    // The condition adds 0 or 1. With 2 rows and three records, the first claimed and the others
    // only unlocked, the result is 1, since the third lies beyond the rows.
    for (std::size_t i = 0; i < records.size() && i < rows; ++i) n += records[i].Unlocked && !records[i].Claimed;
    return n;
}
}  // namespace

int AchievementPage::CheckHasAchivementDone() const { return Claimable(AchievementInfors, AchievementItems.size()); }

bool AchievementPage::CheckHasNotification() const {
    return CheckHasAchivementDone() > 0 || Claimable(DailyQuestInfors, DailyQuestItems.size()) > 0;
}

void AchievementPage::SetNotificationForAchievement() {
    const int n = CheckHasAchivementDone();
    if (NotificationIcon) NotificationIcon->SetActive(n > 0);
    // At zero the old number stays in the text, which does not matter while the icon is hidden.
    if (n > 0 && TxtNotificationIconNumber) TxtNotificationIconNumber->text = std::to_string(n);
}

void AchievementPage::UpdateProgress() {
    for (std::size_t i = 0; i < DailyQuestProgressItems.size(); ++i) {
        if (!DailyQuestProgressItems[i]) continue;
        // A mark without a record counts as unclaimed and is switched off, so marks left from the
        // previous day disappear once the records are reset.
        const bool claimed = i < DailyQuestInfors.size() && DailyQuestInfors[i].Claimed;
        DailyQuestProgressItems[i]->SetActive(claimed);
    }
}
