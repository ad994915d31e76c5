#pragma once

#include <vector>

#include "frontend/PageBase.hpp"
#include "platform/math/Vector.hpp"

class BackButtonEvent;
class BulletItem;
class Button;
class GameObject;
class RectTransform;
class Text;

// The level-start popup: it flies in from the pressed level node (or the
// home page in Endless mode), shows the level name or the best Endless score,
// lets the player choose the bullet kind and starts the run. In Arcade levels
// 1 to 3 only the bullet kind the level teaches can be chosen.
class StartArcadePage : public Cloneable<StartArcadePage, PageBase> {
public:
    Button* ButtonHome = nullptr;  // Endless: back to the home page
    Button* ButtonExit = nullptr;  // Arcade: back to the map
    RectTransform* Popup = nullptr;
    std::vector<BulletItem*> Bullets;  // index = bullet kind
    BulletItem* CurBullet = nullptr;
    Text* TxtLevel = nullptr;
    Text* TxtHighScore = nullptr;
    GameObject* PopupLevel = nullptr;  // the Arcade header
    GameObject* PopupScore = nullptr;  // the Endless header
    Vector2 savePosition{};            // the panel's anchored position it flies in from
    bool isUpdate = false;             // the bullet buttons are locked to one kind
    BackButtonEvent* Back = nullptr;

    static constexpr float kFlyTime = 0.3f;
    static constexpr float kSmallScale = 0.2f;
    // The text before the best Endless score.
    static constexpr const char* kHighScoreText = "HI-SCORE: ";

    // The bullet item of the stored kind becomes current, selected without animation.
    void Start() override;
    void RemapReferences(CloneMap& map) override;

    // Remembers where the panel flies in from (a point in view pixels, like
    // Transform::position of a widget) and puts the panel there at 0.2 scale.
    void SetPosition(Vector3 position);

    void ShowPage() override;
    void HidePage() override;
    // Ignored while a fade runs; in Endless mode the home page becomes current first.
    void Close() override;

    void OnBulletClick(BulletItem& bullet);
    // The boosts are bought in the shops; here a press only clicks.
    void OnBoostClick();
    // Hands the chosen bullet kind to the ship, closes the popup, shows the
    // in-game page and starts the run.
    void OnButtonStartClick();

private:
    void EnsureCurrentBullet();
    void ApplyBulletLock();
    static void Click();

    bool started_ = false;
};
