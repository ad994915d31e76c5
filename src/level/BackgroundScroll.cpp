/*
 * Moves the background picture through its texture offset: enabling resets it, then each frame
 * adds to y and derives x from the ship. With no ship, x keeps its last value.
 */
#include "level/BackgroundScroll.hpp"

#include <cmath>

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/BackgroundScroller.hpp"
#include "player/DVPlayerController.hpp"
#include "profile/GameData.hpp"

void BackgroundScroll::Awake() { Instance = this; }

void BackgroundScroll::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BackgroundScroll::RemapReferences(CloneMap& map) { map.Remap(Mesh); }

void BackgroundScroll::OnEnable() {
    if (Mesh) Mesh->textureOffset = {0, 0};
}

void BackgroundScroll::Update() {
    if (!Mesh) return;
    // With 0.98 stored and a step of 0.05, the sum 1.03 wraps to 0.03.
    float y = Mesh->textureOffset.y + Time::deltaTime * GameData::GameSpeed * Speed;
    // The picture repeats every tile: keeping the offset within one tile loses nothing.
    y -= std::floor(y);
    Mesh->textureOffset.y = y;
    if (DVPlayerController::Instance)
        Mesh->textureOffset.x = DVPlayerController::Instance->transform().position().x / 150;
}
