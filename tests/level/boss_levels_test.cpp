// The first level of each boss, played headless by the autopilot as a player
// would to its win: the boss arrives in the last wave, dies, and its death wins
// the level. The game binary plays, as for scripts/clear-rates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.hpp"

namespace {

struct BossLevel {
    int boss;
    int level;
    // Seeds the autopilot wins this level with; the first that wins is enough, so a
    // change to play that costs one seed its win does not fail the test.
    std::vector<int> seeds;
};

class BossLevels : public ::testing::TestWithParam<BossLevel> {
protected:
    support::TempDir dir{"starcoop-boss-levels"};

    nlohmann::json Play(int level, int seed) const {
        const std::string report = dir.File("report.json");
        const std::string cmd = std::string(STARCOOP_BINARY) + " --data " + STARCOOP_SOURCE_DIR +
                                " --headless --autoplay --max-seconds 400 --level " + std::to_string(level) +
                                " --seed " + std::to_string(seed) + " --report " + report + " > " +
                                dir.File("game.out") + " 2>&1";
        if (std::system(cmd.c_str()) != 0) return nlohmann::json::object();
        std::ifstream in(report);
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }
};

TEST_P(BossLevels, TheAutopilotKillsTheBossAndWins) {
    const BossLevel& p = GetParam();
    nlohmann::json won;
    std::vector<std::string> tried;
    for (int seed : p.seeds) {
        const nlohmann::json r = Play(p.level, seed);
        tried.push_back("seed " + std::to_string(seed) + ": " + r.value("result", std::string("no report")));
        if (r.is_object() && r.value("result", "") == "win") {
            won = r;
            break;
        }
    }
    ASSERT_TRUE(won.is_object()) << "Map" << p.level << " was not won: " << ::testing::PrintToString(tried);

    double spawn = -1, death = -1, result = -1;
    for (const auto& e : won["events"]) {
        const std::string name = e["event"];
        if (name == "boss-spawn" && spawn < 0) {
            EXPECT_EQ(e["boss"], p.boss);
            spawn = e["t"];
        } else if (name == "boss-death") {
            EXPECT_EQ(e["boss"], p.boss);
            death = e["t"];
        } else if (name == "result") {
            result = e["t"];
        }
    }
    EXPECT_GE(spawn, 0) << "the boss came";
    EXPECT_GT(death, spawn) << "and died after it came";
    EXPECT_GE(result, death) << "and its death won the level";
}

INSTANTIATE_TEST_SUITE_P(FirstMeeting, BossLevels,
                         ::testing::Values(BossLevel{0, 3, {5, 3, 4}}, BossLevel{1, 6, {10, 19, 20}},
                                           BossLevel{2, 9, {17, 13, 9}}, BossLevel{3, 12, {19, 4, 11}},
                                           BossLevel{4, 15, {18, 9, 19}}),
                         [](const ::testing::TestParamInfo<BossLevel>& info) {
                             return "Boss" + std::to_string(info.param.boss) + "Map" + std::to_string(info.param.level);
                         });

}  // namespace
