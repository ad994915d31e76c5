#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/input/Input.hpp"

union SDL_Event;

// Input from SDL events in the window: mouse buttons and position, touch
// fingers (small ids from 0, lowest free first, as fingers go down) and keys.
// Positions are converted into the letterboxed view: pixels from its bottom
// left corner, y up (the space of Screen::width x Screen::height); points in
// the bars fall outside [0, width) x [0, height). Escape and the Android back
// key (SDL's AC_BACK) are reported as KeyCode::Escape and KeyCode::Back, both
// of which count as "back". A press or touch that starts and ends between two
// ticks is still seen for one tick.
class SdlInput : public InputSource {
public:
    // Where the view sits: the window's size in SDL's window coordinates, its
    // drawable size in pixels (larger on high-DPI screens) and the view rectangle
    // (x, y from the top left) in drawable pixels.
    void SetViewMapping(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, int viewX, int viewY,
                        int viewWidth, int viewHeight);
    // Takes one SDL event; true if it was an input event.
    bool HandleEvent(const SDL_Event& event);
    // Lets go of everything held (focus lost: no key or finger stays down).
    void ReleaseAll();

    void Poll(InputSnapshot& out) override;

    // A point in window coordinates, or in touch coordinates (0..1 over the window), as view pixels.
    Vector2 WindowToView(float x, float y) const;
    Vector2 NormalizedToView(float x, float y) const;

private:
    struct Finger {
        std::int64_t device = 0, sdlId = 0;
        int id = 0;
        Vector2 position;
        bool up = false;        // lifted, still reported once if it was never seen
        bool reported = false;  // seen by a Poll
    };
    int FreeFingerId() const;

    float scaleX_ = 1, scaleY_ = 1;  // drawable pixels per window unit
    int drawableW_ = 540, drawableH_ = 960;
    int viewX_ = 0, viewY_ = 0, viewW_ = 540, viewH_ = 960;

    std::vector<Finger> fingers_;
    Vector2 mouse_;
    std::array<bool, 3> mouseHeld_{}, mousePressed_{};
    std::vector<KeyCode> keysHeld_, keysPressed_;
};
