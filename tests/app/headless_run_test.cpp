#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// Runs the game binary with `args`; returns its exit status, output in `out`.
int RunGame(const std::string& args, std::string& out) {
    const fs::path log = fs::temp_directory_path() / "starcoop-cli-test.out";
    const std::string cmd =
        std::string(STARCOOP_BINARY) + " --data " + STARCOOP_SOURCE_DIR + " " + args + " > " + log.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class HeadlessRun : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("starcoop-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }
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
