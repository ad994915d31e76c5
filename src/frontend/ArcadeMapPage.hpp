#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "frontend/PageBase.hpp"
#include "profile/ProfileRecords.hpp"

class BackButtonEvent;
class GameObject;
class LevelItemUI;
class RectTransform;
class ScrollRect;
class Sprite;

// The arcade map: thirty level nodes on a vertically scrolling map. The level
// list "LevelInfor" says which levels are open and holds their best scores; a
// new list has only level 1 open. An open node opens the level-start popup,
// a closed one does nothing.
class ArcadeMapPage : public Cloneable<ArcadeMapPage, PageBase> {
public:
    static constexpr int kLevelCount = 30;
    static constexpr const char* kLevelInforKey = "LevelInfor";
    // The scroll view is one canvas height tall; a node is brought to its middle.
    static constexpr float kViewHeight = 1280;

    std::vector<LevelInfor> Infors;  // index i is level i + 1
    // Decorations drawn behind the nodes: the path line and the under-development marker.
    GameObject* Line = nullptr;
    GameObject* UnderDeverlop = nullptr;
    std::shared_ptr<Sprite> SpriteNormalOff, SpriteNormalOn, SpriteBossOff, SpriteBossOn;
    RectTransform* Contain = nullptr;  // the scroll content holding the nodes
    std::vector<LevelItemUI*> Items;   // in level order
    RectTransform* Effect = nullptr;   // the marker on the selected node
    ::ScrollRect* ScrollRect = nullptr;
    RectTransform* ButtonMore = nullptr;  // a pulsing button (may be none)
    BackButtonEvent* Back = nullptr;      // what the back key does while the map is open

    // First frame: the level list, the pictures, the decorations behind the
    // nodes, CurrentMap at least 1, and the selected node scrolled to.
    void Start() override;
    void RemapReferences(CloneMap& map) override;

    // Whether 1-based `level` is open.
    bool CanOpenLevel(int level);
    // Opens the level at 0-based `index` (called with the 1-based current level:
    // the next one opens) and scrolls to it; an index past the last node is ignored.
    // A level opened here is reported to the achievements once.
    void OpenLevel(int index);
    int GetTotalScore();
    void SaveLevelInfor();
    // Refreshes every node's picture.
    void UpdateUI();
    // Shows the map as the current page and the level-start popup over it.
    void ShowPageWithContinue();

    void ShowPage() override;
    void HidePage() override;
    // The back-to-home button: click, then the home page becomes current.
    void OnButtonBackClick();
    // A node was clicked.
    void OnLevelItemClick(LevelItemUI& item);

    // Puts the marker on node `index` and brings it to mid-view.
    void ScrollToItem(int index);
    // The scroll view's vertical normalised position that brings a node at
    // anchored y `itemY` of content `contentHeight` high to mid-view: (y - 640) / (h - 1280).
    static float ScrollPositionFor(float itemY, float contentHeight);

    // The stored level list, repaired to thirty records: absent gives a new list;
    // missing records are closed, extra ones dropped, level 1 always open; an
    // unreadable text is kept aside under "LevelInfor.unreadable". A list that
    // needed any of this is stored again.
    static std::vector<LevelInfor> LoadLevelInfor();

    static constexpr float kGrowTime = 0.3f;
    static constexpr float kGrowStep = 1.0f / 60;  // seconds between two nodes starting to grow

private:
    void EnsureInfors();
    void SetItemPicture(LevelItemUI& item);
    // Parents the selection marker to `item`, centred on it.
    void PlaceEffect(LevelItemUI& item);

    bool loaded_ = false;
};
