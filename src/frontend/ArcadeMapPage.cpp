/*
 * Runs the level map from one record list, Infors, which is read from the settings store on first
 * need and written back whole. Pictures and clicks ask CanOpenLevel, which reads that list, so a
 * change has to reach Infors before a node is redrawn. A node's Level and the selected level in
 * GameData count from 1, while Items, Infors and ScrollToItem count from 0. Showing and hiding
 * come in pairs: the back-key entry and the endless pulse begun by one are ended by the other.
 */
#include "frontend/ArcadeMapPage.hpp"

#include <algorithm>
#include <string>

#include "frontend/BackButtonController.hpp"
#include "frontend/LevelItemUI.hpp"
#include "frontend/MenuLinks.hpp"
#include "frontend/PageAnimation.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/SoundController.hpp"
#include "frontend/StartArcadePage.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/store/SettingsStore.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "profile/AchievementStatistic.hpp"
#include "profile/GameData.hpp"
#include "profile/JsonHelper.hpp"

namespace {
// Copies an unreadable stored text to a key of its own so that writing a new list loses nothing.
std::string KeepAside(const std::string& text) {
    SettingsStore& store = SettingsStore::Instance();
    const std::string base = std::string(ArcadeMapPage::kLevelInforKey) + ".unreadable";
    std::string aside = base;
    // Stops at the first key that is free or already holds this same text, so meeting one bad text
    // again takes no new key. With two different texts kept before, a third goes under the suffix
    // "-3".
    for (int n = 2; store.HasKey(aside) && store.GetString(aside) != text; ++n) aside = base + "-" + std::to_string(n);
    store.SetString(aside, text);
    return aside;
}
}  // namespace

std::vector<LevelInfor> ArcadeMapPage::LoadLevelInfor() {
    SettingsStore& store = SettingsStore::Instance();
    const bool stored = store.HasKey(kLevelInforKey);
    const std::string text = store.GetString(kLevelInforKey);
    std::string error;
    std::optional<std::vector<LevelInfor>> read = JsonHelper::FromJson<LevelInfor>(text, &error);
    bool repaired = !stored;
    if (!read) {
        const std::string aside = KeepAside(text);
        Debug::LogError(
            "Arcade map: the level list under settings key \"{}\" is not a list document ({}); kept it under \"{}\" "
            "and started a new list",
            kLevelInforKey, error, aside);
        read.emplace();
        repaired = true;
    }
    std::vector<LevelInfor> list = std::move(*read);
    if (stored && list.size() != kLevelCount) {
        Debug::LogWarning("Arcade map: the stored level list has {} records instead of {}; {}", list.size(),
                          kLevelCount,
                          list.size() < kLevelCount ? "the missing levels are closed" : "dropped the rest");
        repaired = true;
    }
    // Brings the list to exactly thirty records: 28 stored ones gain two default records at the
    // end, 33 lose the last three. It also guarantees that list[0] below exists.
    list.resize(kLevelCount);
    if (!list[0].IsOpen) {
        list[0].IsOpen = true;  // level 1 can always be played
        repaired = true;
    }
    // An intact list is not written back; only a new or corrected one costs a write.
    if (repaired) store.SetString(kLevelInforKey, JsonHelper::ToJson(list));
    return list;
}

void ArcadeMapPage::EnsureInfors() {
    if (loaded_) return;
    // The list is read once per page object. From then on Infors is the working copy, and a change
    // to it lasts only if SaveLevelInfor follows.
    loaded_ = true;
    Infors = LoadLevelInfor();
}

void ArcadeMapPage::Start() {
    EnsureInfors();
    UpdateUI();
    // The decorations go first in the content, so the nodes are drawn over them.
    if (Contain) {
        if (UnderDeverlop) {
            UnderDeverlop->transform().SetParent(&Contain->transform());
            UnderDeverlop->transform().SetAsFirstSibling();
        }
        // Moved to the front after the marker, so the line ends up as the very first child: line,
        // marker, then the nodes.
        if (Line) {
            Line->transform().SetParent(&Contain->transform());
            Line->transform().SetAsFirstSibling();
        }
    }
    // The stored selection is 1-based. Left at 0 it would give index -1 below, and ScrollToItem
    // would return without marking a node.
    if (GameData::CurrentMap() == 0) GameData::CurrentMap(1);
    ScrollToItem(GameData::CurrentMap() - 1);
}

void ArcadeMapPage::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(Line);
    map.Remap(UnderDeverlop);
    map.Remap(Contain);
    for (LevelItemUI*& item : Items) map.Remap(item);
    map.Remap(Effect);
    map.Remap(ScrollRect);
    map.Remap(ButtonMore);
    map.Remap(Back);
}

bool ArcadeMapPage::CanOpenLevel(int level) {
    // Loads on demand, so the question can be asked before Start has run. Levels outside the list,
    // such as 0 or 31, count as closed.
    EnsureInfors();
    return level >= 1 && level <= static_cast<int>(Infors.size()) && Infors[level - 1].IsOpen;
}

// The 1-based number of the level just won is also the 0-based index of the next one: winning
// level 4 passes 4, which opens Infors[4], level 5, and reports 4 levels passed.
void ArcadeMapPage::OpenLevel(int index) {
    if (index == static_cast<int>(Items.size()) && index > 0) {
        // The last level has no next level to open; its win still counts as a
        // level passed, or the deed of passing every level could never be done.
        EnsureInfors();
        // With 30 nodes, index 30 stands for a win on level 30, whose own record is Infors[29].
        // The win counts only if that level was open, and the comparison below keeps a replay from
        // reporting it again.
        const bool lastOpen = index <= static_cast<int>(Infors.size()) && Infors[index - 1].IsOpen;
        if (lastOpen && AchievementStatistic::PassLevel() < index) AchievementStatistic::PassLevel(index);
        return;
    }
    if (index < 0 || index >= static_cast<int>(Items.size())) return;
    EnsureInfors();
    if (index >= static_cast<int>(Infors.size())) return;
    // A level that is already open is neither saved nor reported again; the map just scrolls to
    // it.
    if (!Infors[index].IsOpen) {
        Infors[index].IsOpen = true;
        // SetItemPicture asks CanOpenLevel, so IsOpen has to be set before this call or the node
        // would keep its closed look.
        if (Items[index]) SetItemPicture(*Items[index]);
        SaveLevelInfor();
        AchievementStatistic::PassLevel(index);
    }
    ScrollToItem(index);
}

int ArcadeMapPage::GetTotalScore() {
    EnsureInfors();
    int total = 0;
    for (const LevelInfor& l : Infors) total += l.HighScore;
    return total;
}

void ArcadeMapPage::SaveLevelInfor() {
    SettingsStore::Instance().SetString(kLevelInforKey, JsonHelper::ToJson(Infors));
}

void ArcadeMapPage::UpdateUI() {
    for (LevelItemUI* item : Items) {
        if (item) SetItemPicture(*item);
    }
}

void ArcadeMapPage::SetItemPicture(LevelItemUI& item) {
    if (!item.Img) return;
    // Goes by the node's own Level, not by its place in Items, so a node with a Level outside the
    // list is drawn closed.
    const bool open = CanOpenLevel(item.Level);
    const std::shared_ptr<Sprite>& sprite =
        item.IsBoss ? (open ? SpriteBossOn : SpriteBossOff) : (open ? SpriteNormalOn : SpriteNormalOff);
    item.Img->sprite = sprite;
    // Without its art the node is a flat gold (open) or grey (closed) square.
    item.Img->color = sprite ? Color::white() : open ? Color{1, 0.85f, 0.29f, 1} : Color{0.43f, 0.4f, 0.53f, 1};
    // A closed normal node shows its padlock where the number would be; a boss node's number is beside its face.
    if (item.TxtLevel) item.TxtLevel->gameObject().SetActive(open || item.IsBoss);
}

// The result is not limited to 0..1; ScrollToItem clamps it. For content 5120 high the room is
// 3840: a node at y 2560 gives (2560 - 640) / 3840 = 0.5, and one at y 320 gives about -0.08,
// which becomes 0.
float ArcadeMapPage::ScrollPositionFor(float itemY, float contentHeight) {
    const float room = contentHeight - kViewHeight;
    if (room <= 0) return 1;  // the whole map fits: it rests at its top
    return (itemY - kViewHeight / 2) / room;
}

void ArcadeMapPage::ScrollToItem(int index) {
    if (index < 0 || index >= static_cast<int>(Items.size()) || !Items[index]) return;
    LevelItemUI& item = *Items[index];
    // Done before the scroll view is checked, so the selection is marked even when there is
    // nothing to scroll.
    PlaceEffect(item);
    if (!ScrollRect || !Contain || !item.Rect) return;
    // Nodes near the ends cannot reach mid-view; the map stops at its ends.
    const float v = ScrollPositionFor(item.Rect->anchoredPosition().y, Contain->rect().height);
    ScrollRect->SetVerticalNormalizedPosition(std::clamp(v, 0.0f, 1.0f));
}

void ArcadeMapPage::PlaceEffect(LevelItemUI& item) {
    if (!Effect) return;
    Effect->transform().SetParent(&item.transform(), false);
    Effect->transform().SetAsFirstSibling();  // over the node's picture, under its number
    Effect->transform().localPosition = {0, 0, 0};
}

void ArcadeMapPage::ShowPageWithContinue() {
    PageManager::ShowPage(*this, true);
    if (PageManager::Instance && PageManager::Instance->StartArcadePage) {
        PageManager::ShowPage(*PageManager::Instance->StartArcadePage, false);
    }
}

void ArcadeMapPage::ShowPage() {
    if (Back) BackButtonController::AddBack(Back);
    if (ButtonMore) {
        Transform& t = ButtonMore->transform();
        // A pulse left from an earlier show would compete with the new one for the scale. The
        // reset to 1 makes the swing run between 1 and 1.1.
        Tweens::Kill(t);
        t.localScale = {1, 1, 1};
        Tweens::Scale(t, 1.1f, 0.3f).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
    }
    PageBase::ShowPage();
    MenuLinks::ShowTopCoinAndParticles();
    // The map fills the screen: the balance bar goes above it so the player sees
    // what they can spend before opening a level.
    if (PageManager* pm = PageManager::Instance; pm && pm->TopCoin) pm->TopCoin->transform().SetAsLastSibling();
    // The nodes grow in one after another, a tick apart.
    for (std::size_t k = 0; k < Items.size(); ++k) {
        if (!Items[k]) continue;
        Transform& t = Items[k]->transform();
        Tweens::Kill(t);
        // Nodes must start at 0, or they would be seen at full size until their delay ends. Node k
        // waits k / 60 s, so the thirtieth starts after about 0.48 s and is full size at about
        // 0.78 s.
        t.localScale = {0, 0, 0};
        Tweens::Scale(t, 1.0f, kGrowTime)
            .SetDelay(static_cast<float>(k) * kGrowStep)
            .SetEase(Ease::OutBack)
            .SetUnscaledTime();
    }
    if (PageAnimation) PageAnimation->RunAnimationIn({});
    if (SoundController::Instance)
        SoundController::PlayBackgroundSound(SoundController::Instance->SelectLevel, 1, true);
}

void ArcadeMapPage::HidePage() {
    if (Back) BackButtonController::RemoveBack(Back);
    PageBase::HidePage();
    // The pulse loops without end, so it has to be killed here, and the scale put back from
    // wherever the swing stood.
    if (ButtonMore) {
        Tweens::Kill(ButtonMore->transform());
        ButtonMore->transform().localScale = {1, 1, 1};
    }
}

void ArcadeMapPage::OnButtonBackClick() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->ButtonClick, 1);
    if (PageBase* home = MenuLinks::HomePage()) PageManager::ShowPage(*home, true);
}

void ArcadeMapPage::OnLevelItemClick(LevelItemUI& item) {
    if (!CanOpenLevel(item.Level)) return;
    PlaceEffect(item);
    GameData::CurrentMap(item.Level);
    if (PageManager::Instance && PageManager::Instance->StartArcadePage) {
        ::StartArcadePage& popup = *PageManager::Instance->StartArcadePage;
        // Handed over before the popup is shown, so the node's position is already set when the
        // popup opens.
        popup.SetPosition(item.transform().position());
        PageManager::ShowPage(popup, false);
    }
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->ButtonClick, 1);
}
