/*
 * Plays a banner as a chain of tweens, each stage started by the end of the one before. RunEffect
 * resets the parts and slides the two texts together; Fold then shows the image, flattens the
 * group, shrinks the image, hides the object and calls back. With all parts set this takes about
 * 0.5 + 1 + 0.3 + 0.3 = 2.1 seconds.
 */
#include "level/ReadyAniamation.hpp"

#include "level/BannerFit.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

void ReadyAniamation::RemapReferences(CloneMap& map) {
    map.Remap(Text1);
    map.Remap(Text2);
    map.Remap(Group);
    map.Remap(ImgTrans);
    map.Remap(Text1Trans);
    map.Remap(Text2Trans);
}

void ReadyAniamation::RunEffect(std::function<void()> calback) {
    gameObject().SetActive(true);
    if (Group) {
        Group->SetAnchoredPosition({0, 0});
        // Full size, or as large as fits a narrow screen.
        const float s = BannerFit::Scale(1, Text1 ? Text1->preferredWidth() : 0, BannerFit::CanvasWidth(gameObject()));
        // Also restores the height that Fold left at zero in an earlier run.
        Group->transform().localScale = {s, s, 1};
    }
    if (Text2) Text2->color = RedColor;
    if (Text1) Text1->color = CyanColor;
    if (ImgTrans) ImgTrans->gameObject().SetActive(false);
    if (Text1Trans) {
        Text1Trans->SetAnchoredPosition({-10, 10});
        Tweens::AnchorPos(*Text1Trans, {0, 0}, 0.5f);
    }
    // The second text's slide is what leads on to Fold; without it Fold starts at once, so the
    // callback still comes.
    if (!Text2Trans) {
        Fold(std::move(calback));
        return;
    }
    Text2Trans->SetAnchoredPosition({10, -10});
    Tweens::AnchorPos(*Text2Trans, {0, 0}, 0.5f).OnComplete([this, calback] { Fold(calback); });
}

void ReadyAniamation::Fold(std::function<void()> calback) {
    if (Text2) Text2->color = Color::white();
    auto finish = [this, calback] {
        const auto done = [this, calback] {
            gameObject().SetActive(false);
            if (calback) calback();
        };
        if (ImgTrans) {
            Tweens::Scale(ImgTrans->transform(), 0.0f, 0.3f).OnComplete(done);
        } else {
            done();
        }
    };
    if (ImgTrans) {
        ImgTrans->gameObject().SetActive(true);
        ImgTrans->transform().localScale = {0, 0, 0};
        Tweens::Scale(ImgTrans->transform(), 1.0f, 0.3f);
    }
    if (Group) {
        // Keeping the fitted x scale makes the group collapse in height only. The delay of 1
        // second outlasts the image's 0.3 second growth.
        const float width = Group->transform().localScale.x;
        Tweens::Scale(Group->transform(), Vector3{width, 0, 1}, 0.3f).SetDelay(1).OnComplete(finish);
    } else {
        finish();
    }
}
