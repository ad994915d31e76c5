/*
 * Keeps one advertising host reachable through instance() and answers ad and analytics calls with
 * a log line. Awake registers the host and OnDestroy clears it, so a later instance() call can
 * create another.
 */
#include "services/AdsBase.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"

AdsBase* AdsBase::instance() {
    if (!instance_) {
        // The pointer is set by Awake, not here. With no active scene nothing is created and the
        // caller gets null.
        if (Scene* scene = Scene::active()) scene->CreateAwakeObject("AdsHost").AddComponent<AdsBase>();
    }
    return instance_;
}

void AdsBase::Awake() { instance_ = this; }

void AdsBase::OnDestroy() {
    // A newer host may have registered since; destroying the older one must not clear its pointer.
    if (instance_ == this) instance_ = nullptr;
}

void AdsBase::ShowFull() { Debug::Log("Show full ok"); }
void AdsBase::ShowBanner() { Debug::Log("Show banner ok"); }
void AdsBase::HideBanner() { Debug::Log("Hide banner ok"); }
void AdsBase::ShowVideo() { Debug::Log("Show video ok"); }
void AdsBase::ShowVideo2() { Debug::Log("Show video ok"); }
void AdsBase::ShowMoregamne() { Debug::Log("Show moregame"); }
void AdsBase::HideMoreGame() { Debug::Log("Hide moregame"); }
void AdsBase::GaLogEvent(std::string_view, std::string_view) { Debug::Log("Show google analytic ok"); }
void AdsBase::GaLogScreen(std::string_view screenName) { Debug::Log("Ga log screen: {}", screenName); }
