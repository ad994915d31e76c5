/*
 * Moves the player's profile between the settings store and static memory, and formats it for the
 * screens. Simple values go straight through Get and Set, while the balance and the two lists are
 * cached and need LoadProfile before a backup or a merge works on them. Setters of play state and
 * balance raise events that carry no value, apart from the play time, so listeners read the new
 * value back through the getter. Lists travel as JSON text: loading replaces the cached list, and
 * changes made to it last only once the matching save method is called.
 */
#include "profile/GameData.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/io/Debug.hpp"
#include "platform/store/SettingsStore.hpp"
#include "profile/JsonHelper.hpp"
#include "profile/ProfileBackup.hpp"

namespace {
constexpr const char* kTotalScoreKey = "TotalScore";
constexpr const char* kShipListKey = "ShipInfo";
constexpr const char* kBulletListKey = "BulletInfor";
constexpr int kNewPlayerCoins = 2000;

SettingsStore& Store() { return SettingsStore::Instance(); }

int Get(const char* key) { return Store().GetInt(key, 0); }
void Set(const char* key, int value) { Store().SetInt(key, value); }

// Copies an unreadable stored text to a key of its own so that writing the defaults loses nothing.
std::string KeepAside(std::string_view key, const std::string& text) {
    std::string base = std::string(key) + ".unreadable";
    std::string aside = base;
    // Stops at the first key that is free or already holds this very text, so loading the same bad
    // text again adds no further copy. With another text under "ShipInfo.unreadable", this one
    // goes to "ShipInfo.unreadable-2".
    for (int n = 2; Store().HasKey(aside) && Store().GetString(aside) != text; ++n) {
        aside = fmt::format("{}-{}", base, n);
    }
    Store().SetString(aside, text);
    return aside;
}

// Reads a stored list; an unreadable one is kept aside and yields an empty list.
template <class T>
std::vector<T> ReadList(const char* key, const char* what) {
    std::string text = Store().GetString(key);
    std::string error;
    auto list = JsonHelper::FromJson<T>(text, &error);
    // Blank text also arrives here, as a valid empty list, so a new profile gets its defaults
    // without an error in the log.
    if (list) return std::move(*list);
    std::string aside = KeepAside(key, text);
    Debug::LogError(
        "Profile: the {} under settings key \"{}\" is not a list document ({}); kept it under \"{}\" "
        "and wrote the default list",
        what, key, error, aside);
    // The empty result makes the caller store its defaults over the key, which is why the copy has
    // to be made before this point.
    return {};
}

// Whole seconds of a play time; negative or not-a-number times count as 0.
std::int64_t WholeSeconds(float seconds) {
    // Written as a negated comparison because every comparison with NaN is false; `seconds <= 0`
    // would let NaN through to the cast.
    if (!(seconds > 0)) return 0;
    // Converting a float that does not fit the integer type is undefined behaviour, so huge and
    // infinite times are cut to a value well inside 64 bits.
    constexpr float kMax = 1e15f;
    return static_cast<std::int64_t>(std::min(seconds, kMax));
}
}  // namespace

// --- Play state ---------------------------------------------------------------------

int GameData::Score() { return score_; }

void GameData::Score(int value) {
    // Assigned before the event, since listeners get no argument and have to read Score()
    // themselves. The event is raised even when the value is unchanged.
    score_ = value;
    OnScoreChanged.Invoke();
}

int GameData::Coin() { return coin_; }

void GameData::Coin(int value) {
    coin_ = value;
    OnCoinChanged.Invoke();
}

int GameData::TotalCoin() { return totalCoin_; }

void GameData::TotalCoin(int value) {
    totalCoin_ = value;
    // Listeners run before the store is written: TotalCoin() already gives them the new balance,
    // GetTotalCoin() still the old one.
    OnTotalCoinChanged.Invoke();
    Set(kTotalScoreKey, value);
}

int GameData::GetTotalCoin() { return Store().GetInt(kTotalScoreKey, kNewPlayerCoins); }

float GameData::TimePlay() { return timePlay_; }

void GameData::TimePlay(float seconds) {
    timePlay_ = seconds;
    // The text is built only if somebody listens, which spares a string on each update of the
    // time.
    if (OnTimePlayChanged.HasSubscribers()) OnTimePlayChanged.Invoke(TimeText(seconds));
}

// --- Persistent values -------------------------------------------------------------

namespace {
// Limits the value on reading and leaves the stored number as it is: with a limit of 99, a stored
// 150 reads as 99 and -5 as 0. The setters store what they are given.
int Count(const char* key, int most) { return std::clamp(Get(key), 0, most); }
}  // namespace

int GameData::Boost1() { return Count("NumBoost1", kMaxBoosts); }
void GameData::Boost1(int value) { Set("NumBoost1", value); }
int GameData::Boost2() { return Count("NumBoost2", kMaxBoosts); }
void GameData::Boost2(int value) { Set("NumBoost2", value); }
int GameData::Boost3() { return Count("NumBoost3", kMaxBoosts); }
void GameData::Boost3(int value) { Set("NumBoost3", value); }

int GameData::Rocket() { return Count("NumRocket", kMaxRockets); }

void GameData::Rocket(int value) {
    Set("NumRocket", value);
    OnNumRocketChanged.Invoke();
}

// From here to EHighScore values are returned as stored, without a clamp, so a caller that uses
// one as an index has to check its range.
int GameData::BulletType() { return Get("BulletType"); }
void GameData::BulletType(int value) { Set("BulletType", value); }
int GameData::CurrentMap() { return Get("CurrentMap"); }
void GameData::CurrentMap(int value) { Set("CurrentMap", value); }
int GameData::SelectedShip() { return Get("SelectedShip"); }
void GameData::SelectedShip(int value) { Set("SelectedShip", value); }
int GameData::HighScore() { return Get("HighScore"); }
void GameData::HighScore(int value) { Set("HighScore", value); }
int GameData::EHighScore() { return Get("EHighScore"); }
void GameData::EHighScore(int value) { Set("EHighScore", value); }

// --- Lists ---------------------------------------------------------------------------

const std::vector<ShipInfo>& GameData::DefaultShips() {
    // The order matters, as a ship is known by its index. An absent SelectedShip reads as 0, which
    // is the one ship owned from the start.
    static const std::vector<ShipInfo> ships = {
        {"Rivet Hawk", true, 0},
        {"Zephyr Moth", false, 60000},
        {"Copper Finch", false, 120000},
    };
    return ships;
}

const std::vector<BulletInfor>& GameData::DefaultBullets() {
    static const std::vector<BulletInfor> bullets = {{"Bullet 1", 1}, {"Bullet 2", 1}, {"Bullet 3", 1}};
    return bullets;
}

std::vector<ShipInfo>& GameData::GetSpaceShipInfor() {
    // Replaces the whole cached list, so unsaved changes are lost and references to its elements
    // from before the call must not be used again.
    Infors = ReadList<ShipInfo>(kShipListKey, "ship list");
    if (Infors.empty()) {
        Infors = DefaultShips();
        SaveSpaceShipInfor();
    }
    return Infors;
}

void GameData::SaveSpaceShipInfor() { Store().SetString(kShipListKey, JsonHelper::ToJson(Infors)); }

std::vector<BulletInfor>& GameData::GetBulletInfor() {
    BulletInfors = ReadList<BulletInfor>(kBulletListKey, "bullet list");
    if (BulletInfors.empty()) {
        BulletInfors = DefaultBullets();
        SaveBulletInfor();
    }
    return BulletInfors;
}

void GameData::SaveBulletInfor() { Store().SetString(kBulletListKey, JsonHelper::ToJson(BulletInfors)); }

void GameData::LoadProfile() {
    // Looks like a no-op but fills the cache, tells the listeners and, for a new player, writes
    // the 2000 starting coins to the store.
    TotalCoin(GetTotalCoin());
    GetBulletInfor();
    GetSpaceShipInfor();
}

// --- Texts ----------------------------------------------------------------------------

std::string GameData::GetScore(int score) {
    if (PlayMode != PlayModes::Endless) return fmt::format("SCORE: {:06d}", score);
    int high = EHighScore();
    // The top line shows the larger of the stored best and the running score. With a best of 500,
    // a running score of 300 and `score` 300, the lines read 000500 and 000300; once the running
    // score is 700, both read 000700.
    int first = score_ < high ? high : score_;
    int second = score_ < high ? score : score_;
    return fmt::format("<color=#FFFE00FF>HI-SCORE: {:06d}</color>\nSCORE: {:06d}", first, second);
}

std::string GameData::GetCoin() { return fmt::format("{}", coin_); }

std::string GameData::GetLevelName() { return fmt::format("LEVEL {}", CurrentMap()); }

std::string GameData::GetTime() {
    std::int64_t total = WholeSeconds(timePlay_);
    // The minutes wrap at the hour and no hours are shown: 3725 s give 02:05 here but 01:02:05 in
    // TimeText.
    return fmt::format("{:02d}:{:02d}", total / 60 % 60, total % 60);
}

std::string GameData::TimeText(float seconds) {
    std::int64_t total = WholeSeconds(seconds);
    if (total < 3600) return fmt::format("{:02d}:{:02d}", total / 60, total % 60);
    return fmt::format("{:02d}:{:02d}:{:02d}", total / 3600, total / 60 % 60, total % 60);
}

int GameData::GetBulletPrice(int level) {
    // Multiplied in 64 bits, then limited to the range of int: level 3 costs 6000, while level
    // 1073742 would give 2147484000 and is cut to 2147483647.
    std::int64_t price = static_cast<std::int64_t>(level) * 2000;
    return static_cast<int>(
        std::clamp<std::int64_t>(price, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string_view GameData::GetBossAnimation(float percent, int /*id*/) {
    // The bounds are exclusive, so exactly 0.6f already gives "60%" and 0.45 does too. Zero,
    // negative and NaN fall through to "10%". The views point at literals and stay valid.
    if (percent > 0.6f) return "100%";
    if (percent > 0.3f) return "60%";
    if (percent > 0.1f) return "30%";
    return "10%";
}

// --- Backup -----------------------------------------------------------------------------

void GameData::BackupDataToServer() {
    // Takes the cached balance and lists, not the stored ones, so unsaved list changes are
    // included and a profile that was never loaded would be written as empty.
    PlayerInfor.TotalScore = totalCoin_;
    PlayerInfor.ShipInfor = Infors;
    PlayerInfor.BulletInfors = BulletInfors;
    const std::string text = JsonHelper::RecordToJson(PlayerInfor);
    Debug::Log("Save data: " + text);
    ProfileBackup::WriteSnapshotFile(text);
}

void GameData::MergeSnapshot(const PlayerSettingInfor& snapshot) {
    PlayerInfor = snapshot;
    // Goes through the setter so that the higher balance is also announced and stored: 500 here
    // and 800 in the snapshot become 800.
    if (totalCoin_ < snapshot.TotalScore) TotalCoin(snapshot.TotalScore);

    // Index i is bullet kind i: only kinds both lists have are merged.
    for (std::size_t i = 0; i < snapshot.BulletInfors.size() && i < BulletInfors.size(); ++i) {
        // Only the level is taken over; the local name stays. Local level 3 against 5 becomes 5,
        // and 5 against 3 stays 5.
        const BulletInfor& remote = snapshot.BulletInfors[i];
        if (BulletInfors[i].BulletLevel < remote.BulletLevel) BulletInfors[i].BulletLevel = remote.BulletLevel;
    }

    // An empty or short remote list must not take away ships (pages index the list
    // by the selected ship), nor may a restore take back a ship bought here.
    std::vector<ShipInfo> ships = snapshot.ShipInfor;
    // Starts from the remote list and adds what is local. If three ships are here with the second
    // one bought, and the remote list has two unbought ones, the result has three ships with the
    // second still bought.
    for (std::size_t i = 0; i < Infors.size(); ++i) {
        if (i >= ships.size()) {
            ships.push_back(Infors[i]);
        } else if (Infors[i].IsBougth) {
            ships[i].IsBougth = true;
        }
    }
    Infors = std::move(ships);

    // Both lists are stored before the notice, because it asks the player to restart and the next
    // start reads them from the store. They are written as they stand in memory, so they must have
    // been loaded before the merge.
    SaveBulletInfor();
    SaveSpaceShipInfor();
    if (OnRestoredNotice) OnRestoredNotice("Data is restored.", "Please restart to apply!");
}

void GameData::ResetForTests() {
    // These values repeat the initialisers in the class; change both together, or tests start from
    // another state than the game does.
    score_ = 0;
    coin_ = 0;
    totalCoin_ = 0;
    timePlay_ = 0;
    PlayMode = PlayModes::Arcade;
    NumDie = 0;
    NumWin = 0;
    GameSpeed = 0.05f;
    DefaultTime = 1.2f;
    PlayerInfor = {};
    Infors.clear();
    BulletInfors.clear();
    OnScoreChanged.Clear();
    OnCoinChanged.Clear();
    OnTotalCoinChanged.Clear();
    OnNumRocketChanged.Clear();
    OnTimePlayChanged.Clear();
    OnRestoredNotice = nullptr;
}

// --- Legacy profile -----------------------------------------------------------------------

namespace {
// Joins prefix and number without a separator: "highScore" and 3 give "highScore3".
std::string Keyed(std::string_view prefix, int n) { return fmt::format("{}{}", prefix, n); }
}  // namespace

int GameData::Legacy::Coin() { return Get("coin"); }
void GameData::Legacy::Coin(int value) { Set("coin", value); }
int GameData::Legacy::BuyCoin() { return Get("buycoin"); }
void GameData::Legacy::BuyCoin(int value) { Set("buycoin", value); }
int GameData::Legacy::Map() { return Get("map"); }
void GameData::Legacy::Map(int value) { Set("map", value); }
int GameData::Legacy::MaxMap() { return Get("max_map"); }
void GameData::Legacy::MaxMap(int value) { Set("max_map", value); }
int GameData::Legacy::HighScore(int level) { return Store().GetInt(Keyed("highScore", level)); }
void GameData::Legacy::HighScore(int level, int value) { Store().SetInt(Keyed("highScore", level), value); }
int GameData::Legacy::MaxScore() { return Get("maxScore"); }
void GameData::Legacy::MaxScore(int value) { Set("maxScore", value); }
int GameData::Legacy::ShopBullet(int id) { return Store().GetInt(Keyed("shopBullet", id)); }
void GameData::Legacy::ShopBullet(int id, int count) { Store().SetInt(Keyed("shopBullet", id), count); }
int GameData::Legacy::IdShip() { return Get("idShip"); }
void GameData::Legacy::IdShip(int value) { Set("idShip", value); }
int GameData::Legacy::UnlockShip() { return Get("unlockship"); }
void GameData::Legacy::UnlockShip(int value) { Set("unlockship", value); }
int GameData::Legacy::Power(int ship) { return Store().GetInt(Keyed("power", ship)); }
void GameData::Legacy::Power(int ship, int value) { Store().SetInt(Keyed("power", ship), value); }
int GameData::Legacy::MaxPower(int ship) { return Store().GetInt(Keyed("maxPower", ship)); }
void GameData::Legacy::MaxPower(int ship, int value) { Store().SetInt(Keyed("maxPower", ship), value); }
// The default is 1 here, unlike the 0 of the other values in this profile.
float GameData::Legacy::Dame(int ship) { return Store().GetFloat(Keyed("dame", ship), 1.0f); }
void GameData::Legacy::Dame(int ship, float value) { Store().SetFloat(Keyed("dame", ship), value); }
int GameData::Legacy::Sound() { return Get("sound"); }
void GameData::Legacy::Sound(int value) { Set("sound", value); }
int GameData::Legacy::Music() { return Get("music"); }
void GameData::Legacy::Music(int value) { Set("music", value); }
