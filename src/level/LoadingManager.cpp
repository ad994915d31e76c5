#include "level/LoadingManager.hpp"

#include <algorithm>
#include <cctype>

#include "frontend/SoundController.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/random/Random.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "platform/tasks/TaskScheduler.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "player/DVPlayerController.hpp"

namespace {
std::string_view Trim(std::string_view s) {
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && space(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && space(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

void LoadingManager::RemapReferences(CloneMap& map) {
    map.Remap(Ani);
    map.Remap(ObjEffect);
    map.Remap(imgProgress);
    map.Remap(txtTips);
}

std::vector<std::string> LoadingManager::SplitTips(std::string_view text) {
    std::vector<std::string> tips;
    text = Trim(text);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::string_view line =
            Trim(text.substr(start, end == std::string_view::npos ? text.size() - start : end - start));
        // A line of spaces would show as an empty tip: it is dropped with the empty ones.
        if (!line.empty()) tips.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return tips;
}

void LoadingManager::RunLoading(std::function<void()> callBack) {
    if (Ani && !Animations.empty()) {
        Ani->SetSkeletonData(
            Animations[static_cast<std::size_t>(Random::Range(0, static_cast<int>(Animations.size())))]);
    }
    gameObject().SetActive(true);
    StartCoroutine(LoadingTask(std::move(callBack)));
}

void LoadingManager::ShowTip() {
    if (!txtTips) return;
    const auto text = Resources::LoadText(tipsResource);
    const std::vector<std::string> tips = text ? SplitTips(*text) : std::vector<std::string>{};
    if (tips.empty()) {
        Debug::LogError("LoadingManager: the tips resource \"{}\" has no tips; the loading screen shows none",
                        tipsResource);
        txtTips->text.clear();
        return;
    }
    txtTips->text = "Tips:" + tips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(tips.size())))];
}

Task LoadingManager::LoadingTask(std::function<void()> callBack) {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->Loading, 1);
    value = 0;
    if (Ani) Ani->gameObject().SetActive(true);
    if (ObjEffect) ObjEffect->SetActive(true);
    RectTransform* screen = gameObject().GetComponent<RectTransform>();
    CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
    if (screen) screen->SetAnchoredPosition({0, 0});
    if (group) group->alpha = 1;
    ShowTip();

    const float height = imgProgress ? imgProgress->size().y : 0;
    while (value < maxDx) {
        value = std::min(maxDx, value + 8);
        // The step waits a fraction of a frame (the frame time over `speed`): in
        // effect the next frame. Timed waits catch up within a tick, so say so
        // outright, or the bar would take `speed` steps a frame.
        co_await NextFrame();
        if (imgProgress) imgProgress->SetSize({value, height});
    }

    DVPlayerController::isDie = false;
    // The loading tune is long (it plays as long as loading might take): it ends with the screen.
    if (SoundController::Instance) SoundController::StopSoundEffect(SoundController::Instance->Loading);
    if (ObjEffect) ObjEffect->SetActive(false);
    if (Ani) Ani->gameObject().SetActive(false);
    // The fade ends first and hands over; the slide's end only hides the screen again.
    if (screen) Tweens::AnchorPosY(*screen, 0, 1).OnComplete([this] { gameObject().SetActive(false); });
    if (group) {
        Tweens::Fade(*group, 0, 0.5f).OnComplete([this, callBack] {
            gameObject().SetActive(false);
            if (callBack) callBack();
        });
    } else {
        // Without a group there is nothing to fade: hand over at once.
        gameObject().SetActive(false);
        if (callBack) callBack();
    }
    co_return;
}
