/*
 * Loads libcurl at run time, looks up the functions the game uses and starts the library, keeping
 * the outcome in one static that Open and Close share.
 */
#include "platform/web/CurlLibrary.hpp"

#include "platform/io/SharedLibrary.hpp"

namespace {
struct Loaded {
    CurlLibrary api;
    bool tried = false;
    bool initialised = false;
    std::string why;
};

Loaded& State() {
    static Loaded l;
    return l;
}
}  // namespace

const CurlLibrary* CurlLibrary::Open(std::string& why) {
    Loaded& l = State();
    if (!l.tried) {
        // Set before the attempt, so a failure is kept and later calls repeat its reason without
        // trying again.
        l.tried = true;
        SharedLibrary lib("libcurl", {"libcurl.so.4", "libcurl.so"});
        CurlLibrary& a = l.api;
        if (lib.opened() && lib.Find("curl_global_init", a.global_init) &&
            lib.Find("curl_global_cleanup", a.global_cleanup) && lib.Find("curl_easy_init", a.easy_init) &&
            lib.Find("curl_easy_setopt", a.easy_setopt) && lib.Find("curl_easy_perform", a.easy_perform) &&
            lib.Find("curl_easy_getinfo", a.easy_getinfo) && lib.Find("curl_easy_cleanup", a.easy_cleanup) &&
            lib.Find("curl_easy_strerror", a.easy_strerror)) {
            l.initialised = a.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
            if (!l.initialised) l.why = "libcurl could not start";
        } else {
            l.why = lib.why();
        }
    }
    if (!l.initialised) {
        why = l.why;
        return nullptr;
    }
    return &l.api;
}

void CurlLibrary::Close() {
    Loaded& l = State();
    if (l.initialised) l.api.global_cleanup();
    // A second Close then does nothing, and since `tried` stays set, a later Open returns nullptr
    // rather than starting the library again.
    l.initialised = false;
    // The library stays mapped: its threads or handlers may outlive the cleanup.
}
