#include "level/TargetText.hpp"

#include "level/BannerFit.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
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
    // The pick is a look only: it has a generator of its own, so showing praise
    // never moves the game's random sequence and a run plays the same with it.
    std::uniform_int_distribution<std::size_t> pick(0, OtherText.size() - 1);
    Show(OtherText[pick(praisePicks_)]);
}

void TargetText::Show(const std::shared_ptr<Sprite>& image) {
    if (_isRunning || !Img || !ImgTrans) return;
    Img->sprite = image;
    Img->SetNativeSize();
    _isRunning = true;
    Transform& t = ImgTrans->transform();
    Tweens::Kill(t);
    Tweens::Kill(static_cast<AnchoredTarget&>(*ImgTrans));
    Tweens::Kill(static_cast<AlphaTarget&>(*Img));
    ImgTrans->SetAnchoredPosition({1, 1});
    // It pops in from half its size and fades in, and never grows wider than
    // the screen, the out-back overshoot included.
    const float size = BannerFit::Scale(1, ImgTrans->size().x * kOvershoot, BannerFit::CanvasWidth(gameObject()));
    t.localScale = {size * 0.5f, size * 0.5f, 1};
    Img->color.a = 0;
    Tweens::AnchorPosY(*ImgTrans, 100, 0.3f).SetUnscaledTime();
    Tweens::Scale(t, size, 0.3f).SetEase(Ease::OutBack).SetUnscaledTime();
    Tweens::Fade(*Img, 1, 0.2f).SetUnscaledTime();
    Tweens::Fade(*Img, 0, 0.3f).SetDelay(3).SetUnscaledTime();
    Tweens::Scale(t, 0.0f, 0.3f).SetDelay(3).SetEase(Ease::InSine).SetUnscaledTime().OnComplete([this] {
        _isRunning = false;
    });
}
