/*
 * Polls the back key on each update and runs the last entry of List when the game state permits.
 * Without an Instance, AddBack and RemoveBack do nothing.
 */
#include "frontend/BackButtonController.hpp"

#include <algorithm>

#include "level/DVGameManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"

void BackButtonController::AddBack(BackButtonEvent* back) {
    if (Instance && back) Instance->List.push_back(back);
}

void BackButtonController::RemoveBack(BackButtonEvent* back) {
    if (!Instance) return;
    auto& list = Instance->List;
    auto it = std::find(list.begin(), list.end(), back);
    if (it != list.end()) list.erase(it);
}

void BackButtonController::Update() {
    if (Input::BackPressed()) OnBackPressed();
}

void BackButtonController::OnBackPressed() {
    switch (DVGameManager::stateGame) {
        case StateGame::Play:
        case StateGame::Waiting:
            return;
        case StateGame::Win:
        case StateGame::GameOver:
            // An open allowed page only unlocks the key; what runs is still the top entry.
            if (std::any_of(AllowedAfterPlay.begin(), AllowedAfterPlay.end(),
                            [](GameObject* page) { return page && page->activeInHierarchy(); })) {
                RunTop();
            }
            return;
        default:
            RunTop();
    }
}

void BackButtonController::RunTop() {
    // The entry is not taken off here; it stays until RemoveBack is called for it.
    if (!List.empty() && List.back()) List.back()->BackButtonClicked();
}
