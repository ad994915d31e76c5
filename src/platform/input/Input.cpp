/*
 * Holds one shared input state and rebuilds it from the source on each Update. A source tells what
 * is down now and what was pressed during the tick; Update compares this with the state of the
 * tick before to get touch phases and down/up edges, then keeps it for the next comparison. The
 * queries only read the result, so their answers stay the same until the next Update or Reset.
 */
#include "platform/input/Input.hpp"

#include <algorithm>

namespace {
constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

struct InputState {
    InputSource* source = nullptr;
    InputSnapshot snapshot;
    std::vector<Touch> touches;
    std::vector<InputSnapshot::Finger> previousFingers;
    Vector2 mouse;
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
};

// The state is created on first use, so calls made during static initialization find it ready.
InputState& S() {
    static InputState s;
    return s;
}

// Keeps the index inside the key arrays; a negative code becomes huge as size_t and is capped as
// well.
std::size_t K(KeyCode k) { return std::min(static_cast<std::size_t>(k), kKeys - 1); }
}  // namespace

void Input::SetSource(InputSource* source) { S().source = source; }
InputSource* Input::source() { return S().source; }

void Input::Reset() {
    // The source outlives a reset; only what was read from it is dropped.
    InputSource* src = S().source;
    S() = InputState{};
    S().source = src;
}

void Input::Update() {
    InputState& s = S();
    InputSnapshot& snap = s.snapshot;
    snap.fingers.clear();
    snap.keysHeld.clear();
    snap.keysPressed.clear();
    snap.mouseHeld = {};
    snap.mousePressed = {};
    if (s.source) {
        // A source that does not set the mouse position leaves it where it was.
        snap.mousePosition = s.mouse;
        s.source->Poll(snap);
    }

    // Touches: fingers present last tick and now move or stay; new ones begin;
    // missing ones end (reported for one tick).
    s.touches.clear();
    for (const auto& f : snap.fingers) {
        auto prev = std::find_if(s.previousFingers.begin(), s.previousFingers.end(),
                                 [&](const auto& p) { return p.id == f.id; });
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        if (prev == s.previousFingers.end()) {
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = f.position - prev->position;
            t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        s.touches.push_back(t);
    }
    for (const auto& p : s.previousFingers) {
        bool still = std::any_of(snap.fingers.begin(), snap.fingers.end(), [&](const auto& f) { return f.id == p.id; });
        // Ended touches follow the current ones in the list, so touchCount can exceed the number
        // of fingers down.
        if (!still) s.touches.push_back(Touch{p.id, p.position, {}, TouchPhase::Ended});
    }
    s.previousFingers = snap.fingers;

    s.mouse = snap.mousePosition;
    for (std::size_t b = 0; b < 3; ++b) {
        const bool held = snap.mouseHeld[b];
        // A click that starts and ends within one tick has pressed set but not held: down and up
        // are then both true in that tick, while mouseHeld stays false.
        s.mouseDown[b] = (held && !s.mouseHeld[b]) || snap.mousePressed[b];
        s.mouseUp[b] = !held && (s.mouseHeld[b] || snap.mousePressed[b]);
        s.mouseHeld[b] = held;
    }

    std::array<bool, kKeys> held{};
    for (KeyCode k : snap.keysHeld) held[K(k)] = true;
    std::array<bool, kKeys> pressed{};
    for (KeyCode k : snap.keysPressed) pressed[K(k)] = true;
    for (std::size_t k = 0; k < kKeys; ++k) {
        s.keyDown[k] = (held[k] && !s.keyHeld[k]) || pressed[k];
        s.keyUp[k] = !held[k] && (s.keyHeld[k] || pressed[k]);
        s.keyHeld[k] = held[k];
    }
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// An index outside the list throws std::out_of_range.
const Touch& Input::GetTouch(int index) { return S().touches.at(static_cast<std::size_t>(index)); }
Vector2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouseHeld[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[static_cast<std::size_t>(b)]; }
bool Input::GetKey(KeyCode k) { return S().keyHeld[K(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().keyDown[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().keyUp[K(k)]; }
bool Input::BackPressed() { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back); }
