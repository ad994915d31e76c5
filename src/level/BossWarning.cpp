#include "level/BossWarning.hpp"

#include <algorithm>
#include <cctype>

#include "frontend/SoundController.hpp"
#include "level/BannerFit.hpp"
#include "level/DVGameManager.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {
constexpr float kFold = 0.22f;   // seconds to fold open or shut
constexpr float kBlink = 0.25f;  // seconds of each half of a blink
constexpr int kBlinks = 4;       // full blinks of the title
}  // namespace

void BossWarning::Awake() { Instance = this; }

void BossWarning::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BossWarning::RemapReferences(CloneMap& map) {
    map.Remap(Band);
    map.Remap(Content);
    map.Remap(Title);
    map.Remap(Subtitle);
}

bool BossWarning::showing() const { return gameObject().activeSelf(); }

void BossWarning::Update() {
    // A level left or started again takes its warning with it.
    const StateGame state = DVGameManager::stateGame;
    if (state == StateGame::None || state == StateGame::Waiting) gameObject().SetActive(false);
}

void BossWarning::Prepare() const {
    if (Title) Title->PrepareFont();
    if (Subtitle) Subtitle->PrepareFont();
}

void BossWarning::Show(const std::string& name) {
    gameObject().SetActive(true);
    if (Subtitle) {
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        Subtitle->text = upper;
    }
    if (Content && Title) {
        // The title is the widest line; the texts shrink together on a screen too narrow for it.
        const float wide = std::max(Title->preferredWidth(), Subtitle ? Subtitle->preferredWidth() : 0.0f);
        const float s = BannerFit::Scale(1, wide, BannerFit::CanvasWidth(gameObject()));
        Content->transform().localScale = {s, s, 1};
    }
    if (Title) {
        Tweens::Kill(*Title);
        Title->color.a = 1;
        Tweens::Fade(*Title, 0.55f, kBlink).SetDelay(kFold).SetLoops(2 * kBlinks, LoopType::Yoyo).SetUnscaledTime();
    }
    if (Band) {
        Transform& band = Band->transform();
        Tweens::Kill(band);
        band.localScale = {1, 0, 1};
        Tweens::ScaleY(band, 1, kFold).SetEase(Ease::OutBack).SetUnscaledTime();
        Tweens::ScaleY(band, 0, kFold).SetDelay(holdSeconds).SetEase(Ease::InSine).SetUnscaledTime().OnComplete([this] {
            gameObject().SetActive(false);
        });
    }
    if (Sound) SoundController::PlaySoundEffect(Sound.get(), 1);
}
