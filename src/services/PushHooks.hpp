#pragma once

#include <string_view>

// Device-level notifications are not scheduled: these hooks exist and do nothing.
class LocalPushManager {
public:
    static int PushLocal(std::string_view /*title*/, std::string_view /*content*/, int /*delay*/) { return 0; }
    static void CallAllPushLocal() {}
};

class PushManager {
public:
    static void Init(std::string_view /*appId*/, std::string_view /*googleProjectNumber*/) {}
};
