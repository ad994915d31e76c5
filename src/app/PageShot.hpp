#pragma once

#include <iosfwd>

struct Options;

// `--headless --page NAME --screenshot FILE [--at S]`: builds the game scene on
// a fresh profile (or --profile DIR), lets its first frame run, opens page NAME
// as a player would and draws the frame S seconds later (default 1) to FILE.
// Returns 0 when drawn, 1 when it could not be drawn, 2 for an unknown name
// (the known names go to `err`).
int RunPageShot(const Options& o, std::ostream& err);
