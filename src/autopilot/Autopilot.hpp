#pragma once

#include "autopilot/FieldObserver.hpp"
#include "autopilot/FlightPlanner.hpp"
#include "autopilot/PopupPilot.hpp"
#include "level/GameTypes.hpp"
#include "platform/input/Input.hpp"

class Camera;
class DVPlayerController;
class Scene;

// Plays like a careful player, through the input a player has: one finger on
// the screen. It looks only at what is on the field (where things are, what
// kind they are, how big they look), puts its finger on the ship to start the
// level, then moves the finger by the displacement it wants for the ship
// (steering follows the finger relative to where it went down): it dodges what
// falls or dives at the ship, stands under the enemies to shoot them, catches
// pickups on the way, and when the field gets crowded it lifts the finger, taps
// the rocket button beside the ship and puts the finger down again. The popups
// of a run get their taps from its PopupPilot.
// Deterministic: no clock and no random draws of its own. Steady play allocates nothing.
class Autopilot : public InputSource {
public:
    Autopilot() = default;

    void Poll(InputSnapshot& out) override;

    // Its hand on the continue offer and the result popup.
    PopupPilot& popups() { return popups_; }

    // Rockets launched through the rocket button so far.
    int rocketsFired() const { return rocketsFired_; }
    // Where it wanted the ship on the last tick of play (world units).
    Vector2 lastTarget() const { return target_; }

    // Fewest harmful objects near the ship that count as a crowd worth a rocket.
    static constexpr int kCrowd = 6;
    // Enemies in view that count as a crowd worth a rocket.
    static constexpr int kCrowdEnemies = 30;
    // Ticks between two rockets.
    static constexpr int kRocketCooldown = 240;

private:
    enum class Phase {
        Up,         // no finger: the next tick puts it on the ship
        Holding,    // finger down, steering
        Lifting,    // finger lifted to bring up the rocket button
        Pressing,   // finger on the rocket button
        Releasing,  // finger lifted off the button: the click
    };

    void PutFingerDown(const Camera& camera, const DVPlayerController& ship);
    void Steer(const Camera& camera, const DVPlayerController& ship, const Scene& scene);
    bool WantsRocket(const FlightPlan& plan) const;
    // The rocket button's centre in screen pixels, when it is shown and can be pressed.
    bool RocketButtonAt(const Camera& camera, const DVPlayerController& ship, Vector2& screen) const;
    void EmitFinger(InputSnapshot& out, Vector2 screen);

    FieldObserver observer_;
    PopupPilot popups_;
    FlightPlanner planner_;
    Phase phase_ = Phase::Up;
    StateGame lastState_ = StateGame::None;
    Vector2 finger_;                      // where the finger is, screen pixels
    Vector2 fingerWorld_;                 // the same in world units
    int viewWidth_ = 0, viewHeight_ = 0;  // the view's size in pixels at the last poll
    Vector2 offset_;                      // ship position minus finger position when steering took hold
    bool offsetKnown_ = false;
    Vector2 target_;       // steering target of the last tick
    bool jitter_ = false;  // alternates a hair's breadth so the finger always moves
    int phaseTicks_ = 0;
    int rocketCooldown_ = 0;
    int rocketsFired_ = 0;
};
