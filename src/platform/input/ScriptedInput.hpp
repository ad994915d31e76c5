#pragma once

#include <map>

#include "platform/input/Input.hpp"

// Input driven by code: tests and demos say what is held now and what was
// pressed, and the next tick reads it. Presses are reported once.
class ScriptedInput : public InputSource {
public:
    void FingerDown(int id, Vector2 position) { fingers_[id] = position; }
    void FingerMove(int id, Vector2 position) { fingers_[id] = position; }
    void FingerUp(int id) { fingers_.erase(id); }
    void MouseMove(Vector2 position) { mouse_ = position; }
    void MouseDown(int button = 0) {
        mouseHeld_[static_cast<std::size_t>(button)] = true;
        mousePressed_[static_cast<std::size_t>(button)] = true;
    }
    void MouseUp(int button = 0) { mouseHeld_[static_cast<std::size_t>(button)] = false; }
    void KeyDown(KeyCode key) {
        keys_[key] = true;
        pressed_.push_back(key);
    }
    void KeyUp(KeyCode key) { keys_.erase(key); }
    // A press and release within one tick.
    void Tap(KeyCode key) { pressed_.push_back(key); }

    void Poll(InputSnapshot& out) override {
        for (const auto& [id, pos] : fingers_) out.fingers.push_back({id, pos});
        out.mousePosition = mouse_;
        out.mouseHeld = mouseHeld_;
        out.mousePressed = mousePressed_;
        mousePressed_ = {};
        for (const auto& [k, held] : keys_) {
            if (held) out.keysHeld.push_back(k);
        }
        out.keysPressed = pressed_;
        pressed_.clear();
    }

private:
    std::map<int, Vector2> fingers_;
    Vector2 mouse_;
    std::array<bool, 3> mouseHeld_{}, mousePressed_{};
    std::map<KeyCode, bool> keys_;
    std::vector<KeyCode> pressed_;
};
