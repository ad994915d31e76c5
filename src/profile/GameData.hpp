#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tasks/Task.hpp"
#include "profile/Multicast.hpp"
#include "profile/ProfileRecords.hpp"

// The process-wide profile and play state. All state is static and lives for the
// whole run; everything runs on the main thread.
//
// Persistent values are read from and written to SettingsStore::Instance() at once
// (write-through); only the coin balance and the ship and bullet lists are cached.
// Play state (score, coins of the level, time played, ...) is not saved.
//
// A stored ship or bullet list that is not a list document is never overwritten:
// its text is first copied to "<key>.unreadable" (or "<key>.unreadable-2", -3 ...
// when that already holds another text), an error naming the key goes to the log,
// and the default list is used and stored.

// The values of GameData::PlayMode.
namespace PlayModes {
inline constexpr int Arcade = 0;
inline constexpr int Endless = 1;
}  // namespace PlayModes

class GameData {
public:
    GameData() = delete;

    // Base URL of the backup server (a build setting).
    static constexpr std::string_view ServerLink = "https://backup.starcoop.invalid/account/quorra/";

    // --- Play state -------------------------------------------------------------

    // Score of the level being played; setting it raises OnScoreChanged.
    static int Score();
    static void Score(int value);
    // Coins picked up in the level being played; setting it raises OnCoinChanged.
    static int Coin();
    static void Coin(int value);
    // The cached coin balance (0 until loaded at start-up).
    static int TotalCoin();
    // Caches the balance, raises OnTotalCoinChanged, then stores it under "TotalScore".
    static void TotalCoin(int value);
    // The stored balance "TotalScore"; 2000 (a new player's coins) when absent.
    static int GetTotalCoin();
    // Seconds played in the current level.
    static float TimePlay();
    // Stores the seconds; if OnTimePlayChanged has subscribers, passes them TimeText(seconds).
    static void TimePlay(float seconds);

    static inline int PlayMode = PlayModes::Arcade;       // PlayModes::Arcade or PlayModes::Endless
    static inline int NumDie = 0;                         // paid continues in the current level
    static inline int NumWin = 0;                         // victories in this run
    static inline float GameSpeed = 0.05f;                // scroll speed of the play-field background
    static inline float DefaultTime = 1.2f;               // time scale while a level is played
    static inline PlayerSettingInfor PlayerInfor;         // the backup snapshot
    static inline std::vector<ShipInfo> Infors;           // the ship list (index = ship)
    static inline std::vector<BulletInfor> BulletInfors;  // the bullet list (index = bullet kind)

    static inline Multicast<> OnScoreChanged;
    static inline Multicast<> OnCoinChanged;
    static inline Multicast<> OnTotalCoinChanged;
    static inline Multicast<> OnNumRocketChanged;
    static inline Multicast<const std::string&> OnTimePlayChanged;

    // --- Persistent values (absent = 0) ------------------------------------------

    // Counts a profile can hold. Stored counts beyond them (an edited profile) read as
    // the limit: each boost becomes an object when a level starts.
    static constexpr int kMaxBoosts = 99;
    static constexpr int kMaxRockets = 9999;

    static int Boost1();  // "NumBoost1", 0 to kMaxBoosts
    static void Boost1(int value);
    static int Boost2();  // "NumBoost2", 0 to kMaxBoosts
    static void Boost2(int value);
    static int Boost3();  // "NumBoost3", 0 to kMaxBoosts
    static void Boost3(int value);
    static int Rocket();  // "NumRocket", 0 to kMaxRockets
    // Stores "NumRocket", then raises OnNumRocketChanged.
    static void Rocket(int value);
    static int BulletType();  // "BulletType", 0 to 2
    static void BulletType(int value);
    static int CurrentMap();  // "CurrentMap", 1-based; 0 = none chosen yet
    static void CurrentMap(int value);
    static int SelectedShip();  // "SelectedShip", index in Infors
    static void SelectedShip(int value);
    static int HighScore();  // "HighScore"
    static void HighScore(int value);
    static int EHighScore();  // "EHighScore", best Endless score
    static void EHighScore(int value);

    // --- Lists ---------------------------------------------------------------------

    // Loads Infors from "ShipInfo"; an absent, empty or unreadable list becomes the default ships, stored at once.
    static std::vector<ShipInfo>& GetSpaceShipInfor();
    // Stores Infors under "ShipInfo".
    static void SaveSpaceShipInfor();
    // Loads BulletInfors from "BulletInfor"; an absent, empty or unreadable list becomes the defaults, stored at once.
    static std::vector<BulletInfor>& GetBulletInfor();
    // Stores BulletInfors under "BulletInfor".
    static void SaveBulletInfor();
    // The start-up loads in order: TotalCoin(GetTotalCoin()), GetBulletInfor(), GetSpaceShipInfor().
    static void LoadProfile();

    static const std::vector<ShipInfo>& DefaultShips();
    static const std::vector<BulletInfor>& DefaultBullets();

    // --- Texts -----------------------------------------------------------------------

    // "SCORE: 000042" in Arcade; in Endless a coloured hi-score line over the score line.
    static std::string GetScore(int score);
    static std::string GetCoin();
    // "LEVEL 7" with CurrentMap.
    static std::string GetLevelName();
    // TimePlay as "mm:ss" with the minutes of the hour (0 to 59).
    static std::string GetTime();
    // Whole seconds as "mm:ss" below an hour, "hh:mm:ss" from an hour on (the TimePlay setter's text).
    static std::string TimeText(float seconds);

    // Coin price of upgrading a bullet that is at `level`: level × 2000.
    static int GetBulletPrice(int level);
    // Boss animation for the health fraction `percent` ("100%", "60%", "30%", "10%"); `id` is not used.
    static std::string_view GetBossAnimation(float percent, int id = 0);

    // --- Backup ----------------------------------------------------------------------

    // Refreshes PlayerInfor from the balance and the live lists, logs "Save data: " + its JSON
    // and keeps that text as the snapshot file of the profile folder (ProfileBackup).
    static void BackupDataToServer();
    // A timed task: fetches a snapshot from `url` and, once it passes
    // ProfileBackup::Check, merges it (MergeSnapshot). A failed fetch or a refused
    // snapshot changes nothing and shows ProfileBackup's failure notice.
    static Task LoadInfor(std::string url, float timeoutSeconds = 10);
    // Merges a fetched snapshot into the profile: it becomes PlayerInfor; a higher remote
    // balance is taken (a lower one never lowers ours); for each bullet index both lists
    // have, the higher level wins (other records stay as they are); the remote ship list replaces ours,
    // except that a ship owned here stays owned and ships beyond the remote list are kept.
    // Both lists are stored, then OnRestoredNotice gets "Data is restored." and "Please restart to apply!".
    static void MergeSnapshot(const PlayerSettingInfor& snapshot);
    // Shows the restore notice (title, text); unset until the notification banner wires it.
    static inline std::function<void(const std::string& title, const std::string& text)> OnRestoredNotice;

    // Play state back to its initial values, lists and snapshot emptied, every
    // subscriber and the restore notice removed. The settings store is not touched.
    static void ResetForTests();

    // The separate profile of the older scene-based screens. None of these keys is
    // shared with the ones above ("coin" is not "TotalScore"). Absent = 0 unless noted;
    // the rules on the values (minimums, wrap-arounds) belong to the screens.
    struct Legacy {
        static int Coin();  // "coin"
        static void Coin(int value);
        static int BuyCoin();  // "buycoin" flag
        static void BuyCoin(int value);
        static int Map();  // "map", 1-based
        static void Map(int value);
        static int MaxMap();  // "max_map"
        static void MaxMap(int value);
        static int HighScore(int level);  // "highScore" + level
        static void HighScore(int level, int value);
        static int MaxScore();  // "maxScore"
        static void MaxScore(int value);
        static int ShopBullet(int id);  // "shopBullet" + id
        static void ShopBullet(int id, int count);
        static int IdShip();  // "idShip"
        static void IdShip(int value);
        static int UnlockShip();  // "unlockship" flag
        static void UnlockShip(int value);
        static int Power(int ship);  // "power" + ship
        static void Power(int ship, int value);
        static int MaxPower(int ship);  // "maxPower" + ship
        static void MaxPower(int ship, int value);
        static float Dame(int ship);  // "dame" + ship, absent = 1
        static void Dame(int ship, float value);
        static int Sound();  // "sound" flag
        static void Sound(int value);
        static int Music();  // "music" flag
        static void Music(int value);
    };

private:
    static inline int score_ = 0;
    static inline int coin_ = 0;
    static inline int totalCoin_ = 0;
    static inline float timePlay_ = 0;
};
