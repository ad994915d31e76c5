#pragma once

#include <string>

// The web settings of the game: where the configuration document and the
// profile backup come from, and how long a fetch may take. They are read from
// the profile's settings store (keys below, absent = the defaults here) and a
// command-line flag overrides each for one run.
struct ServiceSettings {
    static constexpr const char* kApiLinkKey = "ApiLink";
    static constexpr const char* kBackupLinkKey = "BackupLink";
    static constexpr const char* kBackupPlayerKey = "BackupPlayer";
    static constexpr const char* kWebTimeoutKey = "WebTimeout";

    std::string ApiLink;       // the configuration server's address; empty: nothing is fetched
    std::string BackupLink;    // the backup server's base URL (GameData::ServerLink when absent)
    std::string BackupPlayer;  // the path under BackupLink that names this player; empty: no server backup
    float WebTimeout = 10;     // seconds, 1 to 120
    bool StoreConfig = false;  // the fetched configuration document is also stored (development)

    // The settings stored in the open settings store.
    static ServiceSettings FromStore();
    // The settings of this run (set by the program before the scene is built).
    static ServiceSettings& Current();

    // BackupLink + BackupPlayer, or empty when no player path is set.
    std::string BackupAddress() const;
    // The timeout within its range.
    float ClampedTimeout() const;
};
