/*
 * Checks the static GameData against an in-memory SettingsStore: default profile, stored lists,
 * plain counters, notifications, display texts, backup snapshot and merge. A test either puts text
 * into the store and lets GameData load it, or calls setters and then compares the cached value,
 * the stored key, the notices and the log. Since GameData and the store are shared by the whole
 * process, the fixture resets both before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/io/Debug.hpp"
#include "platform/store/SettingsStore.hpp"
#include "profile/GameData.hpp"
#include "profile/JsonHelper.hpp"

namespace {
// The default lists exactly as they are stored, compared character by character. Member order, the
// absence of white space and the spelling IsBougth are all part of the stored format.
constexpr const char* kDefaultShipsText = R"({"Items":[{"Name":"Rivet Hawk","IsBougth":true,"CoinPrice":0},)"
                                          R"({"Name":"Zephyr Moth","IsBougth":false,"CoinPrice":60000},)"
                                          R"({"Name":"Copper Finch","IsBougth":false,"CoinPrice":120000}]})";
constexpr const char* kDefaultBulletsText =
    R"({"Items":[{"BulletName":"Bullet 1","BulletLevel":1},{"BulletName":"Bullet 2","BulletLevel":1},)"
    R"({"BulletName":"Bullet 3","BulletLevel":1}]})";

// An empty in-memory store, initial play state, no subscribers; log lines are collected.
class GameDataTest : public ::testing::Test {
protected:
    // The listener is installed last, so log_ holds what the test itself causes and not the lines
    // of the set-up.
    void SetUp() override {
        SettingsStore::Instance().OpenInMemory();
        GameData::ResetForTests();
        Debug::SetListener([this](Debug::Level level, std::string_view line) {
            log_.push_back({level, std::string(line)});
        });
    }
    // The listener captures this fixture and has to go before the fixture does. ResetForTests
    // drops the subscribers, which captured locals of the test body that no longer exist.
    void TearDown() override {
        Debug::SetListener(nullptr);
        GameData::ResetForTests();
        SettingsStore::Instance().OpenInMemory();
    }

    SettingsStore& store() { return SettingsStore::Instance(); }

    // The level is kept with the text because some tests check how serious a message is, not just
    // its words.
    std::vector<std::pair<Debug::Level, std::string>> log_;
};

TEST_F(GameDataTest, FirstRunWritesTheDefaultProfile) {
    int balanceNotices = 0;
    // Subscribed before loading, because LoadProfile itself sets the balance and must announce it
    // exactly once.
    GameData::OnTotalCoinChanged += [&] { ++balanceNotices; };
    GameData::LoadProfile();

    EXPECT_EQ(GameData::TotalCoin(), 2000);
    EXPECT_EQ(balanceNotices, 1);
    // The fallback of -1 tells a stored 2000 from a key that was never written.
    EXPECT_EQ(store().GetInt("TotalScore", -1), 2000);
    EXPECT_EQ(GameData::Infors,
              (std::vector<ShipInfo>{
                  {"Rivet Hawk", true, 0}, {"Zephyr Moth", false, 60000}, {"Copper Finch", false, 120000}}));
    EXPECT_EQ(GameData::BulletInfors, (std::vector<BulletInfor>{{"Bullet 1", 1}, {"Bullet 2", 1}, {"Bullet 3", 1}}));
    EXPECT_EQ(store().GetString("ShipInfo"), kDefaultShipsText);
    EXPECT_EQ(store().GetString("BulletInfor"), kDefaultBulletsText);
    // A missing list is normal on a first run, so nothing above Info may be logged.
    for (const auto& [level, line] : log_) EXPECT_EQ(level, Debug::Level::Info) << line;
}

TEST_F(GameDataTest, StoredListsAreLoadedAndEmptyOnesReplacedByDefaults) {
    // A readable list without records counts as no list and is replaced, in memory and in the
    // store.
    store().SetString("ShipInfo", R"({"Items":[]})");
    store().SetString("BulletInfor", R"({"Items":[{"BulletName":"Bullet 1","BulletLevel":5}]})");
    store().SetInt("TotalScore", 75);
    GameData::LoadProfile();

    EXPECT_EQ(GameData::TotalCoin(), 75);
    EXPECT_EQ(GameData::Infors.size(), 3u);
    EXPECT_EQ(store().GetString("ShipInfo"), kDefaultShipsText);
    // A list with records is kept as it is, even when shorter than the defaults.
    EXPECT_EQ(GameData::BulletInfors, (std::vector<BulletInfor>{{"Bullet 1", 5}}));

    GameData::Infors[1].IsBougth = true;
    GameData::SaveSpaceShipInfor();
    // Clearing the list in memory shows that GetSpaceShipInfor reads the saved text again.
    GameData::Infors.clear();
    EXPECT_TRUE(GameData::GetSpaceShipInfor()[1].IsBougth);
}

// A stored list that cannot be parsed is copied to a key ending in .unreadable before the defaults
// replace it, so the player's text can still be recovered.
TEST_F(GameDataTest, UnreadableListIsKeptAsideBeforeDefaultsAreWritten) {
    store().SetString("ShipInfo", "{\"Items\":[{\"Name\":");
    GameData::GetSpaceShipInfor();

    EXPECT_EQ(GameData::Infors.size(), 3u);
    EXPECT_EQ(store().GetString("ShipInfo"), kDefaultShipsText);
    EXPECT_EQ(store().GetString("ShipInfo.unreadable"), "{\"Items\":[{\"Name\":");
    // One error line has to name both the broken key and the key that now holds its text.
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].first, Debug::Level::Error);
    EXPECT_NE(log_[0].second.find("\"ShipInfo\""), std::string::npos) << log_[0].second;
    EXPECT_NE(log_[0].second.find("\"ShipInfo.unreadable\""), std::string::npos) << log_[0].second;

    // A second, different unreadable text does not overwrite the first one.
    store().SetString("ShipInfo", "[]");
    // "[]" is valid JSON but lacks the object with "Items", so it counts as unreadable, not as
    // empty. The first backup name is taken, so this text goes to the next one, ending in -2.
    GameData::GetSpaceShipInfor();
    EXPECT_EQ(store().GetString("ShipInfo.unreadable"), "{\"Items\":[{\"Name\":");
    EXPECT_EQ(store().GetString("ShipInfo.unreadable-2"), "[]");

    store().SetString("BulletInfor", "garbage");
    GameData::GetBulletInfor();
    EXPECT_EQ(GameData::BulletInfors.size(), 3u);
    EXPECT_EQ(store().GetString("BulletInfor.unreadable"), "garbage");
}

TEST_F(GameDataTest, IntegerAccessorsUseTheirKeysWithDefaultZero) {
    // Getter and setter are overloads of one name, so lambdas pick the right one for each row.
    struct Accessor {
        const char* key;
        std::function<int()> get;
        std::function<void(int)> set;
    };
    // Indexed accessors append the index to their key, as in highScore3 for HighScore(3). Keys are
    // case-sensitive, which keeps this one apart from HighScore.
    const Accessor accessors[] = {
        {"NumBoost1", [] { return GameData::Boost1(); }, [](int v) { GameData::Boost1(v); }},
        {"NumBoost2", [] { return GameData::Boost2(); }, [](int v) { GameData::Boost2(v); }},
        {"NumBoost3", [] { return GameData::Boost3(); }, [](int v) { GameData::Boost3(v); }},
        {"NumRocket", [] { return GameData::Rocket(); }, [](int v) { GameData::Rocket(v); }},
        {"BulletType", [] { return GameData::BulletType(); }, [](int v) { GameData::BulletType(v); }},
        {"CurrentMap", [] { return GameData::CurrentMap(); }, [](int v) { GameData::CurrentMap(v); }},
        {"SelectedShip", [] { return GameData::SelectedShip(); }, [](int v) { GameData::SelectedShip(v); }},
        {"HighScore", [] { return GameData::HighScore(); }, [](int v) { GameData::HighScore(v); }},
        {"EHighScore", [] { return GameData::EHighScore(); }, [](int v) { GameData::EHighScore(v); }},
        {"coin", [] { return GameData::Legacy::Coin(); }, [](int v) { GameData::Legacy::Coin(v); }},
        {"max_map", [] { return GameData::Legacy::MaxMap(); }, [](int v) { GameData::Legacy::MaxMap(v); }},
        {"highScore3", [] { return GameData::Legacy::HighScore(3); }, [](int v) { GameData::Legacy::HighScore(3, v); }},
        {"shopBullet5", [] { return GameData::Legacy::ShopBullet(5); },
         [](int v) { GameData::Legacy::ShopBullet(5, v); }},
        {"maxPower1", [] { return GameData::Legacy::MaxPower(1); }, [](int v) { GameData::Legacy::MaxPower(1, v); }},
    };
    // Every accessor gets its own value, and all share one store. If two used the same key, the
    // later one would already read a value other than 0 before its own set.
    int value = 11;
    for (const Accessor& a : accessors) {
        EXPECT_EQ(a.get(), 0) << a.key;
        a.set(value);
        EXPECT_EQ(store().GetInt(a.key), value) << a.key;
        EXPECT_EQ(a.get(), value) << a.key;
        ++value;
    }
    // The legacy balance is its own key.
    EXPECT_FALSE(store().HasKey("TotalScore"));
    // Unlike the integers, Dame reads 1 when nothing is stored.
    EXPECT_FLOAT_EQ(GameData::Legacy::Dame(0), 1.0f);
    GameData::Legacy::Dame(0, 1.3f);
    EXPECT_FLOAT_EQ(store().GetFloat("dame0"), 1.3f);
}

TEST_F(GameDataTest, BalanceIsCachedNotifiedThenStored) {
    // Without a stored balance the getter answers 2000, even though LoadProfile has not run.
    EXPECT_EQ(GameData::GetTotalCoin(), 2000);
    std::vector<int> storedAtNotice;
    GameData::OnTotalCoinChanged += [&] { storedAtNotice.push_back(store().GetInt("TotalScore", -1)); };
    GameData::TotalCoin(500);
    // The -1 shows that the key was still missing when the notice came: the default of 2000 had
    // not been written, and neither had the new 500. A subscriber must therefore ask GameData for
    // the balance and not the store.
    EXPECT_EQ(storedAtNotice, std::vector<int>{-1});
    EXPECT_EQ(GameData::TotalCoin(), 500);
    EXPECT_EQ(GameData::GetTotalCoin(), 500);
}

// Each setter raises its own notice, in call order, after the new value is in place. The time
// notice brings its text along, while the other handlers read the value back.
TEST_F(GameDataTest, PlayStateSettersRaiseTheirNotifications) {
    std::vector<std::string> raised;
    GameData::OnScoreChanged += [&] { raised.push_back("score " + std::to_string(GameData::Score())); };
    GameData::OnCoinChanged += [&] { raised.push_back("coin " + GameData::GetCoin()); };
    GameData::OnNumRocketChanged += [&] { raised.push_back("rocket " + std::to_string(GameData::Rocket())); };
    GameData::OnTimePlayChanged += [&](const std::string& text) { raised.push_back("time " + text); };
    GameData::Score(120);
    GameData::Coin(7);
    GameData::Rocket(2);
    // The fraction is dropped: 61.5 s is one minute and one second.
    GameData::TimePlay(61.5f);
    EXPECT_EQ(raised, (std::vector<std::string>{"score 120", "coin 7", "rocket 2", "time 01:01"}));

    // The reset removes the subscribers, so the two setters below add nothing to the four notices.
    GameData::ResetForTests();
    GameData::Score(1);
    GameData::TimePlay(3);
    EXPECT_EQ(raised.size(), 4u);
    EXPECT_EQ(GameData::Score(), 1);
}

TEST_F(GameDataTest, TimeTexts) {
    struct Case {
        float seconds;
        const char* setterText;
        const char* getTime;
    };
    // Fractions are cut, not rounded, so 59.9 is still 00:59, and negative times count as 0. From
    // 3600 on, the setter's text gains an hour field while GetTime drops the hours: 3725 is 1 h 2
    // min 5 s, giving 01:02:05 and 02:05.
    const Case cases[] = {
        {0, "00:00", "00:00"},        {59.9f, "00:59", "00:59"},   {61, "01:01", "01:01"},
        {3599.9f, "59:59", "59:59"},  {3600, "01:00:00", "00:00"}, {3725, "01:02:05", "02:05"},
        {40000, "11:06:40", "06:40"}, {-4, "00:00", "00:00"},
    };
    std::string last;
    GameData::OnTimePlayChanged += [&](const std::string& text) { last = text; };
    for (const Case& c : cases) {
        // GetTime takes no argument and formats the time set last, so the setter has to run first
        // in each round.
        GameData::TimePlay(c.seconds);
        EXPECT_EQ(last, c.setterText) << c.seconds;
        EXPECT_EQ(GameData::TimeText(c.seconds), c.setterText) << c.seconds;
        EXPECT_EQ(GameData::GetTime(), c.getTime) << c.seconds;
    }
}

TEST_F(GameDataTest, ScoreTexts) {
    // Scores are padded to six digits, and longer ones are shown in full.
    EXPECT_EQ(GameData::GetScore(42), "SCORE: 000042");
    EXPECT_EQ(GameData::GetScore(1234567), "SCORE: 1234567");

    GameData::PlayMode = 1;
    GameData::EHighScore(500);
    // Below the best of 500 the score line shows the argument, here 250, and not the current score
    // of 300.
    GameData::Score(300);
    EXPECT_EQ(GameData::GetScore(250), "<color=#FFFE00FF>HI-SCORE: 000500</color>\nSCORE: 000250");
    // Once the current score reaches the best, the argument is ignored: both lines show 700
    // although 650 was passed.
    GameData::Score(700);
    EXPECT_EQ(GameData::GetScore(650), "<color=#FFFE00FF>HI-SCORE: 000700</color>\nSCORE: 000700");
    GameData::Score(500);  // not below the best: both lines show the current score
    EXPECT_EQ(GameData::GetScore(10), "<color=#FFFE00FF>HI-SCORE: 000500</color>\nSCORE: 000500");

    GameData::Coin(35);
    EXPECT_EQ(GameData::GetCoin(), "35");
    GameData::CurrentMap(7);
    EXPECT_EQ(GameData::GetLevelName(), "LEVEL 7");
}

TEST_F(GameDataTest, BulletPricesAndBossAnimations) {
    // The price is 2000 times the argument, so 4 gives 8000. Two million would give 4,000,000,000,
    // which does not fit in an int, and the largest int is returned instead.
    EXPECT_EQ(GameData::GetBulletPrice(1), 2000);
    EXPECT_EQ(GameData::GetBulletPrice(4), 8000);
    EXPECT_EQ(GameData::GetBulletPrice(2'000'000), 2147483647);  // saturates instead of overflowing

    // Each limit belongs to the lower step: exactly 0.6 is already 60%. The comparison has to be
    // made in float, since 0.6f is slightly larger than the double 0.6 and would otherwise land in
    // the step above.
    const std::pair<float, const char*> animations[] = {
        {1.0f, "100%"}, {0.61f, "100%"}, {0.6f, "60%"}, {0.31f, "60%"},
        {0.3f, "30%"},  {0.11f, "30%"},  {0.1f, "10%"}, {0.0f, "10%"},
    };
    for (const auto& [percent, name] : animations) EXPECT_EQ(GameData::GetBossAnimation(percent, 2), name) << percent;
}

TEST_F(GameDataTest, BackupLogsTheSnapshot) {
    GameData::LoadProfile();
    GameData::TotalCoin(1500);
    // Changed in memory only, without saving, so the snapshot has to be taken from the current
    // lists and not from the stored text.
    GameData::BulletInfors[0].BulletLevel = 2;
    // Loading the profile logs lines of its own; clearing them leaves only what the backup writes.
    log_.clear();
    GameData::BackupDataToServer();

    EXPECT_EQ(GameData::PlayerInfor.TotalScore, 1500);
    EXPECT_EQ(GameData::PlayerInfor.ShipInfor, GameData::Infors);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].second,
              R"(Save data: {"TotalScore":1500,"ShipInfor":[{"Name":"Rivet Hawk","IsBougth":true,"CoinPrice":0},)"
              R"({"Name":"Zephyr Moth","IsBougth":false,"CoinPrice":60000},)"
              R"({"Name":"Copper Finch","IsBougth":false,"CoinPrice":120000}],)"
              R"("BulletInfors":[{"BulletName":"Bullet 1","BulletLevel":2},{"BulletName":"Bullet 2","BulletLevel":1},)"
              R"({"BulletName":"Bullet 3","BulletLevel":1}]})");
    EXPECT_TRUE(GameData::ServerLink.ends_with("/account/quorra/"));
}

TEST_F(GameDataTest, MergeNeverLowersTheBalanceNorLevelsNorTakesShipsAway) {
    GameData::LoadProfile();
    // The local profile is ahead in some places: more coins, Bullet 2 at level 4 and the third
    // ship owned. The merge must keep all three.
    GameData::TotalCoin(5000);
    GameData::BulletInfors[1].BulletLevel = 4;
    GameData::Infors[2].IsBougth = true;
    std::vector<std::string> notices;
    // cppcheck-suppress danglingLifetime ; TearDown clears the hook (GameData::ResetForTests) before `notices` goes
    GameData::OnRestoredNotice = [&](const std::string& title, const std::string& text) {
        notices.push_back(title + " / " + text);
    };

    // The remote side is ahead elsewhere: it owns the second ship and has Bullet 1 at 3. It also
    // lacks the third ship and lists a Bullet 4 that is unknown here.
    PlayerSettingInfor remote{3000,
                              {{"Rivet Hawk", true, 0}, {"Zephyr Moth", true, 60000}},
                              {{"Bullet 1", 3}, {"Bullet 2", 2}, {"Bullet 3", 1}, {"Bullet 4", 2}}};
    GameData::MergeSnapshot(remote);

    // PlayerInfor keeps the remote snapshot as received, not the merged result.
    EXPECT_EQ(GameData::PlayerInfor, remote);
    EXPECT_EQ(GameData::TotalCoin(), 5000);
    EXPECT_EQ(store().GetInt("TotalScore"), 5000);
    // Each level becomes the higher of the two: 1 and 3 give 3, 4 and 2 give 4. Bullet 4 is not
    // added.
    EXPECT_EQ(GameData::BulletInfors, (std::vector<BulletInfor>{{"Bullet 1", 3}, {"Bullet 2", 4}, {"Bullet 3", 1}}))
        << "levels raised only for kinds both lists have";
    // A ship is owned if either side owns it, and one the remote list does not mention stays in
    // the list.
    EXPECT_EQ(
        GameData::Infors,
        (std::vector<ShipInfo>{{"Rivet Hawk", true, 0}, {"Zephyr Moth", true, 60000}, {"Copper Finch", true, 120000}}));
    // The merged lists must also reach the store, or they would be lost at the restart the notice
    // asks for.
    EXPECT_EQ(store().GetString("ShipInfo"), JsonHelper::ToJson(GameData::Infors));
    EXPECT_EQ(store().GetString("BulletInfor"), JsonHelper::ToJson(GameData::BulletInfors));
    EXPECT_EQ(notices, std::vector<std::string>{"Data is restored. / Please restart to apply!"});

    // A higher remote balance is taken; an empty remote ship list keeps ours.
    GameData::MergeSnapshot(PlayerSettingInfor{9000, {}, {}});
    EXPECT_EQ(GameData::TotalCoin(), 9000);
    EXPECT_EQ(store().GetInt("TotalScore"), 9000);
    EXPECT_EQ(GameData::Infors.size(), 3u);
    EXPECT_EQ(GameData::BulletInfors.size(), 3u);
}
}  // namespace
