#pragma once

#include <string>

struct Options;

// The profile folder: --profile DIR, else the user's data folder.
std::string ProfileDirectory(const Options& o);
// Opens the settings store in the profile folder (creating it) and keeps the
// backup snapshot file there; false, with the reason logged, when the store
// could not be opened.
bool OpenProfile(const Options& o);
// The web settings of this run: those stored in the open profile, each
// overridden by its command-line flag.
void ApplyServiceSettings(const Options& o);
