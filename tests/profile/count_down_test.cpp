/*
 * Runs a GameCountDown inside a Scene with the wall clock pinned, and reads the results from its
 * events and from the settings store. A case may first put a saved run in the store; building a
 * TimerGame then performs the restore in its first tick, and further ticks at 60 a second move the
 * run on. Time within a run comes from those ticks, while time away from the game comes from
 * moving WallClock between the save and the restore. SetUp and TearDown keep the store and the
 * clock from leaking between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clock/WallClock.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/store/SettingsStore.hpp"
#include "profile/GameCountDown.hpp"
#include "support/ProcessState.hpp"

namespace {
// This is 16:00 UTC, so 28,740 seconds later is 23:59, the save moment of the midnight case below.
constexpr std::int64_t kNoon = 1'710'000'000;  // a UTC moment

// One start of the game with one count-down named "Gift"; making another is a restart.
struct TimerGame {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    GameCountDown* timer = nullptr;
    std::vector<int> restores;
    std::vector<std::string> texts;
    int completes = 0;

    // MaxTime and the handlers are set before Awaken and the first Tick, because the restore reads
    // the one and reports through the others. The handlers capture `this`, so a TimerGame must
    // stay where it was built.
    explicit TimerGame(int maxTime) {
        GameObject& o = scene->CreateObject("Gift");
        timer = &o.AddComponent<GameCountDown>();
        timer->MaxTime = maxTime;
        timer->OnRestoreTimeComplete += [this](int v) { restores.push_back(v); };
        timer->OnCountdownComplete += [this] { ++completes; };
        timer->OnTick += [this](const std::string& t) { texts.push_back(t); };
        scene->Awaken(o);
        scene->Tick(1.0f / 60);  // Start: the restore
    }
    void Seconds(float s) {
        // Rounds to whole ticks: 4.1 s gives 246 and 10.05 s gives 603. The odd fraction keeps the
        // end of the wait clear of a whole-second boundary.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) scene->Tick(1.0f / 60);
    }
};

class CountDown : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState(1);
        WallClock::SetForTests(kNoon);
    }
    void TearDown() override { WallClock::SetForTests(std::nullopt); }
    SettingsStore& store = SettingsStore::Instance();
    // A pending run saved at `saved` with `left` seconds to go.
    void SavedRun(const std::string& moment, int left) {
        // The keys are the object's name plus a suffix: DV is the done flag (0 is pending), CDK
        // the moment of the save and CDT the seconds left.
        store.SetInt("GiftDV", 0);
        store.SetString("GiftCDK", moment);
        store.SetInt("GiftCDT", left);
    }
};

TEST_F(CountDown, FirstRunIsFreeAndARunTicksDownToZeroThenEnds) {
    TimerGame game(3);
    EXPECT_TRUE(game.timer->Done());
    // Drops what the restore wrote, so the list below holds the texts of this run alone.
    game.texts.clear();
    game.timer->StartTimer(true);
    game.timer->Done(false);
    game.Seconds(4.1f);
    EXPECT_EQ(game.completes, 1);
    EXPECT_TRUE(game.timer->Done());
    EXPECT_EQ(store.GetString("GiftCDK"), "");
    // The reset at the start, each tick: 3, 2, 1, 0; the end resets to 3.
    EXPECT_EQ(game.texts, (std::vector<std::string>{"00:03", "00:03", "00:02", "00:01", "00:00", "00:03"}));
}

TEST_F(CountDown, RestoreTakesOffTheWallClockTimeSinceTheSave) {
    struct Case {
        const char* what;
        std::int64_t elapsed;
        bool ends;
        int left;
    };
    for (const Case& c : std::vector<Case>{{"700 s after 600 left", 700, true, 3600},
                                           {"100 s after 600 left", 100, false, 500},
                                           {"across midnight", 120, false, 480}}) {
        SCOPED_TRACE(c.what);
        ResetProcessState(1);
        // The midnight case saves at 23:59 UTC and restores at 00:01.
        const std::int64_t saved = std::string(c.what) == "across midnight" ? 1'710'028'740 : kNoon;
        SavedRun(std::to_string(saved), 600);
        // The clock must move before the TimerGame is built, since its constructor already runs
        // the restore. 600 left less 100 elapsed leaves 500; 600 less 700 is below zero, so the
        // run ends, reports 1 and shows the full 3600 again.
        WallClock::SetForTests(saved + c.elapsed);
        TimerGame game(3600);
        EXPECT_EQ(game.restores, std::vector<int>{c.ends ? 1 : 0});
        EXPECT_EQ(game.timer->Done(), c.ends);
        // A run that goes on shows its remainder at once and counts on from it.
        EXPECT_EQ(game.texts.empty() ? "" : game.texts.front(), game.timer->TimeText(c.left));
        EXPECT_EQ(game.timer->IsTicking(), !c.ends);
    }
}

TEST_F(CountDown, UnreadableOrFutureMomentsCountAsSavedNow) {
    // None of these gives a usable elapsed time: the first three are not a count of seconds and
    // the last lies a day ahead of the pinned clock. The 600 seconds left must therefore come back
    // whole.
    for (const std::string& moment :
         {std::string("23:10:00"), std::string(""), std::string("soon"), std::to_string(kNoon + 86400)}) {
        SCOPED_TRACE(moment);
        ResetProcessState(1);
        SavedRun(moment, 600);
        TimerGame game(3600);
        EXPECT_FALSE(game.timer->Done());
        EXPECT_EQ(game.texts.front(), "10:00") << "no time passed, and none added";
    }
}

TEST_F(CountDown, HostileRemaindersAndDoneFlagsGetASaneReading) {
    // A remainder below zero or above MaxTime is replaced by MaxTime, so both show one hour.
    for (int left : {-5, 99999}) {
        ResetProcessState(1);
        SavedRun(std::to_string(kNoon), left);
        TimerGame game(3600);
        EXPECT_EQ(game.texts.front(), "01:00:00") << left;
    }
    ResetProcessState(1);
    store.SetInt("GiftDV", 7);
    TimerGame game(3600);
    EXPECT_TRUE(game.timer->Done());
    // A nonzero flag reads as done and is written back as 1.
    EXPECT_EQ(store.GetInt("GiftDV"), 1);
}

TEST_F(CountDown, AnIdleTimerSavedAtQuitStartsItsNextRunInFull) {
    {
        TimerGame game(3600);
        game.scene->NotifyApplicationQuit();  // saves while idle
    }
    EXPECT_NE(store.GetString("GiftCDK"), "");
    TimerGame game(3600);
    game.timer->StartTimer(false);
    game.timer->Done(false);
    game.Seconds(2.1f);
    EXPECT_FALSE(game.timer->Done());
    // The first second is counted at once, so 2.1 s holds the counts at 0, 1 and 2 s: 3600 - 3 =
    // 3597.
    EXPECT_EQ(game.timer->CountTime.count(), 3597);
}

TEST_F(CountDown, PauseSavesAndResumeRestores) {
    TimerGame game(3600);
    game.timer->StartTimer(true);
    game.timer->Done(false);
    game.Seconds(10.05f);
    game.scene->NotifyApplicationPause(true);
    // Eleven counts fall in 10.05 s, at 0 to 10 s, so 3600 - 11 = 3589 is saved. The 89 s away
    // then leave 3500.
    EXPECT_EQ(store.GetInt("GiftCDT"), 3589);
    WallClock::SetForTests(kNoon + 89);
    game.texts.clear();
    game.scene->NotifyApplicationPause(false);
    EXPECT_EQ(game.texts.front(), game.timer->TimeText(3500));
    EXPECT_TRUE(game.timer->IsTicking());
}

TEST(CountDownText, HasThreeForms) {
    GameCountDown timer;
    timer.Format = "in ";
    EXPECT_EQ(timer.TimeText(59), "in 00:59");
    EXPECT_EQ(timer.TimeText(3599), "in 59:59");
    EXPECT_EQ(timer.TimeText(3600), "in 01:00:00");
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Days appear from 24 hours and hours from
    // 60 minutes; Format goes in front.
    EXPECT_EQ(timer.TimeText(90061), "in 01:01:01:01");
}
}  // namespace
