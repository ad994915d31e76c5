// How often the autopilot clears each arcade level over a range of seeds.
// It plays 20 whole levels per map, so it is disabled in the normal suite; run it
// with --gtest_also_run_disabled_tests --gtest_filter='*ClearRate*' (a release
// build takes a few seconds per map). AUTOPILOT_SEEDS=N changes the number of seeds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "AutopilotFixture.hpp"

namespace {

class AutopilotClearRate : public AutopilotFixture, public ::testing::WithParamInterface<int> {};

TEST_P(AutopilotClearRate, OverSeeds) {
    const int map = GetParam();
    const char* env = std::getenv("AUTOPILOT_SEEDS");
    const int seeds = env ? std::max(1, std::atoi(env)) : 20;
    int cleared = 0;
    std::string losses;
    for (int seed = 1; seed <= seeds; ++seed) {
        Build(static_cast<std::uint64_t>(seed));
        const AutopilotRun::Result r = run->Play(map, 900);
        if (r.end == StateGame::Win) {
            ++cleared;
        } else {
            losses += " seed " + std::to_string(seed) + (r.timedOut ? " timed out" : " lost") + " in wave " +
                      std::to_string(r.wave) + " at " + std::to_string(static_cast<int>(r.gameSeconds)) + " s;";
        }
    }
    std::printf("Map%d: cleared %d of %d seeds.%s\n", map, cleared, seeds, losses.c_str());
    RecordProperty("cleared", cleared);
}

INSTANTIATE_TEST_SUITE_P(DISABLED_Maps, AutopilotClearRate, ::testing::Range(1, 31),
                         [](const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param); });

}  // namespace
