/*
 * Asks for consent and then restores the profile from one of two sources. A configured backup
 * address selects a fetch run as a coroutine; an empty one selects the snapshot file on the
 * device. The file is not a fallback for a failed fetch. Failures found here are logged and passed
 * to the notice handler, if one is set.
 */
#include "frontend/PopupRestore.hpp"

#include <optional>
#include <string>

#include "frontend/PageManager.hpp"
#include "platform/io/AtomicFile.hpp"
#include "platform/io/Debug.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameData.hpp"
#include "profile/ProfileBackup.hpp"
#include "services/API.hpp"
#include "services/ServiceSettings.hpp"

namespace {
void Notice(const char* text) {
    if (GameData::OnRestoredNotice) GameData::OnRestoredNotice(ProfileBackup::kFailedTitle, text);
}
}  // namespace

const char* PopupRestore::Question() {
    // Tests the same setting as Restore, so the question names the source that will be used.
    return ServiceSettings::Current().BackupAddress().empty()
               ? "Bring back your coins, ships and bullet levels from the backup on this device?"
               : "Bring back your coins, ships and bullet levels from the backup server?";
}

void PopupRestore::ShowPage() {
    if (TxtContent) TxtContent->text = Question();
    PopupPage::ShowPage();
}

void PopupRestore::OnButtonYesClick() {
    Close();
    Restore();
}

void PopupRestore::OnButtonNoClick() { Close(); }

void PopupRestore::Restore() {
    const ServiceSettings& settings = ServiceSettings::Current();
    if (const std::string address = settings.BackupAddress(); !address.empty()) {
        Component* host = PageManager::Instance ? static_cast<Component*>(PageManager::Instance)
                                                : static_cast<Component*>(API::Instance);
        // A coroutine needs an active host. PageManager is preferred, with API used only when
        // there is no PageManager instance.
        if (host && host->isActiveAndEnabled()) {
            host->StartCoroutine(GameData::LoadInfor(address, settings.ClampedTimeout()));
            return;
        }
        Debug::LogError("Restore: nothing can run the fetch from {}", address);
        Notice(ProfileBackup::kFailedText);
        return;
    }
    const std::string path = ProfileBackup::SnapshotPath();
    std::string error;
    std::optional<std::string> text;
    // An empty path skips the read and leaves error empty, so the log line ends without a reason.
    if (!path.empty()) text = AtomicFile::Read(path, ProfileBackup::kMaxBytes, &error);
    if (!text) {
        Debug::LogWarning("Restore: no snapshot to restore from{}{}", error.empty() ? "" : ": ", error);
        Notice("There is no backup on this device yet.");
        return;
    }
    // Having read the file is not enough: its content can still be refused, which is reported as a
    // failure and not as a missing backup.
    if (!ProfileBackup::Restore(*text, path, &error)) {
        Debug::LogError("The snapshot {} is refused: {}; nothing changed", path, error);
        Notice(ProfileBackup::kFailedText);
    }
}
