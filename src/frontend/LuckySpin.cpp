/*
 * Turns the wheel and decides how a spin is obtained. A press takes the free spin when the
 * count-down is done and otherwise asks for a rewarded video, whose reward action comes back into
 * Run. Run picks the sector before the wheel moves, and OnSpinComplete reports it once the tween
 * ends. IsRunning guards both entry points.
 */
#include "frontend/LuckySpin.hpp"

#include <algorithm>
#include <cmath>

#include "frontend/PageManager.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/io/Debug.hpp"
#include "platform/random/Random.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameCountDown.hpp"
#include "services/admanager.hpp"

namespace {
constexpr int kSpinReward = 1;
}  // namespace

void LuckySpin::Awake() {
    ins = this;
    // A watched video spins the live wheel.
    admanager::SetRewardAction(kSpinReward, [] {
        if (ins) ins->Run();
    });
}

void LuckySpin::Start() {
    // At least one sector, so the division below cannot be by zero; 10 sectors give 36 degrees
    // each.
    numItem = std::max(numItem, 1);
    deltaAngle = 360.0f / static_cast<float>(numItem);
}

void LuckySpin::OnDestroy() {
    // A newer wheel may already have taken over ins and the reward action; an old one must not
    // clear them.
    if (ins != this) return;
    ins = nullptr;
    admanager::SetRewardAction(kSpinReward, {});
}

void LuckySpin::RemapReferences(CloneMap& map) {
    map.Remap(wheel);
    map.Remap(txtCountDown);
    map.Remap(imgButton);
    map.Remap(txtButton);
    map.Remap(videoIcon);
}

void LuckySpin::OnButtonSpinClick() {
    // A press while the wheel turns would waste the free spin or the video.
    if (IsRunning) return;
    GameCountDown* timer = PageManager::Instance ? PageManager::Instance->LuckySpinCountDown : nullptr;
    if (timer && timer->Done()) {
        Debug::Log("LuckySpinCountDown done");
        // Subscribers restart the count-down here, before SetNoFree blanks its text, so later
        // ticks can fill it in again.
        OnButtonFreeClick.Invoke();
        SetNoFree();
        Run();
        return;
    }
    Debug::Log("LuckySpinCountDown not");
    admanager::ShowRewardedVideAdGeneric(kSpinReward);
}

void LuckySpin::Run() {
    if (IsRunning || !wheel) return;
    IsRunning = true;
    const int sector = Random::Range(0, numItem);
    // From the wheel's angle within one turn, so every spin makes its ten full turns.
    float z = std::fmod(wheel->localEulerAngles.z, 360.0f);
    if (z < 0) z += 360;
    wheel->localEulerAngles.z = z;
    // With 36-degree sectors, sector 3 ends at 108 - 3600 = -3492. The next spin reduces that to
    // -252 and then to 108, the same direction.
    Tweens::Rotate(*wheel, deltaAngle * static_cast<float>(sector) - 3600, SpinSeconds)
        .SetEase(Ease::OutSine)
        .SetUnscaledTime()
        .OnComplete([this, sector] {
            // Cleared before the notification, so subscribers already see a stopped wheel.
            IsRunning = false;
            lastSector_ = sector;
            Debug::Log("Rotate done!");
            OnSpinComplete.Invoke(sector);
        });
}

void LuckySpin::SetNoFree() {
    isFree = false;
    if (imgButton) imgButton->sprite = spriteVideo;
    if (txtButton) txtButton->text = VideoLabel;
    if (videoIcon) videoIcon->SetActive(true);
    SetTime("");
}

void LuckySpin::SetYesFree() {
    isFree = true;
    if (imgButton) imgButton->sprite = spriteFree;
    if (txtButton) txtButton->text = FreeLabel;
    if (videoIcon) videoIcon->SetActive(false);
    SetTime("");
}

void LuckySpin::SetTime(const std::string& time) {
    if (txtCountDown) txtCountDown->text = time.empty() ? "" : "FREE IN " + time;
}
