#pragma once

#include "frontend/PageBase.hpp"

class Text;

// The result popup of a run (victory, game over). Until the in-game popups are
// built it is a plain banner: "LEVEL CLEARED" or "GAME OVER" in the middle of
// the screen for 3 s of real time, after which the run is stopped and the next
// level (after a win) or the same level (after a loss) starts.
class GamePopup : public Cloneable<GamePopup, PageBase> {
public:
    inline static GamePopup* ins = nullptr;
    Text* TxtResult = nullptr;
    float ShowSeconds = 3;

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    // The run is lost.
    void ShowGameover();
    // The run is won and the ship has reached the centre.
    void ShowVictory();

private:
    void ShowResult(const char* text, bool won);
    Task NextRun(bool won);
};
