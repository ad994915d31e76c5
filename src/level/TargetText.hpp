#pragma once

#include <memory>
#include <random>
#include <vector>

#include "platform/core/Component.hpp"

class Image;
class RectTransform;
class Sprite;

// The score-milestone banner. It watches the game score and, when the score
// lands exactly on 1000, 5000, 10000, 20000, 50000 or 100000, pops up that
// milestone's image for three seconds; a score that jumps over a milestone
// skips it. Praise images are shown on request. A banner pops and fades in,
// holds, and shrinks away, never wider than the screen. Everything runs on
// unscaled time, so the banner plays on while the game is paused.
class TargetText : public Cloneable<TargetText> {
public:
    inline static TargetText* Instance = nullptr;
    // The score milestones, in the order of their images.
    static constexpr int kMilestones[6] = {1000, 5000, 10000, 20000, 50000, 100000};

    std::vector<std::shared_ptr<Sprite>> Reacheds;   // one image per milestone
    std::vector<std::shared_ptr<Sprite>> OtherText;  // praise images
    Image* Img = nullptr;
    RectTransform* ImgTrans = nullptr;
    bool _isRunning = false;

    TargetText() = default;
    TargetText(const TargetText&) = default;
    ~TargetText() override;

    // A copy watches the score on its own behalf, with no banner running.
    void OnCloned() override;
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    // Shows a random praise image.
    void ShowText();
    // Pops `image` up; ignored while a banner is running.
    void Show(const std::shared_ptr<Sprite>& image);
    // Shows the milestone image of `score`, if it is one.
    void OnScoreChanged(int score);

private:
    // How much larger than its final size an out-back pop grows for a moment.
    static constexpr float kOvershoot = 1.1f;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::minstd_rand praisePicks_{17};
};
