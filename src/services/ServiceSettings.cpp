/*
 * Reads the web settings from the store and derives the values used for a fetch. FromStore returns
 * a fresh copy and leaves Current() as it is, so the caller has to assign it.
 */
#include "services/ServiceSettings.hpp"

#include <algorithm>
#include <cmath>

#include "platform/store/SettingsStore.hpp"
#include "profile/GameData.hpp"

ServiceSettings ServiceSettings::FromStore() {
    SettingsStore& store = SettingsStore::Instance();
    ServiceSettings s;
    s.ApiLink = store.GetString(kApiLinkKey, "");
    s.BackupLink = store.GetString(kBackupLinkKey, std::string(GameData::ServerLink));
    s.BackupPlayer = store.GetString(kBackupPlayerKey, "");
    s.WebTimeout = store.GetFloat(kWebTimeoutKey, 10);
    return s;
}

ServiceSettings& ServiceSettings::Current() {
    static ServiceSettings settings;
    return settings;
}

std::string ServiceSettings::BackupAddress() const {
    if (BackupPlayer.empty() || BackupLink.empty()) return {};
    std::string address = BackupLink;
    // Adds a slash only when neither side has one: "base" and "p1" give "base/p1".
    if (address.back() != '/' && BackupPlayer.front() != '/') address += '/';
    return address + BackupPlayer;
}

float ServiceSettings::ClampedTimeout() const {
    // Checked first because clamp would let NaN through; infinity also becomes 10, not 120.
    if (!std::isfinite(WebTimeout)) return 10;
    return std::clamp(WebTimeout, 1.0f, 120.0f);
}
