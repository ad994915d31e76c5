/*
 * Gathers SDL events into held and pressed state between ticks and hands that state over in Poll.
 * HandleEvent changes the state as events arrive; Poll copies it into the snapshot, then clears
 * what may be seen only once: presses and lifted fingers. Positions are converted when their event
 * arrives, with the mapping last given to SetViewMapping, so a later mapping does not move points
 * already stored. A finger leaves the list only once it is both lifted and reported, which is how
 * a touch shorter than a tick still reaches a snapshot.
 */
#include "platform/input/SdlInput.hpp"

#include <SDL.h>

#include <algorithm>

namespace {
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_p:
            return KeyCode::P;
        case SDLK_r:
            return KeyCode::R;
        default:
            return KeyCode::None;
    }
}

// SDL numbers buttons left 1, middle 2, right 3; the game reads left 0, right 1, middle 2.
int MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

// A window side of 0 cannot be divided by, so its scale falls back to 1. A window 540 units wide
// with 1080 drawable pixels gives scaleX_ = 2.
void SdlInput::SetViewMapping(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, int viewX,
                              int viewY, int viewWidth, int viewHeight) {
    scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth) / windowWidth : 1;
    scaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight) / windowHeight : 1;
    drawableW_ = drawableWidth;
    drawableH_ = drawableHeight;
    viewX_ = viewX;
    viewY_ = viewY;
    viewW_ = viewWidth;
    viewH_ = viewHeight;
}

// Scales to drawable pixels, subtracts the view's top left corner, then flips y. With scale 2, the
// corner at (0, 100) and a view height of 1920, the window point (10, 60) gives px 20 and py 20,
// so the result is (20, 1900).
Vector2 SdlInput::WindowToView(float x, float y) const {
    const float px = x * scaleX_ - viewX_, py = y * scaleY_ - viewY_;
    return {px, viewH_ - py};
}

Vector2 SdlInput::NormalizedToView(float x, float y) const {
    const float px = x * drawableW_ - viewX_, py = y * drawableH_ - viewY_;
    return {px, viewH_ - py};
}

// Tries 0, 1, 2 and so on until no entry has the number. A lifted finger that still waits for its
// Poll keeps its id, so a new touch cannot be mistaken for it. With ids 0 and 2 in the list the
// result is 1.
int SdlInput::FreeFingerId() const {
    for (int id = 0;; ++id) {
        if (std::none_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) return id;
    }
}

bool SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            mouse_ = WindowToView(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            mouse_ = WindowToView(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const int b = MapButton(e.button.button);
            // An unmapped button has no slot in the arrays, where -1 would index out of range; its
            // position has still been taken.
            if (b < 0) return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            mouseHeld_[static_cast<std::size_t>(b)] = down;
            // Kept apart from the held flag: a press and release before the next Poll leaves held
            // false but pressed true.
            if (down) mousePressed_[static_cast<std::size_t>(b)] = true;
            return true;
        }
        case SDL_FINGERDOWN: {
            Finger f;
            f.device = e.tfinger.touchId;
            f.sdlId = e.tfinger.fingerId;
            f.id = FreeFingerId();
            f.position = NormalizedToView(e.tfinger.x, e.tfinger.y);
            fingers_.push_back(f);
            return true;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            for (Finger& f : fingers_) {
                // A lifted finger may still be in the list when its SDL id is used again, so only
                // an entry that is still down may match.
                if (f.device == e.tfinger.touchId && f.sdlId == e.tfinger.fingerId && !f.up) {
                    f.position = NormalizedToView(e.tfinger.x, e.tfinger.y);
                    if (e.type == SDL_FINGERUP) f.up = true;
                    break;
                }
            }
            // Lifted fingers already seen go now; the others after one Poll.
            fingers_.erase(
                std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.up && f.reported; }),
                fingers_.end());
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode k = MapKey(e.key.keysym.sym);
            if (k == KeyCode::None) return true;
            auto held = std::find(keysHeld_.begin(), keysHeld_.end(), k);
            if (e.type == SDL_KEYDOWN) {
                if (held == keysHeld_.end()) keysHeld_.push_back(k);
                // Key repeat while a key is held down sends more SDL_KEYDOWN events; these do not
                // count as new presses.
                if (!e.key.repeat) keysPressed_.push_back(k);
            } else if (held != keysHeld_.end()) {
                keysHeld_.erase(held);
            }
            return true;
        }
        default:
            return false;
    }
}

// Fingers no Poll has seen stay in the list, marked as lifted, for one report. Presses not yet
// polled are kept as well; only the held state is emptied.
void SdlInput::ReleaseAll() {
    mouseHeld_ = {};
    keysHeld_.clear();
    for (Finger& f : fingers_) f.up = true;
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.reported; }),
                   fingers_.end());
}

void SdlInput::Poll(InputSnapshot& out) {
    for (Finger& f : fingers_) {
        out.fingers.push_back({f.id, f.position});
        f.reported = true;
    }
    // The loop above has just reported each finger, so being lifted is reason enough to remove it
    // here.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.up; }),
                   fingers_.end());
    out.mousePosition = mouse_;
    out.mouseHeld = mouseHeld_;
    out.mousePressed = mousePressed_;
    mousePressed_ = {};
    out.keysHeld = keysHeld_;
    out.keysPressed = keysPressed_;
    keysPressed_.clear();
}
