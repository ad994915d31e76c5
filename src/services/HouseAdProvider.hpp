#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "services/AdProvider.hpp"

class Button;
class CanvasGroup;
class Image;
class Sprite;
class Text;

// The game's own ads, drawn as a full-screen card over everything: a rewarded
// video is a card of RewardedSeconds showing one of the game's ships, bosses or
// tips with a count-down; closing it before the end gives no reward. An
// interstitial is a card of InterstitialSeconds that can be closed after
// InterstitialCloseAfter, shown at most once every InterstitialInterval seconds
// of the session (0: never). Both run on real time, so they play while the game is paused.
class HouseAdProvider : public Cloneable<HouseAdProvider>, public AdProvider {
public:
    struct Card {
        std::shared_ptr<Sprite> picture;
        std::string title;
        std::string caption;
    };

    float RewardedSeconds = 5;
    float InterstitialSeconds = 2;
    float InterstitialCloseAfter = 1;
    float InterstitialInterval = 120;

    std::vector<Card> Cards;  // shown in turn
    CanvasGroup* Group = nullptr;
    Image* Picture = nullptr;
    Text* TxtTitle = nullptr;
    Text* TxtCaption = nullptr;
    Text* TxtCount = nullptr;
    Text* TxtHint = nullptr;
    Button* ButtonClose = nullptr;

    void Awake() override;
    // The ad service forgets a provider that is going away.
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    void ShowRewarded(std::function<void(bool watched)> finished) override;
    void ShowInterstitial() override;

    // The close button: ends the card (a rewarded one without reward).
    void Close();
    bool isShowing() const;
    bool covering() const override { return isShowing(); }
    int cardIndex() const { return next_ == 0 ? static_cast<int>(Cards.size()) - 1 : next_ - 1; }

private:
    enum class Kind { None, Rewarded, Interstitial };
    void Open(Kind kind);
    void Finish(bool watched);
    Task Rewarded();
    Task Interstitial();

    Kind kind_ = Kind::None;
    std::function<void(bool)> finished_;
    bool closable_ = false;
    float lastInterstitial_ = 0;
    int next_ = 0;
};
