#pragma once

// Registers every scene of the game with the SceneRegistry.
void RegisterScenes();
