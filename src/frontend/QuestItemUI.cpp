/*
 * Drives one quest row from a counter that a derived class supplies through Counter, CounterValue
 * and Reached. The record goes from locked to unlocked to claimed: the listener set up by
 * RegistryEvent unlocks it, and the claim button then pays the coins. Both steps change Infor
 * before StoreRecord is called, and Init derives the button and the mark from that same record.
 */
#include "frontend/QuestItemUI.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameData.hpp"
#include "profile/Multicast.hpp"
#include "services/NotificationManager.hpp"

QuestItemUI::~QuestItemUI() { *alive_ = false; }

// The copy constructor shares alive_ between both rows, so the end of either would silence the
// other; a fresh flag parts them. The cleared marks let the copy subscribe and wire its button
// itself.
void QuestItemUI::OnCloned() {
    // A copy watches on its own behalf.
    alive_ = std::make_shared<bool>(true);
    watching_ = false;
    wired_ = false;
}

void QuestItemUI::RemapReferences(CloneMap& map) {
    map.Remap(Progress);
    map.Remap(TxtProgress);
    map.Remap(ButtomClaim);
    map.Remap(CompletedMark);
}

void QuestItemUI::Start() {
    InitData();
    if (ButtomClaim && !wired_) {
        wired_ = true;
        ButtomClaim->onClick.AddListener([this] { OnButtonClaimClick(); });
    }
}

void QuestItemUI::InitData() {
    if (!Watches()) return;
    const int value = CounterValue();
    // KillBoss has no partial progress: the row reads 0/1 with an empty bar or 1/1 with a full
    // one.
    if (Type == "KillBoss") {
        const bool reached = Reached(value);
        ShowProgress(reached ? 1 : 0, 1, reached ? 1.0f : 0.0f);
        Init();
        return;
    }
    UpdateData(value);
}

void QuestItemUI::UpdateData(int value) {
    // The floor of 1 keeps the clamp and the division valid when Num is 0 or less. With Num 50, a
    // value of 20 shows 20/50 and a bar of 0.4, and a value of 80 shows 50/50 and 1.0.
    const int target = std::max(Num, 1);
    const int shown = std::clamp(value, 0, target);
    ShowProgress(shown, Num, static_cast<float>(shown) / static_cast<float>(target));
    // Must follow ShowProgress, because for a claimed record it replaces the fraction with
    // "Completed".
    Init();
}

void QuestItemUI::ShowProgress(int shown, int of, float fill) {
    if (TxtProgress) TxtProgress->text = fmt::format("{0}/{1}", shown, of);
    if (Progress) Progress->localScale.x = fill;
}

void QuestItemUI::Init() {
    if (CompletedMark) CompletedMark->SetActive(Infor.Claimed);
    if (!ButtomClaim) return;
    if (Infor.Claimed) {
        ButtomClaim->gameObject().SetActive(false);
        if (TxtProgress) TxtProgress->text = "Completed";
        return;
    }
    ButtomClaim->gameObject().SetActive(true);
    ButtomClaim->interactable = Infor.Unlocked;
}

void QuestItemUI::RegistryEvent() {
    if (Infor.Claimed || Infor.Unlocked || watching_) return;
    Multicast<int>* counter = Counter();
    if (!counter) return;
    watching_ = true;
    std::weak_ptr<bool> alive = alive_;
    // The counters are process-wide and keep their listeners; a row that is gone ignores them.
    counter->Subscribe([this, alive](int value) {
        const auto live = alive.lock();
        if (!live || !*live) return;
        // The subscription outlives the unlock, so the Unlocked test stops a second banner when
        // the counter changes again.
        if (Reached(value) && !Infor.Unlocked) UnLock();
    });
}

void QuestItemUI::UnLock() {
    NotificationManager::ShowNotification(UnlockTitle(), AchievementName);
    // Set before InitData, which ends in Init and enables the claim button from this flag.
    Infor.Unlocked = true;
    StoreRecord();
    InitData();
}

void QuestItemUI::OnButtonClaimClick() {
    if (Infor.Claimed || !Infor.Unlocked) return;
    GameData::TotalCoin(GameData::TotalCoin() + NumCoin);
    if (ButtomClaim) ButtomClaim->interactable = false;
    Infor.Claimed = true;
    StoreRecord();
    AfterClaim();
    if (ButtomClaim) ButtomClaim->gameObject().SetActive(false);
    if (CompletedMark) CompletedMark->SetActive(true);
    if (TxtProgress) TxtProgress->text = "Completed";
}
