/*
 * Runs the endless mode's spawners against a play time that the tests set by hand, and checks how
 * its content text is read. StartGame begins turns of chicken columns; a turn ends when enough of
 * its chickens are gone, and after a pause the next one reads the play time and weapon level to
 * choose its size and power-ups. Chickens carry a tag for the kind they count for, and the helpers
 * use it to find, kill and wait for them. Path reservations and the power-up cadence are state
 * kept by the mode, so the order of stopping, clearing and restarting matters.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "endless/EndLessMode.hpp"
#include "enemies/PlayFixture.hpp"
#include "scene/PlayEndless.hpp"

namespace {

using play::PlayFixture;

// A path across the upper field (x -3..3), clear of the camera edges so its chickens can be hit.
PathInfor Across(float y) {
    PathInfor p;
    p.Path = {{-3, y, 0}, {0, y + 0.5f, 0}, {3, y, 0}};
    // The mirrored path negates x and keeps the order of the points, so it is flown from the other
    // side.
    for (Vector3 v : p.Path) p.FlipPath.push_back({-v.x, v.y, 0});
    return p;
}

class EndlessModeTest : public PlayFixture {
protected:
    EndLessMode* mode = nullptr;

    void SetUp() override {
        PlayFixture::SetUp();
        GameData::PlayMode = PlayModes::Endless;
        ship->IsMove2 = false;  // play time is set by the tests, not counted by the ship
        ship->LevelBullet(2);
        // Created without being awakened, so that the templates, paths and speeds below are in
        // place before the component wakes up.
        GameObject& o = scene.CreateObject("EndLessMode");
        mode = &o.AddComponent<EndLessMode>();
        mode->Chickens1 = {chickenTemplates[1]};
        mode->Chickens2 = {chickenTemplates[2]};
        mode->Chickens3 = {chickenTemplates[3]};
        mode->Chickens4 = {chickenTemplates[4]};
        mode->Chickens5 = {chickenTemplates[6]};
        for (float y : {1.0f, 2.0f, 3.0f, 4.0f}) mode->Paths1.push_back(Across(y));
        mode->Paths3 = {Across(0)};
        mode->Paths4 = {Across(-1)};
        mode->Paths5 = {Across(5)};
        mode->BulletAttack2 = manager->goShit->gameObject().GetComponent<Shit>();
        // Slow flights: chickens stay on the field for the whole test.
        mode->MoveSpeed1 = mode->MoveSpeed3 = 0.05f;
        scene.Awaken(o);
    }
    void TearDown() override {
        mode->StopGame();
        // The pointer and the play mode are static and outlive the test, so both are put back
        // before the base fixture tears down the scene.
        EndLessMode::Instance = nullptr;
        GameData::PlayMode = PlayModes::Arcade;
        PlayFixture::TearDown();
    }

    // Live chickens that count for `kind` (its tag).
    std::vector<DVChicken*> Live(int tag) const {
        std::vector<DVChicken*> out;
        for (DVChicken* c : LiveChickens()) {
            if (c->EndlessType == tag && !c->isDie) out.push_back(c);
        }
        return out;
    }
    void Kill(const std::vector<DVChicken*>& chickens) {
        for (DVChicken* c : chickens) c->OnHit(100000);
    }
    // Plays `seconds` with the play time standing at `t`.
    void At(float t, float seconds) {
        GameData::TimePlay(t);
        Seconds(seconds);
    }
    // Lets kind 1's column finish, shoots it down and plays the pause: the
    // next turn starts with the play time at `t`.
    void NextTurn(float t) {
        // The order matters: the column must be complete before it is shot, or later chickens
        // would keep the turn alive, and the play time must be set before the pause of about one
        // second runs out, since the next turn reads it then.
        Seconds(3.1f);
        Kill(Live(1));
        At(t, 1.05f);
    }
};

TEST_F(EndlessModeTest, SpawnersJoinAtTheirPlayTimesStrictlyOrNot) {
    mode->StartGame();
    EXPECT_EQ(GameData::TimePlay(), 0);
    EXPECT_EQ(Live(1).size(), 2u) << "kind 1 starts with the run: two paths, first step";

    // Times are tested on the boundary and 0.01 s after it. Kinds 2 and 4 need the time to be past
    // theirs, while kind 3 joins at exactly 30.
    GameData::TimePlay(10.0f);
    Tick();
    EXPECT_FALSE(mode->Spawned2) << "10.0 s is not after 10 s";
    GameData::TimePlay(10.01f);
    Tick();
    EXPECT_TRUE(mode->Spawned2);
    EXPECT_TRUE(mode->IsInvoking("RunAttack2")) << "the attack loop starts in the same frame";
    EXPECT_EQ(Live(2).size(), 1u);

    GameData::TimePlay(30.0f);
    Tick();
    EXPECT_TRUE(mode->Spawned3) << "kind 3 starts at exactly 30 s";
    GameData::TimePlay(50.0f);
    Tick();
    EXPECT_FALSE(mode->Spawned4);
    GameData::TimePlay(50.01f);
    Tick();
    EXPECT_TRUE(mode->Spawned4);
    EXPECT_EQ(Live(4).size(), 1u);
    GameData::TimePlay(60.01f);
    Tick();
    EXPECT_TRUE(mode->Spawned5) << "kind 5 is marked";
    Seconds(2);
    // The counters are indexed by kind minus one, so index 4 belongs to kind 5.
    EXPECT_EQ(mode->NumChickens[4], 0) << "but it spawns nothing";
    for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

TEST_F(EndlessModeTest, APowerUpTurnOfThreePathsGivesThreeChickensAPowerUp) {
    ship->LevelBullet(1);  // a weak ship: every turn carries power-ups
    mode->StartGame();
    NextTurn(50);  // 40-80 s: three paths, columns of four
    // Three paths with four chickens each make the 12 expected below; an idBonus of -1 marks a
    // chicken without a power-up.
    Seconds(2.1f);
    const std::vector<DVChicken*> column = Live(1);
    ASSERT_EQ(column.size(), 12u);
    int carriers = 0;
    for (DVChicken* c : column) carriers += c->idBonus != -1 ? 1 : 0;
    EXPECT_EQ(carriers, 3);
    EXPECT_EQ(mode->NumChickens[0], 12);
}

TEST_F(EndlessModeTest, TheCadenceFollowsTheWeaponLevelAndThePlayTime) {
    struct Case {
        float t;
        int level;
        int turns;
        int powerUpTurns;
    };
    // At 100 s a weapon of level 3 gets power-ups in two of eight turns, while level 2 gets them
    // in all three. At 130 s level 3 gets them in all three as well.
    for (const Case c : {Case{10, 1, 4, 4}, Case{100, 3, 8, 2}, Case{100, 2, 3, 3}, Case{130, 3, 3, 3}}) {
        ship->LevelBullet(c.level);
        // Reset by hand, because stopping and starting a run keeps this count and one case would
        // shift the next.
        mode->CountTurnBonus1 = 0;
        mode->StartGame();
        int powerUpTurns = 0;
        for (int turn = 0; turn < c.turns; ++turn) {
            // StartGame has already begun a turn at time 0. This call ends it first, so the turns
            // counted here are those started at the case's own time.
            NextTurn(c.t);
            Seconds(3.1f);  // the whole column
            bool carries = false;
            for (DVChicken* ch : Live(1)) carries = carries || ch->idBonus != -1;
            powerUpTurns += carries ? 1 : 0;
        }
        EXPECT_EQ(powerUpTurns, c.powerUpTurns) << "t " << c.t << ", weapon level " << c.level;
        mode->StopGame();
        // Leftover chickens are cleared after the stop, so the next case looks at its own columns
        // and no turn reacts to these deaths.
        KillAll();
        Seconds(1.1f);
    }
}

TEST_F(EndlessModeTest, KindTwoStartsFromTwentySecondsOnAPowerUpEveryTurnForAWeakShip) {
    ship->LevelBullet(1);
    mode->StartGame();
    At(25, 0.1f);
    int powerUpTurns = 0;
    for (int turn = 0; turn < 3; ++turn) {
        // Gives the kind 2 column time to appear before its carriers are looked for; killing it
        // and waiting 1.2 s then leads to the next turn.
        Seconds(2.5f);
        bool carries = false;
        for (DVChicken* ch : Live(2)) carries = carries || ch->idBonus != -1;
        powerUpTurns += carries ? 1 : 0;
        Kill(Live(2));
        At(25, 1.2f);
    }
    EXPECT_EQ(mode->NumTurnToBonus2, 1);
    EXPECT_EQ(powerUpTurns, 3);
}

TEST_F(EndlessModeTest, TurnsEndWhenFewerThanTwoOfKindOneAndNoneOfKindTwoAreLeft) {
    mode->StartGame();
    Seconds(3.5f);  // the first column: 2 paths x 6
    std::vector<DVChicken*> ones = Live(1);
    ASSERT_EQ(ones.size(), 12u);
    // The braces copy a range of the list: ten of twelve die here and one more below, leaving
    // exactly two and then one. The list itself stays unchanged, so its end still names the same
    // chickens.
    Kill({ones.begin(), ones.end() - 2});
    Seconds(2);
    EXPECT_EQ(Live(1).size(), 2u) << "two left: the turn goes on";
    Kill({ones.end() - 2, ones.end() - 1});
    Seconds(1.2f);
    // The survivor stays on the field beside the two chickens of the next column's first step, one
    // for each of two paths.
    EXPECT_EQ(Live(1).size(), 1u + 2u) << "one left: after the pause the next column starts";

    GameData::TimePlay(10.01f);
    Seconds(2);
    std::vector<DVChicken*> twos = Live(2);
    ASSERT_EQ(twos.size(), 3u);
    // Two of the three die. Kind 2 has a stricter rule than kind 1: a single survivor is enough to
    // hold the turn.
    Kill({twos.begin(), twos.end() - 1});
    Seconds(2);
    EXPECT_EQ(Live(2).size(), 1u) << "one of kind 2 left holds its turn";
    Kill(Live(2));
    Seconds(1.2f);
    EXPECT_EQ(Live(2).size(), 1u) << "none left: the next turn starts";
}

TEST_F(EndlessModeTest, KindThreeChickensThatFlyOffDoNotHoldAnythingUp) {
    mode->MoveSpeed3 = 20;  // across the field in well under a second
    mode->StartGame();
    At(30, 0.05f);
    int appearances = 0;
    bool seen = false;
    for (int i = 0; i < 60 * 12; ++i) {
        Tick();
        // Kind 3 chickens carry tag 0. An appearance is counted when the field goes from none to
        // some, so a column visible for many frames counts once. Nine in twelve seconds allows
        // about 1.3 s for each.
        const bool now = !Live(0).empty();
        if (now && !seen) ++appearances;
        seen = now;
    }
    EXPECT_GE(appearances, 9) << "columns of three keep coming without a single kill";
    EXPECT_EQ(mode->NumChickens[2], 0) << "kind 3 is not counted";
}

TEST_F(EndlessModeTest, ASecondRunStartsFromZeroUnmarkedWithItsCadenceKept) {
    mode->StartGame();
    // A play time of 61 lies past all the joining times at once; the extra frames give each
    // spawner a chance to start.
    At(61, 0.1f);
    Tick(4);
    ASSERT_TRUE(mode->Spawned2 && mode->Spawned3 && mode->Spawned4 && mode->Spawned5);
    const int kept = mode->CountTurnBonus1;
    mode->StopGame();
    EXPECT_FALSE(mode->IsInvoking("RunAttack2"));
    // Stopping must release both orientations of each path, or the next run would find some still
    // reserved.
    for (const auto* list : {&mode->Paths1, &mode->Paths3, &mode->Paths4, &mode->Paths5}) {
        for (const PathInfor& p : *list) EXPECT_FALSE(p.IsUsed || p.FlipIsUsed);
    }
    // StopGame leaves the chickens of the first run on the field; they have to go before the new
    // run begins.
    GameLoad::Instance->RemoveAll();

    mode->StartGame();
    EXPECT_FLOAT_EQ(GameData::TimePlay(), 0);
    EXPECT_FALSE(mode->Spawned2 || mode->Spawned3 || mode->Spawned4 || mode->Spawned5);
    EXPECT_EQ(mode->NumChickens, (std::vector<int>{2, 0, 0, 0, 0})) << "counters restart with the first step";
    // The first turn advances the kept count by one and wraps at the limit: with a limit of 4, a
    // kept 2 becomes 3 and a kept 3 becomes 0.
    EXPECT_EQ(mode->CountTurnBonus1, kept + 1 >= mode->NumTurnToBonus1 ? 0 : kept + 1)
        << "the cadence carries over into the first turn";
}

TEST_F(EndlessModeTest, APathIsDrawnAmongTheFreeOnesOfItsOrientationAndNeverSpins) {
    std::vector<PathInfor> list(3);
    std::set<int> normal;
    // A draw also reserves its path, so three draws must give three different indexes whatever
    // their order. Freeing path 1 later leaves a single candidate, which makes a random draw
    // predictable.
    for (int i = 0; i < 3; ++i) normal.insert(EndLessMode::GetPathIndex(list, false));
    EXPECT_EQ(normal, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(EndLessMode::GetPathIndex(list, false), -1) << "all taken: none, at once";
    EXPECT_GE(EndLessMode::GetPathIndex(list, true), 0) << "the mirrored orientation is reserved on its own";
    list[1].IsUsed = false;
    EXPECT_EQ(EndLessMode::GetPathIndex(list, false), 1);
}

TEST_F(EndlessModeTest, AnAttackDropsTwiceFromLiveKindTwoChickensAndForgetsStaleOnes) {
    DVChicken& parked = SpawnChicken(2);
    parked.EndlessType = 2;
    parked.gameObject().GetComponent<Chicken>()->Recyle();
    // A recycled chicken is still a valid object, so the list can hold it although it is no longer
    // in play. The attack has to notice this when picking.
    mode->Attack2 = {&parked};
    const std::size_t before = Shit::SpawnedObjects().size();
    mode->RunAttack2();
    // Long enough for the immediate drop and for the second one 0.3 s later.
    Seconds(0.4f);
    EXPECT_EQ(Shit::SpawnedObjects().size(), before) << "nobody to drop from: both drops are skipped";
    EXPECT_TRUE(mode->Attack2.empty()) << "the parked chicken left the list when it was picked";
    EXPECT_TRUE(mode->IsInvoking("RunAttack2")) << "it schedules itself again";

    // The attack has scheduled itself again; without cancelling, that run could add drops to the
    // counts below.
    mode->CancelInvoke("RunAttack2");
    DVChicken& live = SpawnChicken(2);
    live.EndlessType = 2;
    live.transform().SetPosition({1, 2, 0});
    mode->Attack2 = {&live};
    mode->RunAttack2();
    EXPECT_EQ(Shit::SpawnedObjects().size(), before + 1);
    Seconds(0.31f);
    ASSERT_EQ(Shit::SpawnedObjects().size(), before + 2) << "the second drop 0.3 s later";
    // The newest drop is the last in the list, here the second one.
    const DVItem& drop = *Shit::SpawnedObjects().back()->gameObject().GetComponent<DVItem>();
    EXPECT_FLOAT_EQ(drop.speed, 2);
    EXPECT_EQ(drop.arrow, Vector3(0, -1, 0));
}

// --- Content -----------------------------------------------------------------------

class EndlessContentTest : public PlayFixture {
protected:
    std::vector<std::string> Read(const std::string& text, EndLessMode& mode) {
        // The lookups turn names into the fixture's templates and give null for an unknown name.
        // Reading fills a mode that is not part of the scene, so no spawner runs.
        EndlessLookups lookups;
        lookups.chicken = [this](const std::string& name) -> Chicken* {
            for (Chicken* c : chickenTemplates) {
                if (c->gameObject().name == name) return c;
            }
            return nullptr;
        };
        lookups.projectile = [this](const std::string& name) -> Shit* {
            return name == "Shit" ? manager->goShit->gameObject().GetComponent<Shit>() : nullptr;
        };
        ContentErrors found;
        ReadEndlessContent(text, "endless.json", lookups, mode, found);
        return found.messages;
    }
    // Builds content that is complete except for kind 5, with as many equal paths for kind 1 as
    // asked. The extra text lands after the last array, so it must bring its own leading comma.
    static std::string Doc(int paths1, const std::string& extra = "") {
        std::string list;
        for (int i = 0; i < paths1; ++i) list += std::string(i ? "," : "") + R"({"points": [[-3, 2], [3, 2]]})";
        return R"({"BulletAttack2": "Shit", "Chickens1": ["Chicken1"], "Chickens2": ["Chicken2"],
                   "Chickens3": ["Chicken3"], "Chickens4": ["Chicken4"],
                   "Paths3": [{"points": [[0, 7], [0, -7]]}], "Paths4": [{"points": [[1, 7], [1, -7]]}],
                   "Paths1": [)" +
               list + "]" + extra + "}";
    }
};

TEST_F(EndlessContentTest, APathListTooShortForItsReservationsIsReportedWithItsSizes) {
    EndLessMode mode;
    EXPECT_TRUE(Read(Doc(4), mode).empty());
    EXPECT_EQ(mode.Paths1.size(), 4u);
    // The text gives two numbers per point and no mirrored path: (-3, 2) becomes (3, 2, 0).
    EXPECT_EQ(mode.Paths1[0].FlipPath.front(), Vector3(3, 2, 0)) << "the mirror image by default";
    EXPECT_FALSE(mode.Kind5Enabled);

    EndLessMode shortList;
    const std::vector<std::string> found = Read(Doc(3), shortList);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("endless.json: \"Paths1\" holds 3 paths; it needs at least 4"), std::string::npos)
        << found[0];
}

TEST_F(EndlessContentTest, KindFiveIsSwitchedOnByContentAndThenNeedsItsTemplatesAndPaths) {
    EndLessMode mode;
    // Switching kind 5 on makes its missing templates and paths two separate errors, reported in
    // that order. The values that could be read are applied all the same.
    const std::vector<std::string> found = Read(Doc(4, R"(, "kind5Enabled": true, "fields": {"MoveSpeed1": 2})"), mode);
    EXPECT_TRUE(mode.Kind5Enabled);
    EXPECT_FLOAT_EQ(mode.MoveSpeed1, 2);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].find("\"Chickens5\" has no chicken template"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("\"Paths5\" holds 0 paths"), std::string::npos) << found[1];
}

}  // namespace
