#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "level/InfoMap.hpp"
#include "level/WaveStorage.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/NotCopied.hpp"
#include "platform/math/Vector.hpp"

class Chicken;
class DVBulletBoss;
class DVChicken;
class DVThienThach;

// The wave director of a level. It holds the enemy templates, starts a level
// (loading screen, first touch, mode), and in Arcade mode reads the level file
// and plays its waves one after another: banner, a 2-second wait, one timed
// task per entry, a watch for the end of the wave, the next wave; the last
// wave cleared (or the boss wave over) ends the level. While a level runs it
// sways the whole formation slowly left and right. Endless mode only starts
// the endless generator.
class DVLoadMap : public Cloneable<DVLoadMap> {
public:
    inline static DVLoadMap* Instance = nullptr;
    // Number of the wave being played, 1-based.
    inline static std::int32_t currentWave = 1;
    // Boss number of the running level, -1 = none.
    inline static std::int32_t idBoss = -1;
    // Number of waves of the running level.
    inline static std::int32_t countWave = 0;
    // Copy of the current wave's record.
    inline static InfoMap infoMap;
    // The wave has shown an enemy (or its boss has died).
    inline static bool isDone = false;
    // Grid cell size and grid width used by the conversions; set from each wave as it starts.
    inline static float distance = 0.8f;
    inline static std::int32_t width = 7;
    // Called with the player's message when a level cannot be loaded. Unset,
    // the run is stopped by asking the application to quit.
    inline static std::function<void(const std::string& message)> OnLevelLoadFailed;

    // Scene configuration.
    std::vector<Chicken*> listChicken;        // index = enemy kind of the level numbering, 0-12
    std::vector<GameObject*> arrChicken;      // the same templates; names for space chickens
    std::vector<GameObject*> arrThienThach;   // meteorite templates, kind 0-8
    std::vector<GameObject*> arrBoss;         // boss templates, boss number 0-4
    std::vector<DVBulletBoss*> DvBulletBoss;  // pooled boss-bullet templates
    float disMove = 0.2f;                     // sway amplitude, world units

    // Run-time state.
    Component* clsBoss = nullptr;      // the boss component of the running level
    std::string data;                  // text of the level file last read
    std::vector<InfoMap> listInfoMap;  // its waves, in file order
    Coroutine run;                     // the running wave-load task
    // "Maps/Map7:12: message" lines of the last load that failed; empty after a good load.
    std::vector<std::string> loadErrors;
    // What the player is told when the level could not be loaded; empty otherwise.
    std::string levelLoadError;

    void Awake() override;
    void OnDestroy() override;

    // Primes the pools: each chicken and boss-bullet template is replaced by a
    // copy under the director, parked at once.
    void PreInit();
    // Rebuilds listChicken from the Chicken adaptors of arrChicken, in order.
    void UpdateReference();

    // Level start: tutorial on level 1, Waiting, loading screen.
    void StartGame();
    // The loading screen has closed: score and coins of the run reset.
    void LoadNewGame();
    // After the first touch: the endless generator or the level's waves.
    void RunGame();
    void LoadArcadeMode();
    void LoadEndlessMode();
    // Resets the wave counters, starts the sway, reads the level file and starts wave 1.
    void Init();
    // Sways the formation to one side over 3 s, then to the other, until the tweens are
    // killed: starts Sway in place of the sway running.
    void Move(bool left);
    // Starts the boost task (the boosts bought before the level).
    void SpawnItemPrePlay();
    // After a level has loaded: frees what the last one and the menus left
    // (heap holes, textures of art no longer drawn).
    static void LetLastLevelGo();

    // Starts the current wave, or wins the level when there is none left.
    void LoadWave();
    // Skips to the next wave (clearing the field first).
    void NextWave();
    // Restarts the wave-end watch.
    void CheckWave();
    // Ends every timed task of the director.
    void StopAll();

    // An instance of chicken kind `type` (level numbering) from its pool; nullptr for other kinds.
    Chicken* GetChicken(int type);
    // An instance of meteorite kind `type` (0-8) from its pool; nullptr for other kinds.
    DVThienThach* GetThienThach(int type);
    // An instance of the level's boss (idBoss; the argument is not used); nullptr for other numbers.
    Component* GetBoss(int bossId);
    // Live targets: chickens with health, the boss, meteorites with hit points.
    std::vector<GameObject*> GetListEnemy() const;
    // The current wave is the level's boss wave.
    bool isWaveBoss() const { return countWave == currentWave && idBoss != -1; }

    // Resource path of a level's file: "Maps/Map" + level (Maps/Map7).
    static std::string LevelResourcePath(int level);

    // Reads the current level's file (GameData::CurrentMap) and starts wave 1.
    // A level that cannot be loaded starts nothing: the player's message is
    // kept in levelLoadError and reported through OnLevelLoadFailed. Returns
    // whether the level loaded.
    bool LoadFullMap();
    // Reads the file of `level` into listInfoMap, sets idBoss when the file
    // names a boss, and countWave. A file that is missing, does not read or
    // breaks the rules of a playable level leaves no waves: every problem is
    // logged as "FILE:LINE: message" and kept in loadErrors, and false is returned.
    bool LoadFullMap(int level);
    // The same for a level text already in hand; `source` names it in messages.
    bool LoadLevelText(std::string_view text, std::string_view source);

    // Local position of a chicken slot: rows grow downward, columns centred on
    // the holder. dis = -1 stands for the current distance.
    static Vector3 GridToVector(float dx, float dy, float dis);
    // Local position of a meteorite slot: columns are not scaled, rows grow upward.
    static Vector3 GridToVector2(float dx, float dy, float dis);

private:
    // Stops a level whose waves cannot build their enemies, reported like a level that does not load.
    void FailBuild(const std::string& problem);
    void Fail(std::vector<std::string> errors);
    void ReportLoadFailure(int level);

    // The sway belongs to no component: stopping the level's tasks (StopAll) and
    // deactivating the director leave it running, as the tween it plays would.
    Task Sway(bool left);
    Task BoostTask();
    Task LoadWaveTask();
    Task CheckTurn();
    Task GridChickenTask(InfoEnemy e, int r);
    Task SpaceChickenTask(InfoEnemy e, int r);
    Task PathChickenTask(Chicken* chicken, std::size_t nameIndex, InfoEnemy e);
    Task MeteoriteTask(InfoEnemy e, int r);
    void SpawnPathChicken(const InfoEnemy& e, int r);
    void LoadBoss();

    // Room for what playing the level's waves keeps (the wave copy, carriers, flight paths), made at load.
    void ReserveForWaves();
    // Draws the carriers of a wave of `total` entries.
    void InitBonus(int total);
    // Entry `r` of the current wave carries a power-up: its bullet kind, else -1.
    int CarrierBonus(int r) const;
    // An active chicken or meteorite is still in the field.
    bool EnemiesLeft() const;
    // The computed flight path of a grid entry into its slot, written over `out`.
    void FlightPath(const InfoEnemy& e, std::int32_t typeSort, Vector2 posStart, std::vector<Vector3>& out) const;

    std::vector<int> listBonus_;       // running numbers drawn as carriers
    std::vector<Vector3> flightPath_;  // the last flight path built, kept for its room
    WaveStorage waveStorage_;          // room for copying the level's waves into infoMap
    Coroutine watch_;                  // the wave-end watch
    NotCopied<Coroutine> sway_;
};
