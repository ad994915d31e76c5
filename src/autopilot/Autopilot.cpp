#include "autopilot/Autopilot.hpp"

#include <algorithm>

#include "level/DVGameManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/DVPlayerController.hpp"
#include "profile/GameData.hpp"

namespace {
// The finger rests on the ship; when a widget covers that spot it goes just below or beside it.
constexpr Vector2 kTouchSpots[] = {{0, 0}, {0, -0.8f}, {0.8f, -0.6f}, {-0.8f, -0.6f}, {0, 0.8f}};
// The ship closes this share of the way to its steering target per second of game time.
constexpr float kShipFollowPerSecond = 10;
// Player bullets fly about this fast (world units per second of game time).
constexpr float kBulletSpeed = 10;
// A hit predicted this soon on every way out is worth a rocket.
constexpr int kRocketEmergencyTicks = 24;
// Half extents of the hull at scale 1, a little generous for the tilt.
constexpr Vector2 kHullHalfSize{0.4f, 0.43f};

Vector2 ToScreen(const Camera& camera, Vector2 world) {
    const Vector3 s = camera.WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

Vector2 ToWorld(const Camera& camera, Vector2 screen) {
    const Vector3 w = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

Vector2 ClampToScreen(Vector2 p) {
    return {std::clamp(p.x, 0.0f, static_cast<float>(Screen::width)),
            std::clamp(p.y, 0.0f, static_cast<float>(Screen::height))};
}

Vector2 Position(const Transform& t) {
    const Vector3 p = t.position();
    return {p.x, p.y};
}
}  // namespace

void Autopilot::Poll(InputSnapshot& out) {
    out.mousePosition = finger_;  // the pointer rests where the finger is or was
    if (popups_.Poll(out)) {
        // A popup has the hand; play resumes with a fresh touch.
        phase_ = Phase::Up;
        offsetKnown_ = false;
        return;
    }
    Scene* scene = Scene::active();
    Camera* camera = Camera::main();
    DVPlayerController* ship = DVPlayerController::Instance;
    if (!scene || !camera || !ship || !ship->gameObject().activeInHierarchy()) {
        // No ship on the field: hands off until a run starts.
        phase_ = Phase::Up;
        offsetKnown_ = false;
        lastState_ = StateGame::None;
        observer_.Clear();
        planner_.Reset();
        return;
    }

    // A window resized under a resting finger: the pixel it rests on is somewhere
    // else on the field now, so the finger moves to stay over the same spot of
    // the field, where the ship's steering took hold of it. (While steering, the
    // finger is placed from the field anyway.)
    const bool viewResized = Screen::width != viewWidth_ || Screen::height != viewHeight_;
    viewWidth_ = Screen::width;
    viewHeight_ = Screen::height;
    if (viewResized && phase_ == Phase::Holding) finger_ = ClampToScreen(ToScreen(*camera, fingerWorld_));

    const StateGame state = DVGameManager::stateGame;
    // Coming back to play from a pause or a continue: take the ship again with a fresh touch.
    const bool resumed = state == StateGame::Play && lastState_ != StateGame::Play && lastState_ != StateGame::Ready &&
                         lastState_ != StateGame::Waiting && lastState_ != StateGame::None;
    lastState_ = state;
    if (rocketCooldown_ > 0) --rocketCooldown_;
    ++phaseTicks_;
    if (resumed && phase_ == Phase::Holding) {
        phase_ = Phase::Up;
        return;
    }

    switch (phase_) {
        case Phase::Releasing:  // the finger has left the button: the click has happened
        case Phase::Up:
            PutFingerDown(*camera, *ship);
            EmitFinger(out, finger_);
            return;
        case Phase::Holding:
            if (state == StateGame::Waiting || state == StateGame::Ready) {
                // The level start takes hold of the finger where it is when the ship is ready.
                offsetKnown_ = false;
            } else if (state == StateGame::Play) {
                Steer(*camera, *ship, *scene);
            }
            if (phase_ == Phase::Holding) EmitFinger(out, finger_);
            return;
        case Phase::Lifting: {
            Vector2 button;
            if (RocketButtonAt(*camera, *ship, button)) {
                finger_ = button;
                phase_ = Phase::Pressing;
                phaseTicks_ = 0;
                EmitFinger(out, finger_);
            } else if (phaseTicks_ > 3 || state != StateGame::Play) {
                phase_ = Phase::Up;  // no button to press: back to steering
            }
            return;
        }
        case Phase::Pressing:
            ++rocketsFired_;
            phase_ = Phase::Releasing;
            return;
    }
}

void Autopilot::PutFingerDown(const Camera& camera, const DVPlayerController& ship) {
    const Vector2 at = Position(ship.transform());
    EventSystem* events = EventSystem::current();
    Vector2 screen = ClampToScreen(ToScreen(camera, at));
    for (Vector2 spot : kTouchSpots) {
        const Vector2 s = ClampToScreen(ToScreen(camera, at + spot));
        if (!events || !events->RaycastAt(s)) {
            screen = s;
            break;
        }
    }
    finger_ = screen;
    fingerWorld_ = ToWorld(camera, screen);
    offsetKnown_ = false;
    phase_ = Phase::Holding;
    phaseTicks_ = 0;
}

void Autopilot::Steer(const Camera& camera, const DVPlayerController& ship, const Scene& scene) {
    observer_.Observe(scene);

    ShipView view;
    view.position = Position(ship.transform());
    const float scale = std::abs(ship.transform().localScale.x);
    view.halfSize = kHullHalfSize * scale;
    view.follow = std::clamp(Time::deltaTime * kShipFollowPerSecond, 0.0f, 1.0f);
    view.bulletStep = kBulletSpeed * Time::deltaTime;

    // The ship may go anywhere on the field but a thin frame, and not into the lowest strip.
    FlightArea area;
    const float h = camera.orthographicSize;
    const float halfWidth = h * camera.aspect();
    area.maxX = halfWidth - 0.2f;
    area.minX = -(halfWidth - 0.2f);
    area.maxY = h - 0.3f;
    area.minY = 1.5f - (h - 0.3f);
    area.field = camera.worldRect();

    if (!offsetKnown_) {
        // Steering took hold when the finger went down (or when the level started): from now on
        // the ship heads for the finger plus this offset.
        offset_ = view.position - fingerWorld_;
        offsetKnown_ = true;
        target_ = view.position;
    }

    const FlightPlan plan = planner_.Plan(observer_.objects(), view, target_, area);
    target_ = plan.target;

    if (WantsRocket(plan) && ship.btnRocket && GameData::Rocket() > 0) {
        rocketCooldown_ = kRocketCooldown;
        phase_ = Phase::Lifting;
        phaseTicks_ = 0;
        return;
    }

    // Steering only follows a finger that moves: a hair's breadth back and forth keeps it moving.
    jitter_ = !jitter_;
    const Vector2 wanted = ToScreen(camera, target_ - offset_);
    finger_ = ClampToScreen({wanted.x + (jitter_ ? 0.01f : -0.01f), wanted.y});
    fingerWorld_ = ToWorld(camera, finger_);
}

bool Autopilot::WantsRocket(const FlightPlan& plan) const {
    if (rocketCooldown_ > 0) return false;
    const bool trapped = plan.unavoidableIn >= 0 && plan.unavoidableIn <= kRocketEmergencyTicks;
    return trapped || plan.nearbyHazards >= kCrowd || plan.enemiesInView >= kCrowdEnemies;
}

bool Autopilot::RocketButtonAt(const Camera& camera, const DVPlayerController& ship, Vector2& screen) const {
    const Button* button = ship.btnRocket;
    if (!button || !button->gameObject().activeInHierarchy() || !button->interactable) return false;
    if (const auto* rect = button->gameObject().GetComponent<RectTransform>()) {
        Vector2 corners[4];
        rect->GetScreenCorners(corners);
        screen = (corners[0] + corners[2]) * 0.5f;
    } else {
        screen = ToScreen(camera, Position(button->transform()));
    }
    return true;
}

void Autopilot::EmitFinger(InputSnapshot& out, Vector2 screen) {
    out.fingers.push_back({0, screen});
    out.mousePosition = screen;
}
