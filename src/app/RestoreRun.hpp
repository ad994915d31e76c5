#pragma once

#include <iosfwd>

struct Options;

// starcoop [--profile DIR] --restore FILE_OR_URL: merges a profile snapshot into
// the profile without opening a window, with the merge rules of the game (the
// balance and bullet levels are never lowered, a ship owned here stays owned).
// Prints what changed to `out` and returns 0; when the snapshot cannot be read
// or is refused, prints the reason to `err`, changes nothing and returns 1.
int RunRestore(const Options& o, std::ostream& out, std::ostream& err);
