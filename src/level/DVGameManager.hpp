#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/GameTypes.hpp"
#include "platform/core/Component.hpp"

class Button;
class GameObject;
class LoadingManager;
class SkeletonData;
class Text;

// The game manager: owner of the process-wide game state and of the
// transitions that end a level. On a victory it unlocks the next level, clears
// the field and flies the ship to the centre before the victory popup; on a
// defeat it opens the game-over popup. It also shows the wave banner, turns
// drumsticks into rockets, fires a rocket from the rocket button and clears
// hazards and boss bullets on request.
class DVGameManager : public Cloneable<DVGameManager> {
public:
    inline static DVGameManager* Instance = nullptr;
    // The state of the level being played; read and written by every part of play.
    inline static StateGame stateGame = StateGame::Play;
    // Seconds counted by the level clock.
    inline static int time = 0;
    inline static int totalTime = 0;

    GameObject* goBg = nullptr;  // play-field background; shakes when a rocket is fired
    Button* btnPause = nullptr;
    Button* btnRocket = nullptr;
    // An active loading-screen object means that the loading screen is shown.
    LoadingManager* loadingManager = nullptr;
    Text* txtTime = nullptr;
    Text* TxtWave = nullptr;  // the wave banner
    int Score = 0;
    int Life = 0;
    int DuiGa = 0;                                               // drumsticks toward the next free rocket
    int MaxDuiGa = 0;                                            // drumsticks per free rocket
    std::vector<std::shared_ptr<const SkeletonData>> SpineAnim;  // ship animations, index = ship

    void Awake() override;
    void OnDestroy() override;

    // Records the state and carries out what it asks for (Win and GameOver end the level).
    void ChangeState(StateGame state);
    // The wave banner, "WAVE 2/5", popping in no wider than the screen; the
    // boss wave shows the boss warning with `value` (the wave's name) instead.
    // Animates on unscaled time.
    void SetInfoWave(const std::string& value, int wave);
    // Counts drumsticks; every MaxDuiGa of them make one rocket (at most one per call).
    void SetDuiGa(int value);
    // Changes the rocket count, never below 0; at 0 the rocket button stops being pressable.
    void SetRocket(int value);
    // Fires a rocket from the ship and shakes the background.
    void ClickButtonRocket();
    void SetLife(int value) { Life += value; }
    void SetScore(int value);
    // Clears what could still hurt the ship: eggs, enemy projectiles, boss bullets.
    void DisableItemEnemy();
    // On the boss wave: every pattern bullet of the boss vanishes.
    static void RemoveDanBoss();
    // Ends the manager's timed tasks.
    void StopAll();

private:
    Task ShowWin();
};
