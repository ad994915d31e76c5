#pragma once

#include <array>
#include <vector>

#include "platform/math/Vector.hpp"

// Player input as the game reads it: touches, the mouse and keys, refreshed once
// per tick from the current InputSource (SDL events in the window, a script in
// tests, the autopilot in headless runs). Positions are screen pixels with the
// origin at the bottom left, y up.

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode : int { None = 0, Escape, Back, Space, Return, F11, Left, Right, Up, Down, P, R, Count };

enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

// What a source reports for one tick: fingers down now, the mouse, keys held now,
// and presses that happened during the tick (so a tap shorter than a tick counts).
struct InputSnapshot {
    struct Finger {
        int id = 0;
        Vector2 position;
    };
    std::vector<Finger> fingers;
    Vector2 mousePosition;
    std::array<bool, 3> mouseHeld{};
    std::array<bool, 3> mousePressed{};  // went down during the tick
    std::vector<KeyCode> keysHeld;
    std::vector<KeyCode> keysPressed;  // went down during the tick
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills `out` with the state of this tick (out starts empty).
    virtual void Poll(InputSnapshot& out) = 0;
};

class Input {
public:
    // The source read each tick; nullptr means no input at all.
    static void SetSource(InputSource* source);
    static InputSource* source();
    // Reads the source and derives phases and down/up edges (the scene calls it each tick).
    static void Update();
    // Forgets all state (a new scene, a new test).
    static void Reset();

    static int touchCount();
    static const Touch& GetTouch(int index);
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Escape or the Android back key went down this tick.
    static bool BackPressed();

    inline static RuntimePlatform platform = RuntimePlatform::Desktop;
};

// Screen size in pixels of the drawn play area (the window's letterboxed view, or
// the headless target).
struct Screen {
    inline static int width = 540;
    inline static int height = 960;
};
