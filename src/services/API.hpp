#pragma once

#include <string>
#include <string_view>

// The ad operations the pages call; every call is fire-and-forget.
class API {
public:
    API() = delete;

    // The remote switch "status" of the configuration document: "1" means no banner.
    inline static std::string status = "0";

    // One interstitial (the gift buttons, the result popup's home button).
    static void ShowFull();
    // One interstitial (result popups, replay, next level, pause, closing info, achievements, shop).
    static void ShowFullWithX1();
    // The bottom banner, unless "status" is "1".
    static void ShowBanner();
    static void HideBanner();
    // Analytics: not collected.
    static void GaLog(std::string_view /*category*/, std::string_view /*action*/) {}
    static void GaLogScene(std::string_view /*scene*/) {}
};
