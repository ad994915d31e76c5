#pragma once

struct Options;

// Runs the game as the command line asked, after the options are parsed and the
// data folder is known: opens the profile, seeds the random generator, builds
// the scene, starts the level, picks the input (the window's, the autopilot, a
// recording being made or played back) and runs the loop in a window or
// headless. Returns the process's exit status.
//
// Headless runs without --profile play on a fresh in-memory profile: they never
// touch the player's saved game, and the same seed gives the same run. A replay
// plays on the profile stored in its recording.
int RunGame(Options& o);
