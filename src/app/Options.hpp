#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct Options {
    bool headless = false;
    bool autoplay = false;
    bool fps = false;
    bool demo = false;
    std::optional<int> level;
    bool endless = false;
    // --levels A-B: the autopilot plays this stretch of the campaign (0 = none).
    int firstLevel = 0, lastLevel = 0;
    // The autopilot may take up to this many continues (by video).
    int continues = 0;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    double maxSeconds = 0;
    std::string report;
    std::string profileDir;
    std::string dataDir;
    std::vector<std::string> checkLevels;
    std::string screenshot;
    double screenshotAt = 0;
    bool atGiven = false;
    std::string page;  // draw this page or popup (--page NAME)
    std::string logFile;
    std::string record;   // write the run's input and checksums here
    std::string replay;   // play this recording back
    bool verify = false;  // with replay: headless, fail at the first checksum that differs
    std::string restore;  // merge this profile snapshot (a file or an http/https address) and stop
    // Web settings for this run; unset ones come from the profile (ServiceSettings).
    std::optional<std::string> apiLink;
    std::optional<std::string> backupLink;
    std::optional<std::string> backupPlayer;
    std::optional<float> webTimeout;
    bool storeConfig = false;  // store the fetched configuration document under the data folder
};
