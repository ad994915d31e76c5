#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "level/DVLoadMap.hpp"
#include "level/LevelFile.hpp"

namespace {
// The three-wave example of the format: a grid wave, a path wave and the boss wave.
constexpr const char* kExample =
    "distance=0.9\n"
    "time=1.5\n"
    "type=1\n"
    "start=-6,2\n"
    "bonus=1,2,0,1\n"
    "[0,2,0,0,0,1,1][0,2,1,0,0.2,1,1][0,2,2,0,0.4,1,1]\n"
    "[1,3,0,1,0.6,1,0][1,3,2,1,0.8,1,0]\n"
    ";\n"
    "path=PathA,PathB\n"
    "speed=6\n"
    "[2,4,1,0,0,1,1][2,4,2,0,0.5,1,0]\n"
    ";\n"
    "boss=2\n";

std::vector<int> Lines(const std::vector<LevelProblem>& problems) {
    std::vector<int> out;
    for (const auto& p : problems) out.push_back(p.line);
    return out;
}

// One wave made of `body` plus a valid row, so only the line under test matters.
InfoMap OneWave(const std::string& body) {
    LevelFile f = LevelFile::Parse(body + "\n[0,1,0,0,0,1,1]\n");
    EXPECT_TRUE(f.ok()) << body << ": " << (f.errors.empty() ? "" : f.errors[0].message);
    EXPECT_EQ(f.waves.size(), 1u) << body;
    return f.waves.empty() ? InfoMap{} : f.waves[0];
}
}  // namespace

TEST(LevelFile, ReadsTheExampleLevel) {
    LevelFile f = LevelFile::Parse(kExample);
    f.CheckRules();
    ASSERT_TRUE(f.ok()) << f.errors[0].message;
    ASSERT_EQ(f.waves.size(), 3u);
    EXPECT_EQ(f.idBoss, 2);
    EXPECT_TRUE(f.IsBossWave(2));

    const InfoMap& w1 = f.waves[0];
    EXPECT_FLOAT_EQ(w1.Distance, 0.9f);
    EXPECT_FLOAT_EQ(w1.Time, 1.5f);
    EXPECT_EQ(w1.TypeSort, 1);
    EXPECT_EQ(w1.posStart, Vector2(-6, 2));
    EXPECT_TRUE(w1.IsBonus);
    EXPECT_EQ(w1.Bonus, (std::vector<std::int32_t>{1, 2, 0, 1}));
    ASSERT_EQ(w1.Grid.size(), 2u);
    ASSERT_EQ(w1.Grid[0].size(), 3u);
    const InfoEnemy e = w1.Grid[0][1];
    EXPECT_EQ(e.Type, 0);
    EXPECT_EQ(e.Health, 2);
    EXPECT_EQ(e.dx, 1);
    EXPECT_EQ(e.dy, 0);
    EXPECT_FLOAT_EQ(e.Delay, 0.2f);
    EXPECT_FLOAT_EQ(e.Speed, 1);
    EXPECT_EQ(e.Arrow, 1);
    EXPECT_EQ(w1.Grid[1][0].Arrow, -1);
    EXPECT_EQ(w1.Count, 5);
    EXPECT_EQ(w1.Width, 2);
    EXPECT_FLOAT_EQ(w1.Speed, 10);  // absent keys keep their defaults
    EXPECT_EQ(w1.idThienThach, -1);

    const InfoMap& w2 = f.waves[1];
    EXPECT_EQ(w2.namePath, (std::vector<std::string>{"PathA", "PathB"}));
    EXPECT_FLOAT_EQ(w2.Speed, 6);
    EXPECT_FALSE(w2.IsBonus);
    EXPECT_EQ(w2.Bonus, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(w2.Distance, 0.8f);

    EXPECT_TRUE(f.waves[2].Grid.empty());
    EXPECT_EQ(f.sources[0].line, 1);
    EXPECT_EQ(f.sources[1].line, 9);
    EXPECT_EQ(f.sources[2].line, 13);
}

TEST(LevelFile, SplittingIntoWaves) {
    struct Case {
        const char* text;
        std::size_t waves;
    };
    const Case cases[] = {
        {"[0,1,0,0,0,1,1]", 1},  // no ';' at all: one wave
        {"abc", 0},              // under 4 characters after trimming
        {"  \n abc \n ;", 0},
        {"[0,1,0,0,0,1,1];\n", 1},  // the line break after the last ';' is no wave
        {";;;[0,1,0,0,0,1,1];;x;", 1},
        {"boss=1;[0,1,0,0,0,1,1]", 2},
        {"# wave\n;\n# wave\n;", 2},  // pieces of 4+ characters are waves even without entries
        {"\xEF\xBB\xBFtime=2\n[0,1,0,0,0,1,1]", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelFile::Parse(c.text).waves.size(), c.waves) << c.text;
    // A byte-order mark does not hide the first key.
    EXPECT_FLOAT_EQ(LevelFile::Parse("\xEF\xBB\xBFtime=2\n[0,1,0,0,0,1,1]").waves[0].Time, 2);
}

TEST(LevelFile, KeyValues) {
    EXPECT_TRUE(OneWave("loop=false").Loop);  // whatever follows the key
    EXPECT_FALSE(OneWave("rotation=True").rotation);
    EXPECT_TRUE(OneWave("rotation=true").rotation);
    EXPECT_EQ(OneWave("path=A").namePath, (std::vector<std::string>{"A", ""}));
    EXPECT_EQ(OneWave("path=A,B,C").namePath, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(OneWave("path= A , B ").namePath, (std::vector<std::string>{"A ", " B"}));  // parts not trimmed
    EXPECT_EQ(OneWave("bonus=1,1,2\nbonus=0,3,4").Bonus, (std::vector<std::int32_t>{0, 3, 4}));
    EXPECT_EQ(OneWave("tile=Wave tile=Two").TextWave, "Wave Two");  // every occurrence of the key goes
    EXPECT_EQ(OneWave("thienthach=2").idThienThach, 2);
    EXPECT_EQ(OneWave("start=1.5,-2,9").posStart, Vector2(1.5f, -2));
    EXPECT_FLOAT_EQ(OneWave("speed= 7.25 ").Speed, 7.25f);
    const InfoMap safe = OneWave("safe=[-2,1.5][2,1.5]\nunsafe=[0,3]");
    EXPECT_EQ(safe.posSafe, (std::vector<Vector3>{{-2, 1.5f, 0}, {2, 1.5f, 0}}));
    EXPECT_EQ(safe.posUnSafe, (std::vector<Vector3>{{0, 3, 0}}));
    // Not keys: indented, other case, unknown. Ignored, with a warning for the author.
    LevelFile f = LevelFile::Parse("[0,1,0,0,0,1,1]\n speed=3\nSpeed=4\nhello\n  # indented comment");
    EXPECT_FLOAT_EQ(f.waves[0].Speed, 10);
    EXPECT_TRUE(f.ok());
    EXPECT_EQ(Lines(f.warnings), (std::vector<int>{2, 3, 4, 5}));
    // The wave's text is trimmed as a whole, so its first line may be indented.
    EXPECT_FLOAT_EQ(LevelFile::Parse("\n   speed=3\n[0,1,0,0,0,1,1]").waves[0].Speed, 3);
}

TEST(LevelFile, EntryRows) {
    LevelFile f = LevelFile::Parse(
        "   [0,1,0,0,0,1,1][0,1,0,1,0,1,0]\n"  // indented row
        "[0,1,0,2,0,1,2][0,1,0,3,0,1,-1][0,1,0,4,0.5,2.5,1,99,junk]\n"
        "[ 3 , 4 , 0 , 5 , 1.5 , 2 , 1 ]\n");
    ASSERT_TRUE(f.ok()) << f.errors[0].message;
    const InfoMap& w = f.waves[0];
    ASSERT_EQ(w.Grid.size(), 3u);
    EXPECT_EQ(w.Count, 6);  // every entry of every row
    EXPECT_EQ(w.Width, 1);  // all dx 0: still 1
    std::vector<int> arrows;
    for (const auto& row : w.Grid)
        for (const auto& e : row) arrows.push_back(e.Arrow);
    EXPECT_EQ(arrows, (std::vector<int>{1, -1, -1, -1, 1, 1}));
    EXPECT_FLOAT_EQ(w.Grid[1][2].Speed, 2.5f);  // parts past the seventh are ignored
    EXPECT_EQ(w.Grid[2][0].Type, 3);
    EXPECT_EQ(f.sources[0].rowLines, (std::vector<int>{1, 2, 3}));
}

TEST(LevelFile, GridConversions) {
    DVLoadMap::width = 1;
    DVLoadMap::distance = 0.8f;
    // A single column sits half a cell left of the holder.
    EXPECT_FLOAT_EQ(DVLoadMap::GridToVector(0, 0, -1).x, -0.4f);
    DVLoadMap::width = 6;
    EXPECT_EQ(DVLoadMap::GridToVector(1, 2, 0.5f), Vector3(-1.0f, -1.0f, 0));
    EXPECT_EQ(DVLoadMap::GridToVector(6, 1, -1), Vector3(0.8f * 3, -0.8f, 0));
    EXPECT_EQ(DVLoadMap::GridToVector2(1, 2, -1), Vector3(-2.0f, 1.6f, 0));
    DVLoadMap::width = 7;
    DVLoadMap::distance = 0.8f;
}

TEST(LevelFile, ReportsEveryFaultWithItsLine) {
    struct Case {
        const char* text;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"distance=abc\n[0,1,0,0,0,1,1]", {1}},
        {"time=\nspeed=1,5\n[0,1,0,0,0,1,1]", {1, 2}},
        {"type=1.5\nthienthach=x\nboss=two\n[0,1,0,0,0,1,1]", {1, 2, 3}},
        {"start=3\n[0,1,0,0,0,1,1]", {1}},
        {"start=a,1\n[0,1,0,0,0,1,1]", {1}},
        {"bonus=1,,2\n[0,1,0,0,0,1,1]", {1}},
        {"safe=\nunsafe=[1]\n[0,1,0,0,0,1,1]", {1, 2}},
        {"[0,1,0,0,0,1]", {1}},                     // six numbers
        {"[0,1,0,0,0,1,1][", {1}},                  // a dangling bracket is an empty entry
        {"[0,1.5,0,0,x,1,1]", {1, 1}},              // two bad numbers, both reported
        {"[0,1,0,0,0,1,1] # three chickens", {1}},  // text after the row lands in the last number
        {"[0,1,0,0,inf,1,1]\n[0,99999999999,0,0,0,1,1]", {1, 2}},
        {"[0,1,0,0,0,1,1];\r\n\r\n[x,1,0,0,0,1,1]\r[0,1,0,0,0,1,1]\r\ntime=q", {3, 5}},
        {"[0,1,0,0,0,1,1]\n# a; comment with a semicolon\ndistance=z", {3}},
    };
    for (const Case& c : cases) {
        const LevelFile f = LevelFile::Parse(c.text);
        EXPECT_EQ(Lines(f.errors), c.lines) << c.text;
    }
}

TEST(LevelFile, RulesOfAPlayableLevel) {
    struct Case {
        const char* text;
        std::vector<int> lines;
        const char* fragment;  // expected in the first message
    };
    const Case cases[] = {
        {"tile=Empty\n;\n[0,1,0,0,0,1,1]", {1}, "no enemies"},
        {"[0,1,0,0,0,1,1]\n;\nboss=1", {}, ""},                                 // the boss wave needs no entries
        {"[0,1,0,0,0,1,1]\n;\nboss=1\n[13,1,0,0,0,1,1]", {4}, "chicken kind"},  // its entries are still read
        {"boss=1\n;\ntile=empty\n;\n[0,1,0,0,0,1,1]", {1, 3}, "wave 1 has no enemies"},  // boss= anywhere: last wave
        {"tile=x\n;\nboss=-1\n;\n[0,1,0,0,0,1,1]", {1, 3, 3}, "no enemies"},             // boss=-1 means no boss
        {"bonus=1\n[0,1,0,0,0,1,1]", {1}, "at least two values"},
        {"bonus=1,2\n[0,1,0,0,0,1,1]", {1}, "no bullet kind"},
        {"bonus=0,0\n[0,1,0,0,0,1,1]", {}, ""},  // no carriers, no kinds needed
        {"bonus=1,1,7\n[0,1,0,0,0,1,1]", {1}, "bullet kind 7"},
        {"boss=5\n[0,1,0,0,0,1,1]", {1}, "boss number 5"},
        {"\n[13,1,0,0,0,1,1][-1,1,0,0,0,1,1]", {2, 2}, "chicken kind 13"},
        {"thienthach=1\n[13,1,0,0,0,1,1][-1,1,0,0,0,1,1]", {2}, "meteorite kind -1"},
        {"", {1}, "no wave"},
    };
    for (const Case& c : cases) {
        LevelFile f = LevelFile::Parse(c.text);
        f.CheckRules();
        EXPECT_EQ(Lines(f.errors), c.lines) << c.text;
        if (!f.errors.empty()) {
            EXPECT_NE(f.errors[0].message.find(c.fragment), std::string::npos) << f.errors[0].message;
        }
    }
}

TEST(LevelFile, PathNamesAreCheckedAsTheGameChoosesThem) {
    LevelFile f = LevelFile::Parse(
        "path= Known ,Missing\n"
        "[0,1,0,0,0,1,0][0,1,1,0,0,1,0]\n"  // Arrow -1: first name, trimmed
        "[0,1,2,0,0,1,1][0,1,3,0,0,1,1]\n"  // Arrow 1: second name, reported once
        ";\n"
        "path=Known,\n"  // empty second name: the first is used
        "[0,1,0,0,0,1,1]\n");
    f.CheckRules([](std::string_view name) { return name == "Known"; });
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_EQ(f.errors[0].line, 1);
    EXPECT_NE(f.errors[0].message.find("\"Missing\""), std::string::npos);
}

TEST(LevelFile, FormatsProblemsAsFileLineMessage) {
    EXPECT_EQ(LevelFile::Format("Maps/Map3", {{12, "bad"}}), (std::vector<std::string>{"Maps/Map3:12: bad"}));
}

// Garbage and damaged levels never crash or hang the reader, and every
// problem points at a line of the text.
TEST(LevelFile, SurvivesGarbage) {
    std::mt19937 rng(1234);
    const std::string alphabet = "[],;=#.-+0123456789 \t\r\nabpdstlrxyeio";
    const std::string level = kExample;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        if (round % 2 == 0) {
            const std::size_t n = rng() % 200;
            for (std::size_t i = 0; i < n; ++i) text.push_back(alphabet[rng() % alphabet.size()]);
            if (round % 10 == 0) text.push_back(static_cast<char>(rng() % 256));
        } else {
            text = level;
            for (int k = 0; k < 4; ++k) {
                const std::size_t at = rng() % text.size();
                switch (rng() % 3) {
                    case 0:
                        text.erase(at, 1 + rng() % 4);
                        break;
                    case 1:
                        text.insert(at, 1, alphabet[rng() % alphabet.size()]);
                        break;
                    default:
                        text[at] = alphabet[rng() % alphabet.size()];
                        break;
                }
                if (text.empty()) text = "x";
            }
        }
        LevelFile f = LevelFile::Parse(text);
        f.CheckRules([](std::string_view) { return false; });
        int lines = 1;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (text[i] == '\n' || text[i] == '\r') ++lines;
        }
        for (const auto& p : f.errors) {
            ASSERT_GE(p.line, 1) << text;
            ASSERT_LE(p.line, lines) << text;
        }
        ASSERT_EQ(f.waves.size(), f.sources.size());
    }
}
