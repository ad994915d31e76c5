#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "profile/AchievementInfo.hpp"

class Button;
class GameObject;
class Text;
class Transform;
template <class... Args>
class Multicast;

// What an achievement row and a daily-quest row share: a counter it watches by
// Type, a target Num, a reward NumCoin, its record, and the widgets that show
// the progress ("{0}/{1}" and a bar whose x-scale is the fraction) and the claim
// button. A row whose Type names no counter of its kind shows nothing and
// watches nothing.
class QuestItemUI : public Cloneable<QuestItemUI> {
public:
    int Index = 0;          // position in its list = index of its record
    AchievementInfo Infor;  // the record bound to the row
    std::string Type;
    int Num = 1;
    int NumCoin = 0;
    std::string AchievementName;
    Transform* Progress = nullptr;  // the bar's fill; its x-scale is the progress
    Text* TxtProgress = nullptr;
    Button* ButtomClaim = nullptr;
    GameObject* CompletedMark = nullptr;  // shown once the reward is claimed

    QuestItemUI() = default;
    QuestItemUI(const QuestItemUI&) = default;
    ~QuestItemUI() override;

    void Start() override;
    void OnCloned() override;
    void RemapReferences(CloneMap& map) override;

    // Refreshes the row from its counter.
    void InitData();
    // Shows min(Num, value) of Num.
    void UpdateData(int value);
    // The claim button (or "Completed") from the record.
    void Init();
    // Watches the counter until it reaches Num (nothing for an unlocked or claimed record).
    void RegistryEvent();
    // The banner, the record unlocked here and in the page's stored list.
    void UnLock();
    // Pays NumCoin once and marks the record claimed.
    void OnButtonClaimClick();

    // Whether Type names a counter of this kind of row.
    bool Watches() const { return Counter() != nullptr; }

protected:
    // The change event and value of the watched counter; nullptr: none.
    virtual Multicast<int>* Counter() const { return nullptr; }
    virtual int CounterValue() const { return 0; }
    // The counter is reached (KillBoss compares the boss number).
    virtual bool Reached(int value) const { return value >= Num; }
    virtual const char* UnlockTitle() const { return ""; }
    // Writes the row's record into the page's list and stores the list.
    virtual void StoreRecord() {}
    // After a claim: the page's badge or daily marks.
    virtual void AfterClaim() {}

private:
    void ShowProgress(int shown, int of, float fill);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool watching_ = false;
    bool wired_ = false;
};
