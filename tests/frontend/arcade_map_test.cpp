/*
 * Checks the arcade map from its stored level list to what the player sees and can click. The
 * first two tests call static functions of ArcadeMapPage directly, for the repair of the list and
 * the scroll arithmetic. The scene tests write the profile first, then Build() the pages and
 * usually OpenMap(), and compare the nodes, marker, scroll position and popup with the stored
 * list. Levels are numbered from 1, while the records in the list are indexed from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/ArcadeMapFixture.hpp"
#include "frontend/ArcadeMapPage.hpp"
#include "frontend/LevelItemUI.hpp"
#include "frontend/StartArcadePage.hpp"
#include "platform/store/SettingsStore.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "profile/AchievementStatistic.hpp"
#include "profile/GameData.hpp"
#include "profile/JsonHelper.hpp"
#include "support/ProcessState.hpp"

namespace {

// Gives an empty list when nothing readable is stored, so a comparison fails cleanly and at()
// throws instead of reading past the end.
std::vector<LevelInfor> StoredList() {
    auto list = JsonHelper::FromJson<LevelInfor>(SettingsStore::Instance().GetString(ArcadeMapPage::kLevelInforKey));
    return list.value_or(std::vector<LevelInfor>{});
}

std::string ListOf(std::vector<LevelInfor> list) { return JsonHelper::ToJson(list); }

TEST(ArcadeMapLevelList, IsRepairedToThirtyRecordsWithLevelOneOpen) {
    struct Case {
        const char* what;
        std::string stored;  // empty: absent
        int open;            // open records after the repair
        int highScoreOf2;
    };
    // In the second case level 1 is opened by the repair and joins levels 2 and 3, which makes
    // three, and the score of 20 survives. Forty records are cut to thirty.
    const std::vector<Case> cases = {
        {"absent", "", 1, 0},
        {"five records, level 1 closed", ListOf({{false, 10}, {true, 20}, {true, 0}, {false, 0}, {false, 0}}), 3, 20},
        {"forty records", ListOf(std::vector<LevelInfor>(40, LevelInfor{true, 5})), 30, 5},
        {"not a list document", "{\"Levels\":3}", 1, 0},
        {"not JSON", "garbage", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass stores its repaired list, so the next one needs a clean store. It also means
        // that only the last case, "garbage", can have left the text checked after the loop.
        ResetProcessState(1);
        if (!c.stored.empty()) SettingsStore::Instance().SetString(ArcadeMapPage::kLevelInforKey, c.stored);
        const std::vector<LevelInfor> list = ArcadeMapPage::LoadLevelInfor();
        ASSERT_EQ(list.size(), 30u);
        EXPECT_TRUE(list[0].IsOpen);
        int open = 0;
        for (const LevelInfor& l : list) open += l.IsOpen ? 1 : 0;
        EXPECT_EQ(open, c.open);
        EXPECT_EQ(list[1].HighScore, c.highScoreOf2);
        EXPECT_EQ(StoredList(), list) << "the repaired list is stored";
    }
    // An unreadable text is kept, not lost.
    EXPECT_EQ(SettingsStore::Instance().GetString("LevelInfor.unreadable"), "garbage");
}

TEST(ArcadeMapScroll, BringsANodeToMidView) {
    struct Case {
        float y, h, v;
    };
    // The expected values follow (y - 640) / (h - 1280): for a node at 1400 in content 3000 high
    // that is 760 / 1720. The result is not clamped, so a node at 100 gives a negative value.
    // Content of 1000, lower than 1280, gives 1 instead of the ratio.
    for (const Case& c : std::vector<Case>{{640, 6000, 0},
                                           {5360, 6000, 1},
                                           {3000, 6000, 0.5f},
                                           {1400, 3000, 760.0f / 1720},
                                           {100, 6000, -540.0f / 4720},
                                           {500, 1000, 1}}) {
        EXPECT_NEAR(ArcadeMapPage::ScrollPositionFor(c.y, c.h), c.v, 1e-5f) << c.y << " of " << c.h;
    }
}

class ArcadeMapScene : public support::ArcadeMapFixture {};

TEST_F(ArcadeMapScene, FirstRunOpensOnlyLevelOneAndAClosedLevelDoesNothing) {
    Build();
    ArcadeMapPage& map = *pages.map;
    for (int level = 1; level <= 30; ++level) {
        EXPECT_EQ(Item(level).IsBoss, level % 3 == 0) << "every third level names a boss: " << level;
    }
    // The message after the check is evaluated only on failure, when the list has an entry, so
    // front() is not called on an empty list.
    EXPECT_TRUE(logErrors.empty()) << logErrors.front();

    OpenMap();
    EXPECT_EQ(GameData::CurrentMap(), 1);
    ASSERT_EQ(map.Infors.size(), 30u);
    // Showing the map on a fresh profile has to store the list it works with, not just hold it in
    // memory.
    EXPECT_EQ(StoredList(), map.Infors);
    for (int level = 1; level <= 30; ++level) EXPECT_EQ(map.CanOpenLevel(level), level == 1) << level;
    EXPECT_EQ(Item(1).Img->sprite, map.SpriteNormalOn);
    EXPECT_EQ(Item(2).Img->sprite, map.SpriteNormalOff);
    EXPECT_EQ(Item(6).Img->sprite, map.SpriteBossOff);
    EXPECT_EQ(map.Effect->transform().parent(), &Item(1).transform()) << "the marker sits on level 1";
    EXPECT_EQ(map.Line->transform().parent(), &map.Contain->transform());
    EXPECT_EQ(map.Contain->transform().GetChild(0), &map.Line->transform()) << "the line is drawn behind the nodes";
    EXPECT_EQ(map.Contain->transform().GetChild(1), &map.UnderDeverlop->transform());

    // Level 2 pulses under the finger but opens nothing.
    Click(Item(2));
    EXPECT_GT(Item(2).transform().localScale.x, 1.0f);
    // The pulse must end at exactly the normal size; a remainder would add up with each tap.
    scene.Run(20);
    EXPECT_FLOAT_EQ(Item(2).transform().localScale.x, 1.0f);
    EXPECT_EQ(GameData::CurrentMap(), 1);
    EXPECT_FALSE(pages.start->gameObject().activeSelf());

    Click(Item(1));
    EXPECT_TRUE(pages.start->gameObject().activeSelf()) << "an open level opens the level-start popup";
    EXPECT_EQ(GameData::CurrentMap(), 1);
}

TEST_F(ArcadeMapScene, NodesGrowInOneAfterAnother) {
    Build();
    // OpenMap() is not used here because its 45 ticks would run past the part of the animation
    // under test.
    PageManager::ShowPage(*pages.map, true);
    EXPECT_EQ(Item(1).transform().localScale.x, 0);
    // Each node starts one tick after the one before it. After 10 ticks level 1 is ahead of level
    // 9, and level 30 has not begun; after 50 it has had 21 ticks of its own and must be full
    // size.
    scene.Run(10);
    EXPECT_GT(Item(1).transform().localScale.x, Item(9).transform().localScale.x);
    EXPECT_EQ(Item(30).transform().localScale.x, 0) << "level 30 starts 29/60 s after level 1";
    scene.Run(40);
    for (int level = 1; level <= 30; ++level) EXPECT_FLOAT_EQ(Item(level).transform().localScale.x, 1) << level;
}

TEST_F(ArcadeMapScene, OpeningALevelIsReportedOnceAndLevelThirtyOnlyCountsAsPassed) {
    Build();
    std::vector<int> reported;
    AchievementStatistic::OnPassLevelChanged += [&](int index) { reported.push_back(index); };
    ArcadeMapPage& map = *pages.map;

    // The win of level 1 opens level 2 even while the map has not been shown yet.
    map.OpenLevel(1);
    EXPECT_TRUE(map.CanOpenLevel(2));
    EXPECT_EQ(StoredList().at(1).IsOpen, true);
    map.OpenLevel(1);
    EXPECT_EQ(reported, std::vector<int>{1}) << "an open level is not reported again";
    EXPECT_EQ(map.Effect->transform().parent(), &Item(2).transform()) << "it still scrolls to it";

    const std::string before = SettingsStore::Instance().GetString(ArcadeMapPage::kLevelInforKey);
    // Both calls must be ignored: level 30 is still closed, and -1 is no level. Comparing the
    // stored text as a whole shows that no record was touched.
    map.OpenLevel(30);
    map.OpenLevel(-1);
    EXPECT_EQ(reported, std::vector<int>{1}) << "level 30 is not open: its win cannot have happened";
    EXPECT_EQ(SettingsStore::Instance().GetString(ArcadeMapPage::kLevelInforKey), before);

    // Winning level 30 opens nothing but counts as the thirtieth level passed, once.
    for (int index = 2; index <= 29; ++index) map.OpenLevel(index);
    // Drops the reports of the levels opened so far, leaving only what the two wins of level 30
    // add.
    reported.clear();
    map.OpenLevel(30);
    map.OpenLevel(30);
    EXPECT_EQ(reported, std::vector<int>{30});
    EXPECT_EQ(AchievementStatistic::PassLevel(), 30);

    // The levels were opened while the map was hidden, so its nodes must show the new state when
    // it appears.
    OpenMap();
    EXPECT_EQ(Item(2).Img->sprite, map.SpriteNormalOn);
}

TEST_F(ArcadeMapScene, StartsScrolledToTheCurrentLevel) {
    std::vector<LevelInfor> list(30);
    for (int i = 0; i < 9; ++i) list[i].IsOpen = true;
    SettingsStore::Instance().SetString(ArcadeMapPage::kLevelInforKey, JsonHelper::ToJson(list));
    GameData::CurrentMap(9);
    Build();
    OpenMap();
    ArcadeMapPage& map = *pages.map;
    // The expected value comes from the function tested above, fed with the real node position and
    // content height. This test therefore covers how the page applies it, not the arithmetic.
    const float expected =
        ArcadeMapPage::ScrollPositionFor(Item(9).Rect->anchoredPosition().y, map.Contain->rect().height);
    // Without this, a map that stayed at the bottom could pass if the expected position were 0 as
    // well.
    EXPECT_GT(expected, 0);
    EXPECT_NEAR(map.ScrollRect->verticalNormalizedPosition(), expected, 1e-3f);
    EXPECT_EQ(map.Effect->transform().parent(), &Item(9).transform());
    EXPECT_EQ(Item(9).Img->sprite, map.SpriteBossOn) << "Maps/Map9 names a boss";
}

TEST_F(ArcadeMapScene, AShortStoredListStillShowsTheMap) {
    // Two records stand for a list of thirty, with level 1 closed. The repair opens level 1 and
    // adds closed levels without a score, so the total stays at 300. The current level, 30, lies
    // beyond the stored records, and the map must still open on it.
    SettingsStore::Instance().SetString(ArcadeMapPage::kLevelInforKey, ListOf({{false, 0}, {true, 300}}));
    GameData::CurrentMap(30);
    Build();
    OpenMap();
    EXPECT_TRUE(pages.map->CanOpenLevel(1));
    EXPECT_TRUE(pages.map->CanOpenLevel(2));
    EXPECT_FALSE(pages.map->CanOpenLevel(3));
    EXPECT_EQ(pages.map->GetTotalScore(), 300);
    EXPECT_EQ(pages.map->ScrollRect->verticalNormalizedPosition(), 1) << "level 30 is past mid-view of the top end";
}

}  // namespace
