/*
 * Connects the wheel to its count-down, pays the sector it stops on and plays the reward. The
 * wheel's static notifications start the timer after a free spin and call Payout after any spin,
 * while the timer's own events update the wheel's text and button. Payout adds the coins first,
 * then pops the result panel, and the coin burst follows when the pop ends. Closing is refused
 * until the wheel, the fade and the panel are finished.
 */
#include "frontend/LuckySpinPage.hpp"

#include "frontend/CoinBurst.hpp"
#include "frontend/LuckySpin.hpp"
#include "frontend/PageManager.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/io/Debug.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameCountDown.hpp"
#include "profile/GameData.hpp"

namespace {
// Looked up on each use, because there may be no page manager; callers must handle null.
GameCountDown* Timer() { return PageManager::Instance ? PageManager::Instance->LuckySpinCountDown : nullptr; }
}  // namespace

LuckySpinPage::~LuckySpinPage() { *alive_ = false; }

void LuckySpinPage::OnCloned() {
    // The copy constructor shares the original's flag, so a clone needs its own: otherwise
    // destroying either page would silence both. The copied following_ is reset too, since the
    // timer handlers registered so far point at the original.
    alive_ = std::make_shared<bool>(true);
    following_ = false;
    Subscribe();
}

void LuckySpinPage::RemapReferences(CloneMap& map) {
    PopupPage::RemapReferences(map);
    map.Remap(luckySpin);
    map.Remap(objResult);
    map.Remap(ResultContent);
    map.Remap(txtResult);
    map.Remap(CoinEffect);
}

void LuckySpinPage::Awake() {
    PopupPage::Awake();
    Subscribe();
}

void LuckySpinPage::Subscribe() {
    // The wheel's notifications are process-wide; a page that is gone ignores them.
    std::weak_ptr<bool> alive = alive_;
    // The handler holds only a weak reference, so a subscription that outlives the page does not
    // keep its flag alive. The check has to come before any use of this.
    LuckySpin::OnButtonFreeClick += [this, alive] {
        const auto live = alive.lock();
        if (!live || !*live) return;
        if (GameCountDown* timer = Timer()) {
            timer->Done(false);
            timer->StartTimer(false);
        }
    };
    LuckySpin::OnSpinComplete += [this, alive](int i) {
        const auto live = alive.lock();
        if (live && *live) Payout(i);
    };
}

void LuckySpinPage::Start() {
    if (CoinEffect) CoinEffect->Clear();
    FollowCountDown();
    ShowFreeLook();
}

void LuckySpinPage::FollowCountDown() {
    GameCountDown* timer = Timer();
    // Both Start and ShowPage call this, so a timer that was missing at first is picked up later,
    // and following_ keeps the handlers from being added twice.
    if (!timer || following_) return;
    following_ = true;
    // The timer and the page are built together and live as long as each other.
    timer->OnTick += [this](const std::string& text) {
        if (luckySpin) luckySpin->SetTime(text);
    };
    timer->OnCountdownComplete += [this] {
        if (luckySpin) luckySpin->SetYesFree();
    };
    timer->OnRestoreTimeComplete += [this](int ended) {
        if (ended > 0 && luckySpin) luckySpin->SetYesFree();
    };
}

void LuckySpinPage::ShowFreeLook() {
    GameCountDown* timer = Timer();
    if (!luckySpin) return;
    if (!timer || timer->Done()) {
        luckySpin->SetYesFree();
    } else {
        luckySpin->SetNoFree();
    }
}

void LuckySpinPage::ShowPage() {
    if (CoinEffect) CoinEffect->Clear();
    PageManager::ShowShopBottomBar(false);
    if (objResult) objResult->SetActive(false);
    FollowCountDown();
    ShowFreeLook();
    // The page may move itself to the front here, so the coin bar can only be raised afterwards.
    PopupPage::ShowPage();
    // Rewards land in the coin bar: keep it above the page.
    if (PageManager::Instance && PageManager::Instance->TopCoin)
        PageManager::Instance->TopCoin->transform().SetAsLastSibling();
}

void LuckySpinPage::HidePage() {
    PopupPage::HidePage();
    PageManager::ShowShopBottomBar(true);
}

void LuckySpinPage::Close() {
    if (IsRuning) return;
    if (luckySpin && luckySpin->IsRunning) return;
    if (objResult && objResult->activeSelf()) return;
    PopupPage::Close();
}

void LuckySpinPage::Payout(int i) {
    // The wheel's numItem is set separately from this table: with 12 sectors, 10 and 11 would have
    // no entry.
    if (i < 0 || i >= static_cast<int>(CoinValue.size())) {
        Debug::LogWarning("Lucky wheel: sector {} has no coin value; nothing paid", i);
        return;
    }
    const int coins = CoinValue[static_cast<std::size_t>(i)];
    if (CoinEffect) {
        CoinEffect->Clear();
        CoinEffect->gameObject().SetActive(false);
    }
    Debug::Log("Coin = {}", coins);
    // Paid before any animation, so the coins do not depend on the panel or the burst. Sector 3
    // pays 400, taking a balance of 1000 to 1400.
    GameData::TotalCoin(GameData::TotalCoin() + coins);
    if (txtResult) txtResult->text = "You got " + std::to_string(coins) + " coins!";
    if (!objResult) return;
    objResult->SetActive(true);
    Transform* content = ResultContent ? &ResultContent->transform() : &objResult->transform();
    // Stops a shrink left from the previous result, whose completion would switch the panel off
    // again.
    Tweens::Kill(*content);
    content->localScale = {0, 0, 1};
    Tweens::Scale(*content, 1, 0.3f).SetEase(Ease::OutBack).SetUnscaledTime().OnComplete([this, content] {
        if (!CoinEffect) return;
        Transform& burst = CoinEffect->transform();
        CoinEffect->gameObject().SetActive(true);
        burst.SetPosition(content->position());
        CoinEffect->Play();
        PageManager* pm = PageManager::Instance;
        // Without a coin icon to fly to, the burst just plays where the panel is.
        if (!pm || !pm->IconCoin) return;
        Tweens::Move(burst, pm->IconCoin->transform().position(), 1)
            .SetEase(Ease::InSine)
            .SetUnscaledTime()
            .OnComplete([this] { CoinEffect->Stop(); });
    });
}

void LuckySpinPage::OnResultClick() {
    if (!objResult || !objResult->activeSelf()) return;
    Transform* content = ResultContent ? &ResultContent->transform() : &objResult->transform();
    // Ends a pop-in still under way, so its completion does not launch the burst from a panel
    // being dismissed. The panel stays active until the shrink ends, and Close is refused until
    // then.
    Tweens::Kill(*content);
    Tweens::Scale(*content, 0, 0.3f).SetUnscaledTime().OnComplete([this] { objResult->SetActive(false); });
}
