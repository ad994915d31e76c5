// Files written by a hostile or unlucky hand: each is refused with FILE:LINE and
// what is wrong, and nothing aborts, allocates without bound or runs for ever.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CheckLevel.hpp"
#include "level/LevelFile.hpp"
#include "platform/input/RunRecording.hpp"
#include "platform/io/Resources.hpp"
#include "support/TempDir.hpp"

namespace {
// Gives each test its own scratch folder. The data directory belongs to the whole process, so
// SetUp saves the old value and TearDown puts it back for later tests.
class HostileInputTest : public ::testing::Test {
protected:
    support::TempDir scratch{"starcoop-hostile"};
    std::filesystem::path dir = scratch.path();
    std::string previousDir;
    std::ostringstream out, err;

    void SetUp() override {
        previousDir = Resources::dataDirectory();
        Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);
    }
    void TearDown() override { Resources::SetDataDirectory(previousDir); }
    // The temporary stream is destroyed at the end of its statement, so the text is written out
    // before the path is returned. Binary mode keeps the bytes as given, which the length checks
    // rely on.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

// A row the checker accepts, as the Latin-1 test shows with exit code 0. After a bad first line it
// leaves that line as the only thing to refuse.
const std::string kRow = "[0,2,1,0,0.2,1,1]\n";

TEST_F(HostileInputTest, LevelFilesBeyondTheLimitsAreRefusedAtTheirLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;  // in the error output
    };
    const std::vector<Case> cases = {
        {"huge carrier count", "bonus=0,1000000000,1\n" + kRow,
         "huge carrier count:1: bonus= carrier count 1000000000 is outside 0-100"},
        {"overflowing carriers", "bonus=0,2147483647,1\n" + kRow,
         "overflowing carriers:1: bonus= carrier count 2147483647"},
        {"negative carriers", "bonus=-5,1,1\n" + kRow, "negative carriers:1: bonus= carrier count -5"},
        {"long bonus list",
         "bonus=0,1" +
             std::string(200, ',').replace(0, 200,
                                           [] {
                                               // Builds ",1" 100 times, 200 characters that take
                                               // the place of all 200 commas. With the leading
                                               // "0,1" the list has 102 values.
                                               std::string s;
                                               for (int i = 0; i < 100; ++i) s += ",1";
                                               return s;
                                           }()) +
             "\n" + kRow,
         "long bonus list:1: bonus= has 102 values"},
        {"long line", "tile=" + std::string(5000, 'x') + "\n" + kRow, "long line:1: the line has 5005 characters"},
        {"big file", std::string(LevelFile::kMaxFileBytes + 10, '#'), "big file:0: the file has 262145 bytes"},
        {"crowded wave",
         [] {
             // Eleven lines of 100 entries make the 1100 of wave 1. An entry is 17 characters, so
             // each line has 1700; on a single line they would make 18700, and 5005 is already
             // refused for length above.
             std::string s;
             for (int i = 0; i < 11; ++i) {
                 for (int k = 0; k < 100; ++k) s += "[0,2,1,0,0.2,1,1]";
                 s += "\n";
             }
             return s;
         }(),
         "crowded wave:1: wave 1 has 1100 entries; a wave may have at most 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream gathers the output of each call, so without this a message from an earlier
        // case could satisfy the search.
        err.str("");
        EXPECT_EQ(RunCheckLevel({Write(c.name, c.text)}, out, err), 1);
        EXPECT_NE(err.str().find(c.expected), std::string::npos) << err.str();
    }
}

TEST_F(HostileInputTest, TheCheckerRefusesFoldersAndEndlessFilesAndPrintsAnyText) {
    EXPECT_EQ(RunCheckLevel({dir.string()}, out, err), 1);
    EXPECT_NE(err.str().find(dir.string() + ":0: this is a folder, not a level file"), std::string::npos) << err.str();
    err.str("");
    // This device never ends, so the test finishes only if reading stops at a bound. The count is
    // the one expected of the big file above: it tells where reading stopped.
    EXPECT_EQ(RunCheckLevel({"/dev/zero"}, out, err), 1);
    EXPECT_NE(err.str().find("/dev/zero:0: the file has 262145 bytes"), std::string::npos) << err.str();

    // A Latin-1 banner is played as it is; the checker prints it with a replacement character.
    err.str("");
    // The literal is split before the e because a hexadecimal escape takes in every hex digit that
    // follows: \xdfe would be one value, too large for a char.
    EXPECT_EQ(RunCheckLevel({Write("latin1",
                                   "tile=Gr\xfc\xdf"
                                   "e\n" +
                                       kRow)},
                            out, err),
              0)
        << err.str();
    // EF BF BD is U+FFFD in UTF-8, here once for each of the two bytes that are not valid UTF-8.
    EXPECT_NE(out.str().find("\"TextWave\":\"Gr\xef\xbf\xbd\xef\xbf\xbd"
                             "e\""),
              std::string::npos)
        << out.str();
}

TEST_F(HostileInputTest, RecordingsWithHostileNumbersAreRefusedAtTheirLine) {
    const std::string header = R"({"starcoop-recording":2,"seed":5,"start":{"level":1,"profile":[]}})"
                               "\n";
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // Some numbers are valid JSON but fit no integer field: 1e20 is above 18446744073709551615,
    // the largest unsigned 64-bit value. Others fit an integer and are still out of range, such as
    // tick 1000000000. The long line is valid JSON padded with 70000 spaces, so only its length
    // can refuse it.
    const std::vector<Case> cases = {
        {"float version", R"({"starcoop-recording":1e300,"seed":5})", ":1: not a recording of this game"},
        {"older format", R"({"starcoop-recording":1,"seed":5})",
         ":1: a recording of format 1; this game reads format 2"},
        {"float seed", R"({"starcoop-recording":2,"seed":1e20})", ":1: the seed is 1e+20"},
        {"negative seed", R"({"starcoop-recording":2,"seed":-1})", ":1: the seed is -1"},
        {"huge tick", header + R"({"tick":18446744073709551615,"checksum":"0000000000000000"})",
         ":2: the tick is 18446744073709551615"},
        {"far tick", header + R"({"tick":1000000000,"checksum":"0000000000000000"})", ":2: the tick is 1000000000"},
        {"float tick", header + R"({"tick":1e20,"checksum":"0000000000000000"})", ":2: the tick is 1e+20"},
        {"ticks going back",
         header + R"({"tick":60,"checksum":"0000000000000000"})"
                  "\n"
                  R"({"tick":59,"input":{}})",
         ":3: tick 59 comes after tick 60"},
        {"bad checksum", header + R"({"tick":60,"checksum":"zz"})",
         R"(:2: the checksum "zz" is not 16 hexadecimal digits)"},
        {"float key", header + R"({"tick":1,"input":{"keys":[1e20]}})", ":2: a key is 1e+20"},
        {"float finger", header + R"({"tick":1,"input":{"fingers":[[1e20,1,1]]}})", ":2: a finger id is 1e+20"},
        {"far finger", header + R"({"tick":1,"input":{"fingers":[[0,1e300,1]]}})", ":2: a finger x is 1e+300"},
        {"huge screen", header + R"({"tick":1,"input":{"screen":[1e20,5]}})", ":2: the screen width is 1e+20"},
        {"zero screen", header + R"({"tick":1,"input":{"screen":[0,5]}})", ":2: the screen width is 0"},
        {"buttons", header + R"({"tick":1,"input":{"held":99999999999}})", ":2: held is 99999999999"},
        {"long line", header + R"({"tick":1,"input":{"keys":[)" + std::string(70000, ' ') + "]}}", ":2: the line has"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(RecordedRun::Parse(c.text, "run.jsonl", error), nullptr);
        EXPECT_EQ(error.rfind("run.jsonl:", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // The accepted counterpart: the same header with a checksum of 16 digits parses, so the
    // refusals above are not the header's doing. The digits are read as hexadecimal.
    std::string error;
    auto run = RecordedRun::Parse(header + R"({"tick":60,"checksum":"00000000000000ff"})", "run.jsonl", error);
    ASSERT_NE(run, nullptr) << error;
    EXPECT_EQ(run->ChecksumAt(60), 0xffu);
}
}  // namespace
