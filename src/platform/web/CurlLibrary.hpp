#pragma once

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <string>

// libcurl, opened when the first web request runs rather than when the game
// starts: it and the two dozen libraries it needs (TLS, Kerberos, LDAP, ...)
// cost about ten milliseconds of dynamic linking before the first frame, and
// most launches fetch nothing. The web worker is its only user.
struct CurlLibrary {
    CURLcode (*global_init)(long flags) = nullptr;
    void (*global_cleanup)() = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...) = nullptr;
    CURLcode (*easy_perform)(CURL* curl) = nullptr;
    CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
    void (*easy_cleanup)(CURL* curl) = nullptr;
    const char* (*easy_strerror)(CURLcode code) = nullptr;

    // The library, opened and initialised on the first call (not thread-safe:
    // the web worker calls it once); nullptr if it
    // cannot be had, with the reason in `why`.
    static const CurlLibrary* Open(std::string& why);
    // Cleans the library up if it was opened (when the web worker ends).
    static void Close();
};
