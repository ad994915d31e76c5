#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/WaveStorage.hpp"

namespace {
InfoMap Wave(const std::string& text, std::vector<std::size_t> rowLengths, std::vector<std::string> names) {
    InfoMap w;
    w.TextWave = text;
    w.namePath = std::move(names);
    w.Count = 0;
    for (std::size_t r = 0; r < rowLengths.size(); ++r) {
        std::vector<InfoEnemy>& row = w.Grid.emplace_back();
        for (std::size_t i = 0; i < rowLengths[r]; ++i) {
            InfoEnemy e;
            e.Type = static_cast<std::int32_t>(r);
            e.dx = static_cast<std::int32_t>(i);
            e.Delay = 0.25f * static_cast<float>(i);
            row.push_back(e);
            ++w.Count;
        }
    }
    w.Bonus = {1, 2, static_cast<std::int32_t>(rowLengths.size())};
    return w;
}

void ExpectSameWave(const InfoMap& a, const InfoMap& b) {
    EXPECT_EQ(a.TextWave, b.TextWave);
    EXPECT_EQ(a.namePath, b.namePath);
    EXPECT_EQ(a.Bonus, b.Bonus);
    EXPECT_EQ(a.Count, b.Count);
    ASSERT_EQ(a.Grid.size(), b.Grid.size());
    for (std::size_t r = 0; r < a.Grid.size(); ++r) {
        ASSERT_EQ(a.Grid[r].size(), b.Grid[r].size()) << "row " << r;
        for (std::size_t i = 0; i < a.Grid[r].size(); ++i) {
            EXPECT_EQ(a.Grid[r][i].Type, b.Grid[r][i].Type);
            EXPECT_EQ(a.Grid[r][i].dx, b.Grid[r][i].dx);
            EXPECT_EQ(a.Grid[r][i].Delay, b.Grid[r][i].Delay);
        }
    }
}
}  // namespace

// Waves that grow, shrink and grow again in rows, row length, names and text:
// each copy equals its wave, leaves the wave as it was, and lives in the room
// made at load (the grid's storage stays put, every row has room for the longest).
TEST(WaveStorage, CopiesEqualTheirWaveInTheRoomMadeAtLoad) {
    std::vector<InfoMap> waves = {
        Wave("Wave one", {2, 3}, {"", ""}),
        Wave("A much longer banner for the second wave", {9, 1, 4, 7}, {"FigureEightMirror", "SnakeTopMirror"}),
        Wave("", {1}, {"Hook"}),
        Wave("Four", {5, 5, 5, 5, 5, 2}, {"SpiralLeft", "SpiralRight", "Third"}),
        Wave("Empty", {}, {"", ""}),
    };
    InfoMap into;
    WaveStorage storage;
    storage.Reserve(waves, into);
    const auto* grid = into.Grid.data();
    for (const std::size_t i : {0u, 1u, 2u, 3u, 4u, 1u, 3u, 0u}) {
        const InfoMap before = waves[i];
        storage.Copy(waves[i], into);
        SCOPED_TRACE("wave " + std::to_string(i));
        ExpectSameWave(into, waves[i]);
        ExpectSameWave(waves[i], before);
        EXPECT_EQ(into.Grid.data(), grid);
        for (const std::vector<InfoEnemy>& row : into.Grid) EXPECT_GE(row.capacity(), 9u);
    }
}

// A wave larger than the reserve was made for is still copied whole.
TEST(WaveStorage, AWaveBeyondTheReserveIsCopiedWhole) {
    std::vector<InfoMap> small = {Wave("s", {1}, {"", ""})};
    InfoMap big = Wave("big", {3, 8, 2}, {"Long path name here", ""});
    InfoMap into;
    WaveStorage storage;
    storage.Reserve(small, into);
    storage.Copy(big, into);
    ExpectSameWave(into, big);
    storage.Copy(small[0], into);
    ExpectSameWave(into, small[0]);
}
