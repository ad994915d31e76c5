/*
 * Settles where the player's data lives, opens the settings store there and lays the command
 * line's web settings over the stored ones. OpenProfile has to come before ApplyServiceSettings,
 * which reads its starting values from the store.
 */
#include "app/ProfileFolder.hpp"

#include <SDL.h>

#include <filesystem>

#include "app/Options.hpp"
#include "platform/io/Debug.hpp"
#include "platform/store/SettingsStore.hpp"
#include "profile/ProfileBackup.hpp"
#include "services/ServiceSettings.hpp"

std::string ProfileDirectory(const Options& o) {
    if (!o.profileDir.empty()) return o.profileDir;
    // SDL allocates this string, so it is copied before SDL_free; on null the working directory
    // serves.
    if (char* pref = SDL_GetPrefPath("Starcoop", "starcoop")) {
        std::string dir = pref;
        SDL_free(pref);
        return dir;
    }
    return ".";
}

bool OpenProfile(const Options& o) {
    const std::string dir = ProfileDirectory(o);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string file = SettingsStore::FilePathIn(dir);
    if (!SettingsStore::Instance().OpenFile(file)) {
        Debug::LogError("The profile at {} could not be opened", file);
        return false;
    }
    ProfileBackup::SetFolder(dir);
    return true;
}

void ApplyServiceSettings(const Options& o) {
    ServiceSettings s = ServiceSettings::FromStore();
    // Presence counts, not content: a given timeout of 0 still replaces the stored one.
    if (o.apiLink) s.ApiLink = *o.apiLink;
    if (o.backupLink) s.BackupLink = *o.backupLink;
    if (o.backupPlayer) s.BackupPlayer = *o.backupPlayer;
    if (o.webTimeout) s.WebTimeout = *o.webTimeout;
    s.StoreConfig = o.storeConfig;
    ServiceSettings::Current() = s;
}
