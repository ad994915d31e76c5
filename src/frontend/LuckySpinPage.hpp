#pragma once

#include <array>
#include <memory>

#include "frontend/PopupPage.hpp"

class CoinBurst;
class GameObject;
class LuckySpin;
class RectTransform;
class Text;

// The wheel page: the wheel with its spin button, the count-down of the next
// free spin, and the result panel that pays the sector's coins and sends a
// burst of coins to the coin bar. It cannot be closed while the wheel turns or
// the result is shown.
class LuckySpinPage : public Cloneable<LuckySpinPage, PopupPage> {
public:
    // Coins per sector.
    static constexpr std::array<int, 10> CoinValue{50, 100, 200, 400, 800, 1000, 2000, 4000, 8000, 16000};

    LuckySpin* luckySpin = nullptr;
    GameObject* objResult = nullptr;
    RectTransform* ResultContent = nullptr;  // the part of the result panel that pops
    Text* txtResult = nullptr;
    CoinBurst* CoinEffect = nullptr;

    LuckySpinPage() = default;
    LuckySpinPage(const LuckySpinPage&) = default;
    ~LuckySpinPage() override;

    void Awake() override;
    void Start() override;
    void OnCloned() override;
    void RemapReferences(CloneMap& map) override;

    void ShowPage() override;
    void HidePage() override;
    void Close() override;
    // Touching the result panel hides it.
    void OnResultClick();
    // Pays sector `i` (the wheel stopped there).
    void Payout(int i);

private:
    void Subscribe();
    void FollowCountDown();
    void ShowFreeLook();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool following_ = false;
};
