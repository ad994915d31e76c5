#include <gtest/gtest.h>

#include "AutopilotFixture.hpp"
#include "level/DVLoadMap.hpp"

namespace {

class AutopilotScenario : public AutopilotFixture {};

TEST_F(AutopilotScenario, ClearsLevelOneHeadless) {
    Build(11);
    const AutopilotRun::Result r = run->Play(1, 600);
    EXPECT_EQ(r.end, StateGame::Win) << "ended in state " << static_cast<int>(r.end) << " at wave " << r.wave
                                     << " after " << r.gameSeconds << " s";
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.wave, DVLoadMap::countWave);
    for (const std::string& e : logErrors) ADD_FAILURE() << "logged: " << e;
}

}  // namespace
