#pragma once

class Button;
class GameObject;
class GamePage;
class GamePopup;
class PopupContinue;
class PopupCounDown;
class PopupPause;
class PopupSkipLevelPage;
class RocketButtonFeedback;
class Scene;

// The pages of a run, on their own canvas above the play field's banners and
// below the menus: the heads-up display, the pause popup (under the display,
// so its pause button stays on top), the resume count-down, the result popup,
// the continue offer and the skip-level offer.
struct InGamePages {
    GameObject* canvas = nullptr;
    GamePage* page = nullptr;
    PopupPause* pause = nullptr;
    PopupCounDown* countDown = nullptr;
    GamePopup* popup = nullptr;
    PopupContinue* offer = nullptr;
    PopupSkipLevelPage* skip = nullptr;
    RocketButtonFeedback* rocketFeedback = nullptr;
};

// Builds them; `rocketButton` (the ship's rocket button, may be none) gets the
// rocket count and the no-rockets feedback.
InGamePages BuildInGamePages(Scene& scene, Button* rocketButton);
