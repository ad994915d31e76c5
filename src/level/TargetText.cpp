#include "level/TargetText.hpp"

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/random/Random.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "profile/GameData.hpp"

void TargetText::OnCloned() {
    Cloneable<TargetText>::OnCloned();
    alive_ = std::make_shared<bool>(true);
    _isRunning = false;
}

TargetText::~TargetText() { *alive_ = false; }

void TargetText::Awake() {
    Instance = this;
    // Subscribers never leave the notification: the flag keeps a destroyed banner from being called.
    std::weak_ptr<bool> alive = alive_;
    GameData::OnScoreChanged += [this, alive] {
        if (auto a = alive.lock(); a && *a) OnScoreChanged(GameData::Score());
    };
    if (ImgTrans) ImgTrans->transform().localScale = {0, 0, 0};
}

void TargetText::OnDestroy() {
    *alive_ = false;
    if (Instance == this) Instance = nullptr;
}

void TargetText::RemapReferences(CloneMap& map) {
    map.Remap(Img);
    map.Remap(ImgTrans);
}

void TargetText::OnScoreChanged(int score) {
    for (std::size_t k = 0; k < std::size(kMilestones); ++k) {
        if (score != kMilestones[k]) continue;
        if (k < Reacheds.size()) Show(Reacheds[k]);
        return;
    }
}

void TargetText::ShowText() {
    if (OtherText.empty()) return;
    Show(OtherText[static_cast<std::size_t>(Random::Range(0, static_cast<int>(OtherText.size())))]);
}

void TargetText::Show(const std::shared_ptr<Sprite>& image) {
    if (_isRunning || !Img || !ImgTrans) return;
    Img->sprite = image;
    Img->SetNativeSize();
    _isRunning = true;
    Transform& t = ImgTrans->transform();
    Tweens::Kill(t);
    Tweens::Kill(static_cast<AnchoredTarget&>(*ImgTrans));
    ImgTrans->SetAnchoredPosition({1, 1});
    t.localScale = {1, 1, 1};
    Tweens::AnchorPosY(*ImgTrans, 100, 0.3f).SetUnscaledTime();
    Tweens::Scale(t, 1.0f, 0.2f).SetEase(Ease::OutBack).SetUnscaledTime();
    Tweens::Scale(t, 0.0f, 0.3f).SetDelay(3).SetUnscaledTime().OnComplete([this] { _isRunning = false; });
}
