/*
 * Looks a counter up and bounds the result; the store is not corrected here, so a bad value warns
 * at each read.
 */
#include "profile/StoredCounter.hpp"

#include "platform/io/Debug.hpp"
#include "platform/store/SettingsStore.hpp"

int ReadStoredCounter(std::string_view key) {
    const int value = SettingsStore::Instance().GetInt(key, 0);
    if (value < 0) {
        Debug::LogWarning("Profile: the counter \"{}\" holds {}; read as 0", key, value);
        return 0;
    }
    // The limit itself passes without a warning.
    if (value > kMaxStoredCounter) {
        Debug::LogWarning("Profile: the counter \"{}\" holds {}; read as {}", key, value, kMaxStoredCounter);
        return kMaxStoredCounter;
    }
    return value;
}
