#pragma once

#include <string_view>

class Scene;

// The screens of a run for `--page NAME`: a run of level 1 is played by the
// autopilot for a few seconds, so the field behind is busy, then the named
// screen is opened: "hud" (play goes on), "pause", "countdown", "continue",
// "victory", "gameover", "finish" (the end of an endless run) or "skip".
void OpenInGameShot(Scene& scene, std::string_view name);
