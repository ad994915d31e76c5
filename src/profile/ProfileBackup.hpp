#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/ProfileRecords.hpp"

// The profile backup snapshot: the file copy kept next to the profile, and the
// checks a snapshot from outside (a file, a backup server) passes before it is
// merged into the profile.
namespace ProfileBackup {
// The snapshot file in the profile folder.
inline constexpr const char* kFileName = "profile-backup.json";
// Largest snapshot read or fetched.
inline constexpr std::size_t kMaxBytes = 1u << 20;
// Limits of a snapshot from outside: longer lists are refused, larger numbers are lowered to these.
inline constexpr std::size_t kMaxRecords = 64;
inline constexpr int kMaxBalance = 999'999'999;
inline constexpr int kMaxBulletLevel = 1000;

// The profile folder that holds the snapshot file; empty (the default, and for a
// profile that is not saved) keeps no file.
void SetFolder(std::string folder);
const std::string& Folder();
// The snapshot file's path, or empty without a folder.
std::string SnapshotPath();
// Writes the snapshot text to the snapshot file atomically; a failure is logged.
void WriteSnapshotFile(std::string_view text);

// The snapshot in `text`, checked: refused (empty, with the reason in `error`)
// when the text is too large or not JSON, a member has the wrong type or is
// missing, the balance or a level or price is negative, or a list is too long;
// a balance or bullet level above the limits is lowered to the limit, with a
// warning in the log naming `source`.
std::optional<PlayerSettingInfor> Check(std::string_view text, std::string_view source, std::string* error);

// Checks the snapshot in `text` and merges it into the profile
// (GameData::MergeSnapshot); false, with the reason in `error` and nothing
// changed, when it is refused.
bool Restore(std::string_view text, std::string_view source, std::string* error);
// The notice shown when a restore is refused or its fetch failed.
inline constexpr const char* kFailedTitle = "Data is not restored.";
inline constexpr const char* kFailedText = "The backup could not be read.";

// What a merge changed between two profiles (balance, bullet levels, ships), one line each.
std::vector<std::string> Differences(int balanceBefore, const std::vector<BulletInfor>& bulletsBefore,
                                     const std::vector<ShipInfo>& shipsBefore);
}  // namespace ProfileBackup
