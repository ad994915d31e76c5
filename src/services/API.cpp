#include "services/API.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "services/AdProvider.hpp"
#include "services/admanager.hpp"

void API::Awake() {
    if (Instance && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    // The game has one scene, so the instance lives as long as the process runs it.
    Instance = this;
}

void API::Start() {
    if (Instance == this && !ApiLink.empty()) LoadDataFormServer(isEditorLoad);
}

void API::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void API::InitApi() {}

bool API::BannerSwitchedOff() { return Instance && Instance->Infor.info.status == "1"; }

void API::ShowFull() { admanager::ShowGenericVideoAd(); }
void API::ShowFullWithX1() { admanager::ShowGenericVideoAd(); }

void API::ShowBanner() {
    if (!BannerSwitchedOff()) admanager::provider().ShowBanner();
}

// Hiding is always allowed: the switch may have turned off after the banner was shown.
void API::HideBanner() { admanager::provider().HideBanner(); }
