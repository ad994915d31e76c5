/*
 * Tests the level checker by its exit status and its two outputs: each passing file gives one JSON
 * line on the first stream, and problems go to the second as path, line number and text. Most
 * tests call RunCheckLevel with string streams; one goes through the program's own entry point.
 * Levels are written to a scratch folder or read from a fixture, while named paths come from the
 * source tree. Messages are compared in full, so a change of wording in the checker needs the same
 * change here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CheckLevel.hpp"
#include "app/GameMain.hpp"
#include "platform/io/Resources.hpp"
#include "support/TempDir.hpp"

namespace {
// A final newline adds no empty entry and an empty string gives an empty list, so the size is the
// number of lines printed.
std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class CheckLevelTest : public ::testing::Test {
protected:
    support::TempDir scratch{"starcoop-check"};
    // Initialised from scratch, which must therefore stay declared above it.
    std::filesystem::path dir = scratch.path();
    std::string previousDir;
    std::ostringstream out, err;

    void SetUp() override {
        // The data directory is shared by the whole process, so it is saved here and put back in
        // TearDown for the tests that follow.
        previousDir = Resources::dataDirectory();
        Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);  // the game's named paths
    }
    void TearDown() override { Resources::SetDataDirectory(previousDir); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the checker opens the file. Binary mode keeps the line ends as written.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};
}  // namespace

TEST_F(CheckLevelTest, PrintsAGoodFileAsOneJsonLine) {
    const std::string f = Write("good", "tile=Hi\npath=DescendLeft\nspeed=5\nsafe=[1,2.5]\n[0,2,1,0,0.2,1,1]\n");
    EXPECT_EQ(RunCheckLevel({f}, out, err), 0);
    EXPECT_EQ(err.str(), "");
    // The entry's seven numbers appear in order as Type, Health, dx, dy, Delay, Speed and Arrow,
    // and safe=[1,2.5] becomes a point with z 0. Keys the file leaves out, such as Distance and
    // Bonus, are printed too, so a changed default also fails this test.
    EXPECT_EQ(out.str(),
              R"({"idBoss":-1,"countWave":1,"waves":[{"Width":1,"idThienThach":-1,"TextWave":"Hi",)"
              R"("posSafe":[{"x":1.0,"y":2.5,"z":0.0}],"posUnSafe":[],"TypeSort":0,"Distance":0.8,"Bonus":[0,1,2,3],)"
              R"("Time":1.0,"Speed":5.0,"namePath":["DescendLeft",""],"posStart":{"x":0.0,"y":0.0},)"
              R"("rotation":false,"Count":1,"Loop":false,"IsBonus":false,)"
              R"("Grid":[[{"Type":0,"Health":2,"dx":1,"dy":0,"Delay":0.2,"Speed":1.0,"Arrow":1}]]}]})"
              "\n");
}

TEST_F(CheckLevelTest, ReportsEveryProblemOfEveryFileWithItsLine) {
    const std::string bad = Write("bad",
                                  "bonus=1,2\n"
                                  "[0,1,0,0,0,1,1][13,1,1,0,0,1,1]\n"
                                  ";\n"
                                  "Speed=3\n"
                                  "path=NoSuchPath\n"
                                  "[0,1,0,0,x,1,1]\n"
                                  ";\n"
                                  "tile=empty\n"
                                  ";\n"
                                  "boss=7\n");
    const std::string good = Write("good", "[0,1,0,0,0,1,1]\n");
    const std::string missing = (dir / "missing").string();
    // The good file comes last, to show that earlier failures neither stop it from being checked
    // nor let its success change the status from 1.
    EXPECT_EQ(RunCheckLevel({bad, missing, good}, out, err), 1);
    EXPECT_EQ(SplitLines(out.str()).size(), 1u);  // only the good file
    // Problems follow the order of the arguments, then of the lines, with the warning in its place
    // among the errors.
    const std::vector<std::string> expected = {
        bad + ":1: bonus= allows up to 2 carriers but names no bullet kind after the two counts",
        bad + ":2: entry 2: chicken kind 13 is outside 0-12",
        bad + ":4: warning: line ignored: \"Speed=3\" (keys are written in lower case: \"speed=\")",
        bad + ":5: path \"NoSuchPath\" is not a named path",
        bad + ":6: entry 1: Delay \"x\" is not a decimal number",
        bad + ":8: wave 3 has no enemies: a wave without entries never ends",
        bad + ":10: boss number 7 is outside 0-4",
        missing + ":0: the file cannot be read",
    };
    EXPECT_EQ(SplitLines(err.str()), expected);
}

TEST_F(CheckLevelTest, TheCommandLineRunsTheChecker) {
    // Six values where an entry has seven, so the line cannot pass.
    const std::string f = Write("broken", "[0,1,0,0,0,1]\n");
    std::string data = STARCOOP_SOURCE_DIR;
    std::vector<std::string> args = {"starcoop", "--data", data, "--check-level", f};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must stay unchanged and alive until
    // StarcoopMain returns.
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    const int status = StarcoopMain(static_cast<int>(argv.size()), argv.data());
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    // Only the start of the message is matched: the file, line and entry. The exact wording is
    // left to the tests above.
    EXPECT_NE(printed.find(f + ":1: entry 1"), std::string::npos) << printed;
}

// The fixture writes fields the game ignores: the level passes, and each
// field is named at its line, the space chickens' health against the template's.
TEST_F(CheckLevelTest, WarnsAboutFieldsPlayIgnoresAndStillPasses) {
    // The line numbers expected below are those of this fixture; adding or removing a line there
    // shifts all that follow it.
    const std::string f = STARCOOP_SOURCE_DIR "/tests/app/fixtures/IgnoredFields";
    EXPECT_EQ(RunCheckLevel({f}, out, err), 0);
    EXPECT_EQ(SplitLines(out.str()).size(), 1u);
    const std::string w = f + ":";
    const std::vector<std::string> expected = {
        w + "5: warning: start= does nothing for grid shape 3: its chickens fly in from the side of their row",
        w + "6: warning: speed= does nothing in a grid wave: the entries' Speed and time= set how long chickens fly",
        w + "7: warning: loop= does nothing in a grid wave: it scatters chickens on named paths",
        w + "8: warning: rotation= does nothing in play",
        w + "9: warning: entries 1, 4: a space chicken flies with its template's health 12; the health written "
            "(10, 8) is not used",
        w + "11: warning: tile= is not used: the wave gives it again on line 12",
        w + "14: warning: type= does nothing in a path wave: the chickens fly their named path",
        w + "15: warning: time= does nothing in a path wave: the chickens fly their named path",
        w + "20: warning: path= does nothing in a meteorite wave",
        w + "21: warning: start= does nothing in a meteorite wave",
        w + "24: warning: boss=2 is not used: the last boss= of the file (line 28) names the boss",
        w + "26: warning: bonus= does nothing in the boss wave: the boss comes alone",
        w + "27: warning: the entries of the boss wave are not played: the boss comes alone",
    };
    EXPECT_EQ(SplitLines(err.str()), expected);
}
