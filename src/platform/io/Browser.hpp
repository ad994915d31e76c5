#pragma once

#include <functional>
#include <string>
#include <string_view>

// Opens web addresses in the system browser. Headless runs and tests turn the
// browser off (the address is only logged) or catch the addresses themselves.
class Browser {
public:
    // Logs the address and hands it to the system browser; false if it could not be opened.
    static bool Open(std::string_view url);
    static void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Receives every address instead of the browser (tests); nullptr: the browser again.
    static void SetHandler(std::function<void(const std::string&)> handler) { handler_ = std::move(handler); }

private:
    inline static bool enabled_ = true;
    inline static std::function<void(const std::string&)> handler_;
};
