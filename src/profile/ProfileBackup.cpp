/*
 * Turns snapshot text into a profile change in two stages: Check parses the text and bounds its
 * values in a local record, and an accepted record then reaches GameData::MergeSnapshot through
 * Restore. The folder given to SetFolder is the one piece of state kept here, and it is looked up
 * anew for each path and write, so it must be set before the first snapshot is to be kept.
 * Differences compares GameData's present lists with copies held by the caller, which therefore
 * have to be taken before the merge.
 */
#include "profile/ProfileBackup.hpp"

#include <fmt/format.h>

#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/io/AtomicFile.hpp"
#include "platform/io/Debug.hpp"
#include "profile/GameData.hpp"

using Json = nlohmann::ordered_json;

namespace {
// A function-local static is built on first use, so the folder can be set even while other statics
// are still being initialised.
std::string& FolderState() {
    static std::string folder;
    return folder;
}

// Lets each refusal in Check be a single return; the reason is dropped when the caller passed no
// `error`.
std::optional<PlayerSettingInfor> Refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}
}  // namespace

void ProfileBackup::SetFolder(std::string folder) { FolderState() = std::move(folder); }
const std::string& ProfileBackup::Folder() { return FolderState(); }

std::string ProfileBackup::SnapshotPath() {
    // Without this test an empty folder would give the bare file name, a path relative to the
    // working directory.
    if (Folder().empty()) return {};
    return (std::filesystem::path(Folder()) / kFileName).string();
}

void ProfileBackup::WriteSnapshotFile(std::string_view text) {
    const std::string path = SnapshotPath();
    // Having no folder is a normal state, so nothing is logged.
    if (path.empty()) return;
    std::string error;
    if (!AtomicFile::Write(path, text, &error)) Debug::LogError("The profile snapshot was not kept: {}", error);
}

// `source` serves the warnings alone, and `error` is left as it was when the snapshot is accepted.
std::optional<PlayerSettingInfor> ProfileBackup::Check(std::string_view text, std::string_view source,
                                                       std::string* error) {
    // Tested before parsing, so oversized text costs no parse; exactly 1,048,576 bytes still pass.
    if (text.size() > kMaxBytes) {
        return Refuse(error, fmt::format("it has {} bytes; a snapshot has at most {}", text.size(), kMaxBytes));
    }
    PlayerSettingInfor snapshot;
    try {
        const Json doc = Json::parse(text);
        if (!doc.is_object()) return Refuse(error, fmt::format("it is {}, not a JSON object", doc.type_name()));
        // from_json lets a missing member keep its default, so without this loop the text {} would
        // be accepted as a balance of 0 with no ships or bullets.
        for (const char* member : {"TotalScore", "ShipInfor", "BulletInfors"}) {
            if (!doc.contains(member)) return Refuse(error, fmt::format("it has no \"{}\" member", member));
        }
        snapshot = doc.get<PlayerSettingInfor>();
    } catch (const Json::parse_error& e) {
        // parse_error is itself a std::exception, so its handler has to stand first; wrong member
        // types, thrown by from_json, reach the handler below.
        return Refuse(error, fmt::format("it is not JSON ({})", e.what()));
    } catch (const std::exception& e) {
        return Refuse(error, e.what());
    }

    // Negative numbers refuse the whole snapshot, while numbers that are too large are lowered
    // further down.
    if (snapshot.TotalScore < 0) {
        return Refuse(error, fmt::format("its balance \"TotalScore\" is {}, below 0", snapshot.TotalScore));
    }
    if (snapshot.ShipInfor.size() > kMaxRecords || snapshot.BulletInfors.size() > kMaxRecords) {
        return Refuse(error, fmt::format("it lists {} ships and {} bullets; at most {} of each",
                                         snapshot.ShipInfor.size(), snapshot.BulletInfors.size(), kMaxRecords));
    }
    for (std::size_t i = 0; i < snapshot.ShipInfor.size(); ++i) {
        if (snapshot.ShipInfor[i].CoinPrice < 0) {
            return Refuse(error, fmt::format("ship {} has the price {}, below 0", i, snapshot.ShipInfor[i].CoinPrice));
        }
    }
    for (std::size_t i = 0; i < snapshot.BulletInfors.size(); ++i) {
        // A mutable reference, because a level above the limit is corrected in the snapshot
        // itself: 1500 becomes 1000 and the check goes on.
        BulletInfor& bullet = snapshot.BulletInfors[i];
        if (bullet.BulletLevel < 0) {
            return Refuse(error, fmt::format("bullet {} has the level {}, below 0", i, bullet.BulletLevel));
        }
        if (bullet.BulletLevel > kMaxBulletLevel) {
            Debug::LogWarning("{}: bullet {} has the level {}; {} is taken", source, i, bullet.BulletLevel,
                              kMaxBulletLevel);
            bullet.BulletLevel = kMaxBulletLevel;
        }
    }
    // A balance of 2,000,000,000 is merged as 999,999,999.
    if (snapshot.TotalScore > kMaxBalance) {
        Debug::LogWarning("{}: the balance {} is above {}; {} is taken", source, snapshot.TotalScore, kMaxBalance,
                          kMaxBalance);
        snapshot.TotalScore = kMaxBalance;
    }
    return snapshot;
}

bool ProfileBackup::Restore(std::string_view text, std::string_view source, std::string* error) {
    std::optional<PlayerSettingInfor> snapshot = Check(text, source, error);
    if (!snapshot) return false;
    // Reached only with a checked record, so the merge sees the lowered values and a refusal
    // leaves GameData alone.
    GameData::MergeSnapshot(*snapshot);
    return true;
}

// Entries are matched by index, and an unchanged profile gives an empty list.
std::vector<std::string> ProfileBackup::Differences(int balanceBefore, const std::vector<BulletInfor>& bulletsBefore,
                                                    const std::vector<ShipInfo>& shipsBefore) {
    std::vector<std::string> lines;
    if (GameData::TotalCoin() != balanceBefore) {
        lines.push_back(fmt::format("coins: {} -> {}", balanceBefore, GameData::TotalCoin()));
    }
    const std::vector<BulletInfor>& bullets = GameData::BulletInfors;
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        // Must come before bulletsBefore[i] is read: with 3 bullets before and 5 now, indices 3
        // and 4 are reported as added.
        if (i >= bulletsBefore.size()) {
            lines.push_back(
                fmt::format("bullet {} \"{}\": added at level {}", i, bullets[i].BulletName, bullets[i].BulletLevel));
        } else if (bullets[i].BulletLevel != bulletsBefore[i].BulletLevel) {
            lines.push_back(fmt::format("bullet {} \"{}\": level {} -> {}", i, bullets[i].BulletName,
                                        bulletsBefore[i].BulletLevel, bullets[i].BulletLevel));
        }
    }
    const std::vector<ShipInfo>& ships = GameData::Infors;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        const ShipInfo& now = ships[i];
        if (i >= shipsBefore.size()) {
            lines.push_back(fmt::format("ship {} \"{}\": added{}", i, now.Name, now.IsBougth ? ", owned" : ""));
            // An added ship has no earlier record to compare with.
            continue;
        }
        const ShipInfo& was = shipsBefore[i];
        // These tests are independent, so one ship can give up to three lines.
        if (now.Name != was.Name) lines.push_back(fmt::format("ship {}: \"{}\" -> \"{}\"", i, was.Name, now.Name));
        if (now.IsBougth != was.IsBougth) {
            lines.push_back(
                fmt::format("ship {} \"{}\": {}", i, now.Name, now.IsBougth ? "now owned" : "no longer owned"));
        }
        if (now.CoinPrice != was.CoinPrice) {
            lines.push_back(fmt::format("ship {} \"{}\": price {} -> {}", i, now.Name, was.CoinPrice, now.CoinPrice));
        }
    }
    return lines;
}
