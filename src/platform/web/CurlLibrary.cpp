#include "platform/web/CurlLibrary.hpp"

#include <SDL.h>

namespace {
struct Loaded {
    CurlLibrary api;
    void* handle = nullptr;
    bool tried = false;
    bool initialised = false;
    std::string why;
};

Loaded& State() {
    static Loaded l;
    return l;
}

template <class F>
bool Find(void* handle, const char* name, F& out, std::string& why) {
    out = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    if (!out) why = std::string("libcurl has no ") + name;
    return out != nullptr;
}
}  // namespace

const CurlLibrary* CurlLibrary::Open(std::string& why) {
    Loaded& l = State();
    if (!l.tried) {
        l.tried = true;
        for (const char* name : {"libcurl.so.4", "libcurl.so"}) {
            l.handle = SDL_LoadObject(name);
            if (l.handle) break;
        }
        CurlLibrary& a = l.api;
        if (!l.handle) {
            l.why = std::string("libcurl cannot be opened: ") + SDL_GetError();
        } else if (Find(l.handle, "curl_global_init", a.global_init, l.why) &&
                   Find(l.handle, "curl_global_cleanup", a.global_cleanup, l.why) &&
                   Find(l.handle, "curl_easy_init", a.easy_init, l.why) &&
                   Find(l.handle, "curl_easy_setopt", a.easy_setopt, l.why) &&
                   Find(l.handle, "curl_easy_perform", a.easy_perform, l.why) &&
                   Find(l.handle, "curl_easy_getinfo", a.easy_getinfo, l.why) &&
                   Find(l.handle, "curl_easy_cleanup", a.easy_cleanup, l.why) &&
                   Find(l.handle, "curl_easy_strerror", a.easy_strerror, l.why)) {
            l.initialised = a.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
            if (!l.initialised) l.why = "libcurl could not start";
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
    l.initialised = false;
    // The library stays mapped: its threads or handlers may outlive the cleanup.
}
