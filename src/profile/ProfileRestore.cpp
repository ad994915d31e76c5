// GameData::LoadInfor: the restore of a snapshot fetched from the web.
#include <string>

#include "platform/io/Debug.hpp"
#include "platform/web/WebRequest.hpp"
#include "profile/GameData.hpp"
#include "profile/ProfileBackup.hpp"

namespace {
// With no notice handler set, the failure shows in the log alone.
void FailedNotice() {
    if (GameData::OnRestoredNotice) GameData::OnRestoredNotice(ProfileBackup::kFailedTitle, ProfileBackup::kFailedText);
}
}  // namespace

// `url` is taken by value so that the coroutine keeps its own copy for the messages after the
// co_await.
Task GameData::LoadInfor(std::string url, float timeoutSeconds) {
    WebRequest request = WebRequest::Get(url, timeoutSeconds, ProfileBackup::kMaxBytes);
    co_await request;
    // Leaves before Restore, so the text of a failed fetch is not parsed as a snapshot.
    if (!request.error().empty()) {
        Debug::Log("Load data loi!");
        Debug::LogWarning("The snapshot could not be fetched from {}: {}", url, request.error());
        FailedNotice();
        co_return;
    }
    Debug::Log("Load data thanh cong! " + request.text());
    std::string error;
    if (!ProfileBackup::Restore(request.text(), url, &error)) {
        Debug::LogError("The snapshot from {} is refused: {}; nothing changed", url, error);
        FailedNotice();
    }
}
