#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frontend/PopupPage.hpp"

class GameObject;
class Image;
class Sprite;
class Text;

// A picture an opened gift box may show.
struct GiftInfor {
    std::string GiftName;
    std::shared_ptr<Sprite> GiftImage;
};

// The gift page: a closed box holding 500 x (1..10) coins. Touching it shakes
// it open, pays the coins, shows a random gift and starts the gift count-down;
// then a video offers to double the coins (reward code 2).
class GiftPage : public Cloneable<GiftPage, PopupPage> {
public:
    inline static GiftPage* ins = nullptr;
    static constexpr int kCoinStep = 500;

    GameObject* BreakEffect = nullptr;  // the burst behind the opened box
    std::vector<GiftInfor> Gifts;
    std::shared_ptr<Sprite> SpriteGiftBox;  // the closed box
    bool IsOpen = false;
    int Value = 0;
    Image* ImgGift = nullptr;  // the box, then the gift
    GameObject* ButtonVideoAds = nullptr;
    Text* TxtValue = nullptr;
    GameObject* TxtHint = nullptr;  // "tap the box", shown while it is closed
    float GiftHeight = 200;         // the height of a shown gift picture

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    // A new closed box with a new value; the shop's bottom bar hides and the coin bar shows over the page.
    void ShowPage() override;
    // Fades out, or goes at once over the map or the shop; the bars come back as they were.
    void HidePage() override;
    // Touching the box.
    void OpenGift();
    // The doubling video.
    void showreward();
    // The video was watched: the box pays its value once more.
    void OnVideoComplete();
    // Closes the page at once.
    void ButtonClose();

private:
    void Opened();
    // The steps of every way out: the bars, the back key, the result popup's gift button.
    void Leave();
    bool doubled_ = false;
    bool open_ = false;              // shown and not left yet
    bool coinBarWasHidden_ = false;  // the coin bar was hidden before the page showed it
};
