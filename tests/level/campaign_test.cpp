// The shipped arcade campaign: every level file passes the checker, and the
// thirty levels together meet each boss twice on a steady rhythm and bring in
// every enemy, path and meteorite side the game has. The tips tell the truth.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CheckLevel.hpp"
#include "level/DVGameManager.hpp"
#include "level/LoadingManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Resources.hpp"

namespace {

// Levels are numbered from 1, so this is both the count of levels and the last file number. A boss
// on every third level gives 30 / 3 = 10 boss levels, just enough for five bosses met twice;
// change one of these numbers and the others must follow.
constexpr int kLevels = 30;

std::string LevelPath(int n) { return std::string(STARCOOP_SOURCE_DIR) + "/Maps/Map" + std::to_string(n); }

// A file that cannot be opened gives an empty string rather than an error, and the test for a
// missing Map31 relies on that. Binary mode keeps the line endings as they are on disk.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CampaignTest : public ::testing::Test {
protected:
    // The data directory is shared by the whole test process, so it is saved here and put back
    // after each test.
    std::string previousDir;
    void SetUp() override {
        previousDir = Resources::dataDirectory();
        Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);  // the named paths the levels use
    }
    void TearDown() override { Resources::SetDataDirectory(previousDir); }

    // The checker's reading of level n, failing the test on any message.
    nlohmann::json Check(int n) {
        // These are EXPECT checks because ASSERT can only be used in a function that returns void.
        // When the checker prints nothing the caller gets an empty object, since parsing empty
        // text would throw.
        std::ostringstream out, err;
        EXPECT_EQ(RunCheckLevel({LevelPath(n)}, out, err), 0) << err.str();
        EXPECT_EQ(err.str(), "") << "Map" << n;
        return out.str().empty() ? nlohmann::json::object() : nlohmann::json::parse(out.str());
    }
};

class EveryLevel : public CampaignTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, PassesTheCheckerWithoutWarnings) {
    const auto doc = Check(GetParam());
    // This has to stop the test: the document is const, and reading a key that a const json object
    // lacks is not allowed.
    ASSERT_TRUE(doc.contains("waves"));
    EXPECT_GE(doc["countWave"], 4);
    EXPECT_LE(doc["countWave"], 9);
    for (const auto& w : doc["waves"])
        EXPECT_FALSE(w["TextWave"].get<std::string>().empty()) << "every wave has a banner";
}

// The end of Range is exclusive, so kLevels + 1 makes Map30 the last case. The lambda puts the
// file's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Maps, EveryLevel, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param); });

TEST_F(CampaignTest, BossesComeEveryThirdLevelAndEachIsMetTwice) {
    std::map<int, std::vector<int>> levelsOfBoss;
    for (int n = 1; n <= kLevels; ++n) {
        const int boss = Check(n)["idBoss"].get<int>();
        // An idBoss of -1 means no boss. The comparison works both ways: Map3 without a boss
        // fails, and so does Map4 with one.
        EXPECT_EQ(boss != -1, n % 3 == 0) << "Map" << n;
        if (boss != -1) levelsOfBoss[boss].push_back(n);
    }
    // Indexing the map gives an empty list for a boss that was never met, so it is reported as
    // size 0. Five bosses at two levels each use up all ten boss levels, which leaves no room for
    // an id outside 0 to 4.
    for (int boss = 0; boss <= 4; ++boss) EXPECT_EQ(levelsOfBoss[boss].size(), 2u) << "boss " << boss;
    EXPECT_EQ(Check(kLevels)["idBoss"], 4) << "the campaign ends with boss 4";
    EXPECT_TRUE(ReadFile(std::string(STARCOOP_SOURCE_DIR) + "/Maps/Map31").empty()) << "thirty levels, no more";
}

// Every chicken kind, saucers, every grid shape, every named path, loops,
// carriers and meteorites from each side appear; each new kind of chicken
// arrives on its own level, and chickens grow tougher across the campaign.
TEST_F(CampaignTest, TheLevelsBringInEverythingTheGameHas) {
    std::set<int> shapes, sides;
    std::set<std::string> paths;
    std::map<int, int> firstLevelOfKind;
    bool loop = false, carriers = false, safeSpots = false;
    std::vector<double> health;
    for (int n = 1; n <= kLevels; ++n) {
        const auto doc = Check(n);
        double sum = 0;
        int count = 0;
        for (const auto& w : doc["waves"]) {
            // Each wave is counted under one heading, tried in this order: meteorites, named
            // paths, grid shape. The first path name alone decides whether it is a path wave.
            const std::string first = w["namePath"][0].get<std::string>();
            if (w["idThienThach"] != -1) {
                sides.insert(w["idThienThach"].get<int>());
            } else if (!first.empty()) {
                for (const auto& name : w["namePath"]) {
                    // A wave with a single path has an empty second name, which is not a path to
                    // count.
                    if (!name.get<std::string>().empty()) paths.insert(name.get<std::string>());
                }
                loop = loop || w["Loop"].get<bool>();
            } else {
                shapes.insert(w["TypeSort"].get<int>());
            }
            carriers = carriers || w["IsBonus"].get<bool>();
            safeSpots = safeSpots || !w["posSafe"].empty();
            for (const auto& row : w["Grid"]) {
                for (const auto& e : row) {
                    // In a meteorite wave the entry's Type is a meteorite kind, so counting it
                    // would mix two numberings.
                    if (w["idThienThach"] != -1) continue;
                    const int kind = e["Type"].get<int>();
                    // emplace leaves an existing key alone, and levels are visited in rising
                    // order, so the first level of each kind is kept.
                    firstLevelOfKind.emplace(kind, n);
                    if (kind == 6) continue;  // a saucer's health comes from its template
                    sum += e["Health"].get<int>();
                    ++count;
                }
            }
        }
        // A level without counted chickens adds no average, which would shift the later ones; the
        // size check further down rules that out before positions are used.
        if (count > 0) health.push_back(sum / count);
    }
    EXPECT_EQ(shapes, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(sides, (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(loop && carriers && safeSpots);

    const auto named = nlohmann::json::parse(ReadFile(std::string(STARCOOP_SOURCE_DIR) + "/content/paths.json"));
    std::set<std::string> all;
    for (const auto& p : named["paths"]) all.insert(p["name"].get<std::string>());
    // Equal sets catch both a listed path that no wave uses and a used name that the list lacks.
    EXPECT_EQ(paths, all) << "every named path is flown";

    ASSERT_EQ(firstLevelOfKind.size(), 13u) << "all thirteen kinds appear";
    std::map<int, int> newKinds;  // level -> kinds first seen there
    for (const auto& [kind, level] : firstLevelOfKind) ++newKinds[level];
    for (const auto& [level, count] : newKinds) {
        // Two kinds may arrive on each of the first two levels and one on a later level, so
        // thirteen kinds need at least 2 + 9 = 11 levels.
        EXPECT_LE(count, level <= 2 ? 2 : 1) << "Map" << level << " brings in too many kinds at once";
    }
    ASSERT_EQ(health.size(), static_cast<std::size_t>(kLevels));
    // Positions start at 0, so these compare the mean health on Map1, Map10, Map20 and Map30.
    // Levels in between may dip.
    EXPECT_LT(health[0], health[9]);
    EXPECT_LT(health[9], health[19]);
    EXPECT_LT(health[19], health[29]);
}

TEST_F(CampaignTest, TheTipsAreManyAndTellTheDrumstickCount) {
    const auto tips = LoadingManager::SplitTips(ReadFile(std::string(STARCOOP_SOURCE_DIR) + "/Tut.txt"));
    EXPECT_GE(tips.size(), 15u);
    EXPECT_LE(tips.size(), 25u);
    Scene scene;
    GameObject& holder = scene.CreateObject("DVGameManager");
    const auto& manager = holder.AddComponent<DVGameManager>();
    scene.Awaken(holder);  // sets the count
    // The sentence is built from the component's own number, so changing the count without
    // rewording the tip fails here.
    const std::string count = "every " + std::to_string(manager.MaxDuiGa) + " of them make one rocket";
    bool told = false;
    for (const std::string& tip : tips) told = told || tip.find(count) != std::string::npos;
    EXPECT_TRUE(told) << "a tip says: " << count;
}

}  // namespace
