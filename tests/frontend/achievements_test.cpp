/*
 * Checks the achievement and daily quest rows from the counters that feed them to the coins a
 * claim pays. The fixture tests that start a game build a QuestGame over the small tables below,
 * raise counters through AchievementStatistic and DailyQuestStatistic, and then look at the rows,
 * badge, toast text, coins and stored JSON. Destroying a QuestGame saves the counters, so a second
 * Start() in the same test acts as a restart on the same store. The last test needs no scene: it
 * loads the shipped rows and parses a bad text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/QuestFixture.hpp"
#include "platform/clock/DateTime.hpp"
#include "platform/io/Resources.hpp"
#include "platform/store/SettingsStore.hpp"
#include "profile/GameData.hpp"
#include "profile/JsonHelper.hpp"
#include "scene/ProgressContent.hpp"
#include "support/ProcessState.hpp"

namespace {
// The tests address rows by position, so the order is part of their meaning; add new rows at the
// end. For KillBoss the second value names a boss and is not a count: the row with 3 shows "1/1"
// once boss 3 has fallen, not "3/3".
const std::vector<QuestRow> kRows = {
    {"KillEnermies", 100, 300, "Feather Duster"},  // 0
    {"KillBoss", 1, 500, "Boss 1"},                // 1
    {"KillBoss", 3, 900, "Boss 3"},                // 2
    {"KillBoss", 4, 1200, "Boss 4"},               // 3
    {"Victory", 2, 200, "Two wins"},               // 4
    {"Nonsense", 1, 100, "Inert"},                 // 5
};
// NumEnemiesKilledA feeds the "Arcade" row and NumEnemiesKilledAll the "All" row. With targets 10
// and 20, a count of 12 in both finishes the first and leaves the second open.
const std::vector<QuestRow> kDaily = {{"Arcade", 10, 50, "Arcade ten"}, {"All", 20, 80, "All twenty"}};

class Achievements : public ::testing::Test {
protected:
    void SetUp() override {
        // The store has to be fresh before a game starts, because the page and the counters read
        // their saved state while QuestGame is being built. The clock is pinned so that "today" is
        // 2024-03-09 in the daily quest tests.
        ResetProcessState(1);
        DateTime::SetNowForTests(DateTime{2024, 3, 9, 10, 0, 0});
    }
    // Unpins the clock so that the fixed day does not carry over into tests run later in the same
    // process.
    void TearDown() override { DateTime::SetNowForTests(std::nullopt); }
    // End the first game's life before calling this again. Its destructor saves the counters, and
    // assigning a new game over the old one would load them before that save; the restart tests
    // use inner blocks for this reason.
    std::unique_ptr<QuestGame> Start() { return std::make_unique<QuestGame>(kRows, kDaily); }
    // Absent or unreadable text gives an empty list, so a caller may index the result only where
    // the page has already written its records.
    static std::vector<AchievementInfo> Stored(const char* key) {
        return JsonHelper::FromJson<AchievementInfo>(SettingsStore::Instance().GetString(key))
            .value_or(std::vector<AchievementInfo>{});
    }
};

TEST_F(Achievements, ProgressIsCappedAtTheTargetAndKillBossShowsOneOfOne) {
    auto game = Start();
    AchievementStatistic::NumEnemiesKilled(250);
    AchievementStatistic::KillBoss(3);
    // The page node stays inactive in QuestGame, so the row texts are refreshed by hand. The 250
    // kills are shown against a target of 100 as "100/100", with the bar at scale 1 and not 2.5.
    for (auto* row : game->page->AchievementItems) row->InitData();
    const auto& rows = game->page->AchievementItems;
    EXPECT_EQ(rows[0]->TxtProgress->text, "100/100");
    EXPECT_FLOAT_EQ(rows[0]->Progress->localScale.x, 1);
    EXPECT_EQ(rows[2]->TxtProgress->text, "1/1");
    EXPECT_EQ(rows[3]->TxtProgress->text, "0/1");
    EXPECT_FLOAT_EQ(rows[3]->Progress->localScale.x, 0);
    EXPECT_EQ(rows[5]->TxtProgress->text, "") << "a row of an unknown type shows nothing";
}

TEST_F(Achievements, BossThreeUnlocksTheBossRowsUpToThreeWithAToast) {
    auto game = Start();
    // Beating boss 3 also counts for the rows of lower bosses: targets 1 and 3 are reached, 4 is
    // not. Both unlocks share one toast text, and the one left standing is that of "Boss 3".
    AchievementStatistic::KillBoss(3);
    const auto& rows = game->page->AchievementItems;
    EXPECT_TRUE(rows[1]->Infor.Unlocked);
    EXPECT_TRUE(rows[2]->Infor.Unlocked);
    EXPECT_FALSE(rows[3]->Infor.Unlocked);
    EXPECT_EQ(game->toasts->TxtContent->text, NotificationManager::Format("Unlock Achivement", "Boss 3"));
    EXPECT_TRUE(rows[2]->ButtomClaim->interactable);
    EXPECT_TRUE(Stored(AchievementPage::kAchievementKey)[2].Unlocked) << "the unlock is stored at once";
}

TEST_F(Achievements, ClaimPaysOnceAndStaysCompletedWithoutANewToastAfterARestart) {
    // Coins are compared with this starting amount, so the test does not depend on what a fresh
    // profile holds.
    const int start = GameData::TotalCoin();
    {
        auto game = Start();
        AchievementStatistic::NumVictory(2);
        // Reading the toast also clears its text; without that, a later look could not tell a new
        // toast from this one.
        EXPECT_EQ(game->TakeToasts(), 1);
        AchievementItemUI& row = *game->page->AchievementItems[4];
        row.OnButtonClaimClick();
        // The second click must pay nothing: the total rises by 200, not 400.
        row.OnButtonClaimClick();
        EXPECT_EQ(GameData::TotalCoin(), start + 200);
        EXPECT_FALSE(row.ButtomClaim->gameObject().activeSelf());
        EXPECT_EQ(row.TxtProgress->text, "Completed");
    }
    // The block above has saved two victories, so the loaded counter still meets the target of 2.
    // Only the stored record keeps the row from unlocking, and paying, a second time.
    auto game = Start();
    EXPECT_EQ(game->TakeToasts(), 0) << "a row unlocked before is not announced again";
    AchievementItemUI& row = *game->page->AchievementItems[4];
    EXPECT_TRUE(row.Infor.Claimed);
    row.InitData();
    EXPECT_EQ(row.TxtProgress->text, "Completed");
    EXPECT_FALSE(row.ButtomClaim->gameObject().activeSelf());
    row.OnButtonClaimClick();
    EXPECT_EQ(GameData::TotalCoin(), start + 200);
}

TEST_F(Achievements, TheBadgeCountsUnclaimedAchievementsAndHidesAtZero) {
    auto game = Start();
    AchievementPage& page = *game->page;
    EXPECT_FALSE(page.CheckHasNotification());
    AchievementStatistic::KillBoss(3);  // rows 1 and 2
    AchievementStatistic::NumEnemiesKilled(100);
    page.SetNotificationForAchievement();
    // Three rows wait for a claim: the two boss rows and the row for 100 kills. From here on each
    // claim must bring the badge up to date itself, as the test does not call
    // SetNotificationForAchievement again.
    EXPECT_EQ(page.CheckHasAchivementDone(), 3);
    EXPECT_EQ(page.TxtNotificationIconNumber->text, "3");
    page.AchievementItems[0]->OnButtonClaimClick();
    EXPECT_EQ(page.CheckHasAchivementDone(), 2);
    EXPECT_EQ(page.TxtNotificationIconNumber->text, "2");
    page.AchievementItems[1]->OnButtonClaimClick();
    page.AchievementItems[2]->OnButtonClaimClick();
    EXPECT_FALSE(page.NotificationIcon->activeSelf());
    EXPECT_FALSE(page.CheckHasNotification());
    // Ten kills finish the "Arcade" quest, which separates the two checks: one counts achievements
    // only, the other also looks at the dailies.
    DailyQuestStatistic::NumEnemiesKilledA(10);
    EXPECT_EQ(page.CheckHasAchivementDone(), 0) << "daily quests are not in the badge's number";
    EXPECT_TRUE(page.CheckHasNotification()) << "but the home page's badge shows them";
}

TEST_F(Achievements, ANewDayRelocksTheDailiesAndTheSameDayKeepsThem) {
    {
        auto game = Start();
        DailyQuestStatistic::NumEnemiesKilledA(12);
        DailyQuestStatistic::NumEnemiesKilledAll(12);
        // Twelve kills meet the target of 10, so this claim goes through; the "All" quest needs 20
        // and gets no mark.
        game->page->DailyQuestItems[0]->OnButtonClaimClick();
        EXPECT_TRUE(game->page->DailyQuestProgressItems[0]->activeSelf()) << "a claimed quest shows its mark";
        EXPECT_FALSE(game->page->DailyQuestProgressItems[1]->activeSelf());
    }
    {
        auto game = Start();  // the same day
        EXPECT_EQ(DailyQuestStatistic::NumEnemiesKilledA(), 12);
        EXPECT_TRUE(game->page->DailyQuestItems[0]->Infor.Claimed);
        EXPECT_EQ(game->TakeToasts(), 0);
    }
    // Five seconds past midnight is only some fourteen hours after the first start, so the quests
    // must reset by calendar date and not after 24 hours.
    DateTime::SetNowForTests(DateTime{2024, 3, 10, 0, 0, 5});
    auto game = Start();
    EXPECT_EQ(DailyQuestStatistic::NumEnemiesKilledA(), 0);
    EXPECT_EQ(DailyQuestStatistic::NumEnemiesKilledAll(), 0);
    for (auto* row : game->page->DailyQuestItems) EXPECT_EQ(row->Infor, AchievementInfo{});
    EXPECT_EQ(Stored(AchievementPage::kDailyQuestKey), std::vector<AchievementInfo>(2));
    EXPECT_EQ(SettingsStore::Instance().GetString(AchievementPage::kDailyQuestDayKey), "2024-03-10");
}

TEST_F(Achievements, TheStoredDayIsReadWhateverItsForm) {
    struct Case {
        const char* stored;
        bool newDay;
    };
    // Today is pinned to 9 March 2024. The slashed form is read month first; day first it would be
    // 3 September. The last text has the right shape but names a day that does not exist, and
    // counts as a new day just as unreadable text does.
    for (const Case& c : std::vector<Case>{{"2024-03-09", false},
                                           {"03/09/2024", false},  // an older profile's short date
                                           {"2024-03-08", true},
                                           {"09.03.2024", true},  // another locale's text: unreadable
                                           {"garbage", true},
                                           {"2024-02-30", true}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(AchievementPage::IsNewDay(c.stored), c.newDay);
    }
}

TEST_F(Achievements, StoredRecordsAreMatchedToTheRows) {
    SettingsStore& store = SettingsStore::Instance();
    // Fewer records than rows: the new rows get fresh ones.
    store.SetString(AchievementPage::kAchievementKey, JsonHelper::ToJson(std::vector<AchievementInfo>{{true, true}}));
    // More records than rows: the extra ones are kept.
    std::vector<AchievementInfo> longer(4, AchievementInfo{true, false});
    // Four records for two daily rows. They must come back unchanged, so that a list longer than
    // the current table loses nothing.
    store.SetString(AchievementPage::kDailyQuestKey, JsonHelper::ToJson(longer));
    {
        auto game = Start();
        EXPECT_TRUE(game->page->AchievementItems[0]->Infor.Claimed);
        EXPECT_EQ(Stored(AchievementPage::kAchievementKey).size(), kRows.size());
        EXPECT_EQ(Stored(AchievementPage::kDailyQuestKey), longer);
        // Row 0 is already claimed and the other achievements have fresh records. The unlocked
        // dailies do not enter this number.
        EXPECT_EQ(game->page->CheckHasAchivementDone(), 0);
    }
    // Not a list document: kept aside, fresh records.
    store.SetString(AchievementPage::kAchievementKey, "{\"Items\":7}");
    // The stored text is valid JSON, but "Items" is a number. The game must start with one fresh
    // record per row and keep the old text under the key with ".unreadable" added.
    auto game = Start();
    EXPECT_EQ(Stored(AchievementPage::kAchievementKey), std::vector<AchievementInfo>(kRows.size()));
    EXPECT_EQ(store.GetString(std::string(AchievementPage::kAchievementKey) + ".unreadable"), "{\"Items\":7}");
}

TEST_F(Achievements, HostileStoredCountersAreClamped) {
    SettingsStore& store = SettingsStore::Instance();
    // The values go straight into the store before the start, because loading is the step that
    // clamps them: negatives become 0 and the largest int becomes 1,000,000,000.
    store.SetInt(AchievementStatistic::NumEnemiesKilledKey, -50);
    store.SetInt(AchievementStatistic::NumVictoryKey, 2147483647);
    store.SetInt(DailyQuestStatistic::NumEnemiesKilledAKey, -1);
    auto game = Start();
    EXPECT_EQ(AchievementStatistic::NumEnemiesKilled(), 0);
    EXPECT_EQ(AchievementStatistic::NumVictory(), 1'000'000'000);
    EXPECT_EQ(DailyQuestStatistic::NumEnemiesKilledA(), 0);
    // The addition is done here in int. It fits because the loaded value was clamped; one more
    // than 2147483647 would overflow.
    AchievementStatistic::NumVictory(AchievementStatistic::NumVictory() + 1);  // no overflow
    EXPECT_GT(AchievementStatistic::NumVictory(), 0);
}

TEST(AchievementContent, TheShippedRowsAreValidAndCoverEveryType) {
    const std::string previous = Resources::dataDirectory();
    // The data directory is shared by the whole process, so the old one is kept and put back at
    // the end. The checks in between are EXPECTs, which carry on after a failure and so still
    // reach that line.
    Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);
    ContentErrors errors;
    const QuestContent content = LoadQuestContent(errors);
    for (const std::string& m : errors.messages) ADD_FAILURE() << m;
    EXPECT_GE(content.achievements.size(), 15u);
    EXPECT_EQ(content.dailyQuests.size(), 3u);
    for (const char* type : {"KillEnermies", "Victory", "Defeat", "KillBoss", "PassLevel", "TimeEndless"}) {
        EXPECT_TRUE(std::any_of(content.achievements.begin(), content.achievements.end(), [&](const QuestRow& r) {
            return r.Type == type;
        })) << type;
    }
    ContentErrors bad;
    ParseQuestContent(R"({"Achievements":[{"Type":"Fly","Num":0,"NumCoin":-3}],"DailyQuests":5})", "rows.json", bad);
    // Parsing does not stop at the first problem: this one text has to yield four messages.
    EXPECT_EQ(bad.messages.size(), 4u);
    Resources::SetDataDirectory(previous);
}
}  // namespace
