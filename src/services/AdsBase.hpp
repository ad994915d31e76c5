#pragma once

#include <string_view>

#include "platform/core/Component.hpp"

// The host of an advertising SDK. The base versions only write a log line; a
// network's host overrides them. Only the ad test page calls these directly.
class AdsBase : public Cloneable<AdsBase> {
public:
    // The live host; on first use, when there is none, an object "AdsHost" carrying one is created.
    static AdsBase* instance();

    // Registers the instance.
    void Awake() override;
    void OnDestroy() override;

    virtual void ShowFull();
    virtual void ShowBanner();
    virtual void HideBanner();
    virtual void ShowVideo();
    virtual void ShowVideo2();
    virtual void ShowMoregamne();
    virtual void HideMoreGame();
    virtual void GaLogEvent(std::string_view eventCategory, std::string_view eventAction);
    virtual void GaLogScreen(std::string_view screenName);

private:
    inline static AdsBase* instance_ = nullptr;
};
