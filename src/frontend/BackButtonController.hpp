#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.hpp"

class GameObject;

// What the back key does for one page or popup (as a rule: close it).
class BackButtonEvent : public Cloneable<BackButtonEvent> {
public:
    std::function<void()> BackEvent;
    // Runs BackEvent if it is set.
    void BackButtonClicked() {
        if (BackEvent) BackEvent();
    }
};

// Maps the device back key (Escape, Android back) to the topmost open popup.
// Pages register their BackButtonEvent when shown and remove it when hidden; the
// last entry is the top. What the key does depends on the game state: nothing
// during play or while waiting for the first touch; after a win or a defeat only
// while one of the pages in AllowedAfterPlay is open; otherwise the top entry runs.
class BackButtonController : public Cloneable<BackButtonController> {
public:
    inline static BackButtonController* Instance = nullptr;

    std::vector<BackButtonEvent*> List;
    // Pages whose back key still works after a win or defeat: the shop, the result
    // popup's screenshot view, the gift page and the skip-level popup.
    std::vector<GameObject*> AllowedAfterPlay;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void Update() override;

    static void AddBack(BackButtonEvent* back);
    // Removes the first occurrence of `back`.
    static void RemoveBack(BackButtonEvent* back);
    // What one press of the back key does now.
    void OnBackPressed();

private:
    void RunTop();
};
