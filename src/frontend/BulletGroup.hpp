#pragma once

#include <vector>

#include "platform/core/Component.hpp"

class BulletItemUI;
class Transform;

// The bullets tab: one row per bullet kind (the children of bulletContain, in
// order), each upgraded with coins.
class BulletGroup : public Cloneable<BulletGroup> {
public:
    inline static BulletGroup* Instance = nullptr;

    std::vector<BulletItemUI*> Items;
    Transform* bulletContain = nullptr;  // its children are the rows

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;
    // Row k is bullet kind k, filled from bullet record k.
    void Start() override;
    // Each time the tab opens the rows show the stored levels again.
    void OnEnable() override;

    // Upgrades `bullet`'s kind by one level when the balance covers the price;
    // otherwise nothing is bought and the price text shakes with a tick.
    void OnBulletClick(BulletItemUI& bullet);
};
