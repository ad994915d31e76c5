// The loading operations of API: the resource, the fetch and its fallbacks.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/io/AtomicFile.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/web/WebRequest.hpp"
#include "services/API.hpp"
#include "services/ApiDocument.hpp"

std::string API::EditorCopyPath() {
    // With a data directory of "data" this gives data/Assets/API/Resources/GameInfor.json.
    return (std::filesystem::path(Resources::dataDirectory()) / "Assets/API/Resources" /
            (std::string(SaveFileName) + ".json"))
        .string();
}

void API::ParseLocal() {
    const std::optional<std::string> text = Resources::LoadText(SaveFileName);
    if (!text) return;  // the resource's absence is logged by Resources
    std::string error;
    if (std::optional<ApiInfo> document = ApiDocument::Parse(*text, &error)) {
        // Replaced only after the whole text has parsed, so a bad resource never leaves a
        // half-filled document.
        Infor = std::move(*document);
    } else {
        Debug::LogError("The resource {} is not a configuration document: {}; the document in use is kept",
                        SaveFileName, error);
    }
}

void API::LoadLocalData() {
    Debug::Log("Load data from local");
    ParseLocal();
    InitApi();
}

// Returns without waiting for the answer; Infor changes later, when the task resumes.
void API::LoadDataFormServer(bool editorLoad) { StartCoroutine(RequsetData(editorLoad)); }

Task API::RequsetData(bool editorLoad) {
    // Copied so that the messages name the address really fetched, even if ApiLink changes during
    // the wait.
    const std::string url = ApiLink;
    WebRequest request = WebRequest::Get(url, Timeout, ApiDocument::kMaxBytes);
    // The task is suspended here until the request ends, in success or with an error such as the
    // timeout.
    co_await request;

    if (!request.error().empty()) {
        Debug::LogWarning("The configuration document could not be fetched from {}: {}", url, request.error());
        Debug::Log("Request faild, load data local data");
        ParseLocal();
    } else {
        Debug::Log("Api requst data success!");
        std::string error;
        std::optional<ApiInfo> document = ApiDocument::Parse(request.text(), &error);
        if (!document) {
            Debug::LogError("The configuration document from {} is refused: {}", url, error);
        } else if (editorLoad) {
            // A development action: the copy goes under the data folder, never elsewhere.
            std::string writeError;
            // The raw text is stored, so members unknown to the records survive. This comes before
            // the version check: a document without a version is stored but not used.
            if (!AtomicFile::Write(EditorCopyPath(), request.text(), &writeError)) {
                Debug::LogError("The fetched configuration document was not stored: {}", writeError);
            }
        }
        // "{}" parses well but leaves the version empty, so it falls back to the resource just as
        // a refused text does.
        if (!document || document->info.version.empty()) {
            Debug::Log("Web faild, load data local data");
            ParseLocal();
        } else {
            Infor = std::move(*document);
        }
    }
    // Every path ends here, even when neither source was usable and Infor is unchanged.
    InitApi();
}
