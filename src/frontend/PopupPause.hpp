#pragma once

#include "frontend/PageBase.hpp"

class BackButtonEvent;
class Button;
class RectTransform;
class Text;

// The pause popup: the game stops (time scale 0) and the Replay and Home buttons
// slide out from under the pause button. Resuming runs the 3-second count-down
// and goes on in slow motion (0.2, as with a lifted finger). It is shown without
// moving it in the drawing order: it lies under the in-game page, so the pause
// button stays on top to resume. A slide in progress makes presses wait.
class PopupPause : public Cloneable<PopupPause, PageBase> {
public:
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kReplayY = -150;
    static constexpr float kHomeY = -300;
    static constexpr float kResumeTimeScale = 0.2f;

    RectTransform* ButtonReplay = nullptr;
    RectTransform* ButtonHome = nullptr;
    Text* TxtCountDown = nullptr;
    BackButtonEvent* Back = nullptr;  // the back key resumes
    bool _isRunning = false;

    void Start() override;
    void RemapReferences(CloneMap& map) override;

    // Pauses; false (nothing done) while a slide runs.
    bool ShowPause();
    // Slides the buttons back and hides; with runCountdown the game resumes after
    // the count-down. False (nothing done) while a slide runs.
    bool HidePause(bool runCountdown);
    void OnButtonHomeClick();
    void OnButtonReplayClick();
};
