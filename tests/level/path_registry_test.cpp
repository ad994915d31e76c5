/*
 * Loads path lists from JSON text and checks the named paths, their curve samples and the exact
 * problem messages. Load returns its problems as a list instead of stopping at the first, keeps
 * the paths that are valid, and puts the given source name in front of each message. The tests use
 * registries of their own, so no paths carry over between them. The last one runs the game's real
 * path file through the same loader and checks where its paths begin and end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level/PathRegistry.hpp"
#include "platform/tween/CatmullRom.hpp"

namespace {
bool Near(Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-4f; }
}  // namespace

TEST(PathRegistry, LoadsPathsInOrderWithTheirSamples) {
    PathRegistry r;
    // Points may have two or three numbers, and a "note" member is accepted without a problem.
    const auto problems = r.Load(R"({"paths": [
        {"name": "B", "points": [[0, 0], [1, 0], [1, 1]], "note": "a hook"},
        {"name": "A", "points": [[-4, 6, 0.5], [0, 2, 0.5]]}
    ]})",
                                 "paths.json");
    // The message is evaluated only when the check fails, and then problems has a first element to
    // print.
    EXPECT_TRUE(problems.empty()) << problems[0];
    ASSERT_EQ(r.paths().size(), 2u);
    EXPECT_EQ(r.paths()[0].name, "B");
    EXPECT_EQ(r.paths()[1].name, "A");
    const NamedPath* a = r.Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->controlPoints, (std::vector<Vector3>{{-4, 6, 0.5f}, {0, 2, 0.5f}}));
    EXPECT_EQ(a->startPoint(), Vector3(-4, 6, 0.5f));
    EXPECT_EQ(r.Find("a"), nullptr);  // names are exact
    // Ten samples per segment, through every control point.
    const NamedPath* b = r.Find("B");
    // Two segments of ten samples plus the starting point make 21.
    ASSERT_EQ(b->sampledPoints.size(), 21u);
    EXPECT_TRUE(Near(b->sampledPoints[10], {1, 0, 0}));
    EXPECT_TRUE(Near(b->sampledPoints[20], {1, 1, 0}));
}

TEST(PathRegistry, CatmullRomPassesThroughItsPointsSmoothly) {
    const std::vector<Vector3> pts{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    const auto s = CatmullRom::Sample(pts, 4);
    // Three segments of 4 samples plus the first point: 13, with control point i at index 4 * i.
    ASSERT_EQ(s.size(), 13u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(s[static_cast<std::size_t>(i * 4)], pts[static_cast<std::size_t>(i)]));
    // Halfway along the symmetric middle segment the curve crosses its midpoint.
    EXPECT_TRUE(Near(s[6], {1.5f, 0.5f, 0}));
    // A single point has no segment and comes back as the only sample.
    EXPECT_EQ(CatmullRom::Sample(std::vector<Vector3>{{1, 2, 0}}, 10).size(), 1u);
}

TEST(PathRegistry, ReportsEachBadPathByNameAndKeepsTheRest) {
    PathRegistry r;
    // Each entry but the first and last breaks a rule. The last shows that loading goes on after
    // bad ones.
    const auto problems = r.Load(R"({"paths": [
        {"name": "Good", "points": [[0, 0], [1, 1]]},
        {"name": "Good", "points": [[0, 0], [1, 1]]},
        {"name": "Short", "points": [[0, 0]]},
        {"name": "BadPoint", "points": [[0, 0], [1, "x"]]},
        {"name": " Spaced", "points": [[0, 0], [1, 1]]},
        {"name": "Typo", "pionts": [[0, 0], [1, 1]]},
        {"points": [[0, 0], [1, 1]]},
        {"name": "AlsoGood", "points": [[0, 0], [2, 2], [3, 3]]}
    ], "extra": 1})",
                                 "content/paths.json");
    ASSERT_EQ(r.paths().size(), 2u);
    EXPECT_NE(r.Find("AlsoGood"), nullptr);
    // Problems with the document come before those of its paths, even though "extra" stands last
    // in the text. Paths are counted from 1, by their place in the file rather than among those
    // kept. One path can give two problems, as path 6 does, and a path without a name is reported
    // by number alone.
    const std::vector<std::string> expected = {
        "content/paths.json: unknown member \"extra\"",
        "content/paths.json: path 2 \"Good\": the name is already used by path 1",
        "content/paths.json: path 3 \"Short\": needs at least two points",
        "content/paths.json: path 4 \"BadPoint\": point 2 must be [x, y] or [x, y, z] of finite numbers",
        "content/paths.json: path 5 \" Spaced\": the name has white space at an end; level files could never name it",
        "content/paths.json: path 6 \"Typo\": unknown member \"pionts\"",
        "content/paths.json: path 6 \"Typo\": needs a \"points\" array",
        "content/paths.json: path 7: needs a \"name\" that is not empty",
    };
    EXPECT_EQ(problems, expected);
}

TEST(PathRegistry, ReportsADocumentThatIsNotAPathList) {
    PathRegistry r;
    // Added first to show that a failed load still empties the registry.
    r.Add("Old", {{0, 0, 0}, {1, 0, 0}});
    auto problems = r.Load("{\"paths\": [", "p.json");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("p.json: not valid JSON", 0), 0u);
    EXPECT_TRUE(r.paths().empty());
    // Valid JSON, but with an array where the object should be.
    problems = r.Load("[1, 2]", "p.json");
    EXPECT_EQ(problems, (std::vector<std::string>{"p.json: expected an object with a \"paths\" array"}));
}

TEST(PathRegistry, TheGamesPathsLoadCleanly) {
    // Read from the source tree, so the result does not depend on the working directory.
    std::ifstream in(std::string(STARCOOP_SOURCE_DIR) + "/content/paths.json");
    ASSERT_TRUE(in);
    std::stringstream ss;
    ss << in.rdbuf();
    PathRegistry r;
    const auto problems = r.Load(ss.str(), "content/paths.json");
    EXPECT_TRUE(problems.empty()) << problems[0];
    EXPECT_GE(r.paths().size(), 20u);
    for (const NamedPath& p : r.paths()) {
        // Enemies enter from outside the field (7.2 x 12.8 about the origin) and end inside it.
        const Vector3 s = p.startPoint();
        // Half the field is 3.6 wide and 6.4 high. Starting below the bottom edge does not count
        // as outside.
        EXPECT_TRUE(s.x < -3.6f || s.x > 3.6f || s.y > 6.4f) << p.name;
        const Vector3 e = p.sampledPoints.back();
        // The end must lie in the upper half, above y = 0.
        EXPECT_TRUE(e.x > -3.6f && e.x < 3.6f && e.y > 0 && e.y < 6.4f) << p.name;
    }
}
