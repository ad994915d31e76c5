/*
 * Merges a snapshot from a file or a web address into the profile without starting the game.
 * RunRestore opens the profile, fetches the text, notes the balance, bullets and ships, has
 * ProfileBackup do the merge and prints what differs from those notes. Each failing step returns 1
 * before the next one begins.
 */
#include "app/RestoreRun.hpp"

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "app/Options.hpp"
#include "app/ProfileFolder.hpp"
#include "platform/io/AtomicFile.hpp"
#include "platform/io/Debug.hpp"
#include "platform/web/WebRequest.hpp"
#include "profile/GameData.hpp"
#include "profile/ProfileBackup.hpp"
#include "services/ServiceSettings.hpp"

namespace {
bool IsWebAddress(const std::string& source) { return source.starts_with("http://") || source.starts_with("https://"); }

// The snapshot's text from the file or the address; empty, with the reason, when it cannot be had.
std::optional<std::string> Fetch(const std::string& source, float timeout, std::string& error) {
    if (!IsWebAddress(source)) {
        // Other schemes, such as ftp, are refused here instead of being looked up as file names.
        if (source.find("://") != std::string::npos) {
            error = "only files and http or https addresses are read";
            return std::nullopt;
        }
        return AtomicFile::Read(source, ProfileBackup::kMaxBytes, &error);
    }
    // The size limit is the same as for a file. No game loop runs here, so the thread simply
    // waits, looking every 5 ms.
    WebRequest request = WebRequest::Get(source, timeout, ProfileBackup::kMaxBytes);
    while (!request.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!request.error().empty()) {
        Debug::Log("Load data loi!");
        error = "the snapshot could not be fetched: " + request.error();
        return std::nullopt;
    }
    Debug::Log("Load data thanh cong! " + request.text());
    return request.text();
}
}  // namespace

int RunRestore(const Options& o, std::ostream& out, std::ostream& err) {
    const std::string& source = o.restore;
    if (!OpenProfile(o)) {
        err << "starcoop: --restore " << source << ": the profile in " << ProfileDirectory(o)
            << " could not be opened; nothing changed\n";
        return 1;
    }
    // Needs the open store, and must come before Fetch, which is given its timeout from the
    // settings applied here.
    ApplyServiceSettings(o);
    std::string error;
    const std::optional<std::string> text = Fetch(source, ServiceSettings::Current().ClampedTimeout(), error);
    if (!text) {
        err << "starcoop: --restore " << source << ": " << error << "; nothing changed\n";
        return 1;
    }

    GameData::LoadProfile();
    // Taken by value after the load and before the merge, so Differences has the old figures to
    // compare with.
    const int balance = GameData::TotalCoin();
    const std::vector<BulletInfor> bullets = GameData::BulletInfors;
    const std::vector<ShipInfo> ships = GameData::Infors;
    if (!ProfileBackup::Restore(*text, source, &error)) {
        err << "starcoop: --restore " << source << ": the snapshot is refused: " << error << "; nothing changed\n";
        return 1;
    }
    const std::vector<std::string> changes = ProfileBackup::Differences(balance, bullets, ships);
    out << "Restored " << source << " into " << ProfileDirectory(o) << '\n';
    // A snapshot that is accepted but adds nothing is still a success and returns 0.
    if (changes.empty()) out << "nothing changed: the profile already holds all of the snapshot\n";
    for (const std::string& line : changes) out << "  " << line << '\n';
    return 0;
}
