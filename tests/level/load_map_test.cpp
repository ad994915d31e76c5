/*
 * Writes small level files into a temporary data directory and checks what LoadFullMap makes of
 * them: the waves, the boss id, the error list and the log. The loader keeps some results in
 * statics and looks path names up in a shared registry, so the fixture resets both before each
 * test and puts the previous data directory back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level/DVLoadMap.hpp"
#include "level/PathRegistry.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

namespace {
class LoadFullMapTest : public ::testing::Test {
protected:
    support::TempDir data{"starcoop-maps"};
    std::filesystem::path dir = data.path();
    std::string previousDir;
    support::LogCapture log{support::LogCapture::Keep::Errors};
    // Bound to log's member, so it must stay declared after log.
    std::vector<std::string>& logged = log.lines;
    DVLoadMap map;  // its parsing needs no scene

    void SetUp() override {
        previousDir = Resources::dataDirectory();
        std::filesystem::create_directories(dir / "Maps");
        Resources::SetDataDirectory(dir.string());
        DVLoadMap::idBoss = -1;
        PathRegistry::Instance().Clear();
    }
    void TearDown() override {
        Resources::SetDataDirectory(previousDir);
        PathRegistry::Instance().Clear();
    }
    void WriteLevel(int n, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // LoadFullMap reads it.
        std::ofstream(dir / "Maps" / ("Map" + std::to_string(n)), std::ios::binary) << text;
    }
};
}  // namespace

TEST_F(LoadFullMapTest, ReadsTheLevelOfTheGivenNumber) {
    EXPECT_EQ(DVLoadMap::LevelResourcePath(7), "Maps/Map7");
    // A wave may hold only a boss: the two separators make three waves, and the last has no enemy
    // entry.
    WriteLevel(3, "[0,1,0,0,0,1,1]\n;\n[1,2,3,0,0,1,1]\n;\nboss=4\n");
    ASSERT_TRUE(map.LoadFullMap(3));
    EXPECT_EQ(map.listInfoMap.size(), 3u);
    EXPECT_EQ(DVLoadMap::countWave, 3);
    EXPECT_EQ(DVLoadMap::idBoss, 4);
    EXPECT_TRUE(map.loadErrors.empty());
    EXPECT_TRUE(logged.empty());
}

TEST_F(LoadFullMapTest, ABrokenLevelLeavesNoWavesAndSaysWhereItIsBroken) {
    WriteLevel(2, "[0,1,0,0,0,1,1]\n;\ntile=nothing here\n;\n[0,1,0,0,zero,1,1]\n");
    map.listInfoMap.resize(5);  // what an earlier level left
    DVLoadMap::idBoss = 1;
    EXPECT_FALSE(map.LoadFullMap(2));
    EXPECT_TRUE(map.listInfoMap.empty());
    EXPECT_EQ(DVLoadMap::countWave, 0);
    EXPECT_EQ(DVLoadMap::idBoss, -1);
    ASSERT_EQ(map.loadErrors.size(), 2u);
    EXPECT_EQ(map.loadErrors[0].rfind("Maps/Map2:3: wave 2 has no enemies", 0), 0u) << map.loadErrors[0];
    EXPECT_EQ(map.loadErrors[1].rfind("Maps/Map2:5: entry 1: Delay", 0), 0u) << map.loadErrors[1];
    EXPECT_EQ(logged, map.loadErrors);
}

TEST_F(LoadFullMapTest, AMissingLevelIsReported) {
    EXPECT_FALSE(map.LoadFullMap(9));
    ASSERT_EQ(map.loadErrors.size(), 1u);
    // With no file to point into, the line number is 0.
    EXPECT_EQ(map.loadErrors[0].rfind("Maps/Map9:0:", 0), 0u);
}

TEST_F(LoadFullMapTest, PathNamesAreCheckedOnceTheRegistryHasPaths) {
    WriteLevel(1, "path=Nowhere\n[0,1,0,0,0,1,1]\n");
    EXPECT_TRUE(map.LoadFullMap(1));  // no registry loaded yet: taken on trust
    ASSERT_TRUE(PathRegistry::Instance().Add("Somewhere", {{0, 0, 0}, {1, 1, 0}}));
    EXPECT_FALSE(map.LoadFullMap(1));
    ASSERT_EQ(map.loadErrors.size(), 1u);
    EXPECT_NE(map.loadErrors[0].find("\"Nowhere\" is not a named path"), std::string::npos);
}
