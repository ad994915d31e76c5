#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test runs the game in a folder of its own: its files, and the game's output.
class HeadlessRun : public ::testing::Test {
protected:
    support::TempDir dir{"starcoop-cli"};
    std::string Path(const char* name) const { return dir.File(name); }

    // Runs the game binary with `args` on the data folder `data`; returns its exit status, output in `out`.
    int RunGame(const std::string& args, std::string& out, const std::string& data = STARCOOP_SOURCE_DIR) const {
        const std::string log = Path("game.out");
        const std::string cmd = std::string(STARCOOP_BINARY) + " --data " + data + " " + args + " > " + log + " 2>&1";
        const int status = std::system(cmd.c_str());
        out = ReadFile(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};
}  // namespace

TEST_F(HeadlessRun, TheSameSeedAndLevelGiveTheSameReportByteForByte) {
    std::string out;
    const std::string run = "--headless --autoplay --level 1 --seed 7 --max-seconds 12 --report ";
    ASSERT_EQ(RunGame(run + Path("a.json"), out), 0) << out;
    ASSERT_EQ(RunGame(run + Path("b.json"), out), 0) << out;
    const std::string a = ReadFile(Path("a.json"));
    EXPECT_EQ(a, ReadFile(Path("b.json")));
    for (const char* field :
         {"\"mode\": \"arcade\"", "\"level\": 1", "\"seed\": 7", "\"result\":", "\"score\":", "\"coins\":",
          "\"balanceBefore\":", "\"balanceAfter\":", "\"gameSeconds\":", "\"frames\": 720", "\"events\":"}) {
        EXPECT_NE(a.find(field), std::string::npos) << field << " missing from\n" << a;
    }
}

TEST_F(HeadlessRun, AReplayVerifiesAndFailsAtTheFirstChecksumThatDiffers) {
    std::string out;
    ASSERT_EQ(RunGame("--headless --autoplay --level 1 --seed 11 --max-seconds 6 --record " + Path("run.jsonl"), out),
              0)
        << out;
    ASSERT_EQ(RunGame("--replay " + Path("run.jsonl") + " --verify", out), 0) << out;
    EXPECT_NE(out.find("match the recording"), std::string::npos) << out;

    // Change the checksum at tick 120: the replay names that tick.
    std::string text = ReadFile(Path("run.jsonl"));
    // The checkpoint line is {"checksum":"<16 hex>","tick":120}.
    const auto end = text.find("\",\"tick\":120}");
    ASSERT_NE(end, std::string::npos);
    const auto at = end - 16 - 13;
    ASSERT_EQ(text.substr(at, 13), "{\"checksum\":\"");
    const auto sum = at + 13;
    text[sum] = text[sum] == '0' ? '1' : '0';
    std::ofstream(Path("bad.jsonl")) << text;
    EXPECT_EQ(RunGame("--replay " + Path("bad.jsonl") + " --verify", out), 1);
    EXPECT_NE(out.find("tick 120: the play state differs"), std::string::npos) << out;

    // A broken line is reported with its place; the game does not crash.
    std::ofstream(Path("broken.jsonl")) << text.substr(0, text.find('\n') + 1) << "{\"tick\": 5, \"input\": [\n";
    EXPECT_EQ(RunGame("--replay " + Path("broken.jsonl") + " --verify", out), 1);
    EXPECT_NE(out.find("broken.jsonl:2:"), std::string::npos) << out;
}

// A whole run of level 1 by the autopilot, kept as a regression test: any change
// to how the game plays shows up as the first tick where the state differs. When
// a change to play is meant, record it again:
//   starcoop --headless --autoplay --level 1 --seed 11 --record tests/recordings/map1_autopilot.jsonl
TEST_F(HeadlessRun, TheKeptRecordingOfLevelOneStillPlaysTheSameToItsWin) {
    std::string out;
    const std::string file = std::string(STARCOOP_SOURCE_DIR) + "/tests/recordings/map1_autopilot.jsonl";
    EXPECT_EQ(RunGame("--replay " + file + " --verify", out), 0) << out;
    EXPECT_NE(out.find("match the recording (result: win)"), std::string::npos) << out;
}

// An endless run to its end: the same report byte for byte, with its own
// figures and the spawner starts; recorded, it replays to the same end.
TEST_F(HeadlessRun, AnEndlessRunReportsItsSpawnersAndReplaysToItsEnd) {
    std::string out;
    const std::string run = "--headless --autoplay --endless --seed 9 --max-seconds 900 --report ";
    ASSERT_EQ(RunGame(run + Path("a.json"), out), 0) << out;
    ASSERT_EQ(RunGame(run + Path("b.json"), out), 0) << out;
    const std::string a = ReadFile(Path("a.json"));
    EXPECT_EQ(a, ReadFile(Path("b.json")));
    for (const char* field :
         {"\"mode\": \"endless\"", "\"level\": 0", "\"result\": \"gameover\"", "\"timeSurvived\":", "\"bestScore\":",
          "\"event\": \"spawner-start\",\n      \"kind\": 1,\n      \"playTime\": 0.0",
          "\"event\": \"spawner-start\",\n      \"kind\": 2,\n      \"playTime\": 10.0"}) {
        EXPECT_NE(a.find(field), std::string::npos) << field << " missing from\n" << a;
    }
    ASSERT_EQ(RunGame("--headless --autoplay --endless --seed 9 --max-seconds 900 --record " + Path("e.jsonl"), out), 0)
        << out;
    EXPECT_EQ(RunGame("--replay " + Path("e.jsonl") + " --verify", out), 0) << out;
    EXPECT_NE(out.find("match the recording (result: gameover)"), std::string::npos) << out;
}

// --at waits for game time, the clock of the report's event times: a level plays
// faster than real time (time scale 1.2), so five game seconds take fewer than
// the 300 ticks of five seconds at 60 ticks per second.
TEST_F(HeadlessRun, AScreenshotAtSomeSecondsWaitsForThatMuchGameTime) {
    std::string out;
    ASSERT_EQ(RunGame("--headless --level 1 --seed 3 --screenshot " + Path("shot.png") + " --at 5", out), 0) << out;
    EXPECT_TRUE(fs::exists(Path("shot.png"))) << out;
    int ticks = 0;
    double gameSeconds = 0;
    const auto at = out.find("Screenshot after ");
    ASSERT_NE(at, std::string::npos) << out;
    ASSERT_EQ(std::sscanf(out.c_str() + at, "Screenshot after %d ticks (%lf game seconds)", &ticks, &gameSeconds), 2)
        << out;
    EXPECT_GE(gameSeconds, 5.0 - 1e-3);
    EXPECT_LT(gameSeconds, 5.0 + 1.0 / 60);
    EXPECT_LT(ticks, 300) << "game time, not ticks";
}

// A level that does not load ends the run at once as an error, on stderr and
// in the report, whether the autopilot plays or the run waits for a player.
TEST_F(HeadlessRun, ALevelThatDoesNotLoadIsAnErrorNotARunThatNeverEnds) {
    // The game's content, a broken Map1 and no Map2.
    const fs::path data = dir.path() / "data";
    fs::create_directories(data / "Maps");
    fs::create_directory_symlink(fs::path(STARCOOP_SOURCE_DIR) / "content", data / "content");
    std::ofstream(data / "Maps" / "Map1") << "[0,1,0,0,x,1,1]\n";
    const struct {
        const char* args;
        const char* problem;
    } cases[] = {
        {"--autoplay --level 1", "Maps/Map1:1: entry 1: Delay \"x\" is not a decimal number"},
        {"--level 1", "Maps/Map1:1: entry 1: Delay \"x\" is not a decimal number"},
        {"--autoplay --level 2", "Maps/Map2:0: the level file is missing or cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        fs::remove(Path("r.json"));
        std::string out;
        EXPECT_EQ(RunGame(std::string("--headless --seed 1 --max-seconds 60 ") + c.args + " --report " + Path("r.json"),
                          out, data.string()),
                  1);
        EXPECT_NE(out.find(std::string(c.problem)), std::string::npos) << out;
        const nlohmann::json report = nlohmann::json::parse(ReadFile(Path("r.json")), nullptr, false);
        ASSERT_TRUE(report.is_object()) << ReadFile(Path("r.json"));
        EXPECT_EQ(report["result"], "error");
        EXPECT_NE(report.value("error", "").find(c.problem), std::string::npos) << report.dump(2);
        EXPECT_EQ(report["frames"], 0) << "the run did not start";
    }
}
