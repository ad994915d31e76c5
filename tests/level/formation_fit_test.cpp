// Every formation of the campaign fits the play field at rest: with each chicken
// in its slot (the director's place plus the grid cell of its entry, at the
// wave's cell size) and the formation swayed to either side, no comb reaches
// under the heads-up bar, no body leaves the field's sides, and no two bodies
// of one wave cover each other. Sizes come from the chicken templates and the
// skeleton, so a bigger kind or a finer grid that breaks a level shows here.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "level/DVLoadMap.hpp"
#include "level/InfoMap.hpp"
#include "level/LevelFile.hpp"

namespace {

constexpr int kLevels = 30;
// The play field (camera half sizes 3.6 × 6.4) and the director's place in it.
constexpr float kFieldHalfWidth = 3.6f;
constexpr float kFieldTop = 6.4f;
constexpr float kHudBar = 112.0f / 1280.0f * 12.8f;  // the top bar's share of the field's height
constexpr float kDirectorY = 4.2f;
constexpr float kSway = 0.2f;  // DVLoadMap::disMove

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sizes of one chicken at scale 1, in world units: the body's radius and how
// far the comb of the head stands above the body centre.
struct ChickenSize {
    float bodyRadius = 0;
    float combTop = 0;
};

ChickenSize SkeletonSize() {
    const auto skeleton =
        nlohmann::json::parse(ReadText(std::string(STARCOOP_SOURCE_DIR) + "/content/skeletons/chicken.json"));
    const float ppu = skeleton["pixelsPerUnit"].get<float>();
    ChickenSize size;
    for (const auto& part : skeleton["parts"]) {
        const std::string name = part["name"];
        if (name == "body") size.bodyRadius = part["pivot"][0].get<float>() / ppu;
        if (name == "head") size.combTop = part["position"][1].get<float>() + part["pivot"][1].get<float>() / ppu;
    }
    return size;
}

// DefaultScale of each chicken template, in template order (= level kind).
std::vector<float> KindScales() {
    const auto doc =
        nlohmann::json::parse(ReadText(std::string(STARCOOP_SOURCE_DIR) + "/content/templates/chickens.json"));
    std::vector<float> scales;
    for (const auto& t : doc["templates"]) {
        float scale = 1;
        for (const auto& c : t["components"])
            if (c.contains("DefaultScale")) scale = c["DefaultScale"][0].get<float>();
        scales.push_back(scale);
    }
    return scales;
}

bool RestsInFormation(const InfoMap& wave, bool bossWave) {
    const bool pathWave = !wave.namePath.empty() && !wave.namePath[0].empty();
    return !bossWave && wave.idThienThach == -1 && !pathWave;
}

}  // namespace

class FormationFit : public ::testing::TestWithParam<int> {};

TEST_P(FormationFit, EveryFormationRestsInsideTheFieldWithoutBodiesOverlapping) {
    const int level = GetParam();
    const ChickenSize size = SkeletonSize();
    const std::vector<float> scales = KindScales();
    ASSERT_GT(size.bodyRadius, 0.2f);
    ASSERT_GT(size.combTop, size.bodyRadius);
    ASSERT_EQ(scales.size(), static_cast<std::size_t>(LevelKind::Count));

    const LevelFile file =
        LevelFile::Parse(ReadText(std::string(STARCOOP_SOURCE_DIR) + "/Maps/Map" + std::to_string(level)));
    ASSERT_TRUE(file.ok());
    const float savedDistance = DVLoadMap::distance;
    const std::int32_t savedWidth = DVLoadMap::width;
    for (std::size_t w = 0; w < file.waves.size(); ++w) {
        const InfoMap& wave = file.waves[w];
        if (!RestsInFormation(wave, file.IsBossWave(w))) continue;
        DVLoadMap::distance = wave.Distance;
        DVLoadMap::width = wave.Width;
        struct Slot {
            Vector3 at;
            float scale;
            const InfoEnemy* e;
        };
        std::vector<Slot> slots;
        for (const auto& row : wave.Grid)
            for (const InfoEnemy& e : row) {
                const Vector3 cell =
                    DVLoadMap::GridToVector(static_cast<float>(e.dx), static_cast<float>(e.dy), wave.Distance);
                slots.push_back({cell + Vector3(0, kDirectorY, 0), scales.at(static_cast<std::size_t>(e.Type)), &e});
            }
        const std::string where = "Map" + std::to_string(level) + " wave " + std::to_string(w + 1);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const Slot& a = slots[i];
            const float body = size.bodyRadius * a.scale;
            EXPECT_LE(a.at.y + size.combTop * a.scale, kFieldTop - kHudBar)
                << where << ": the chicken in cell " << a.e->dx << "," << a.e->dy << " reaches under the top bar";
            EXPECT_LE(std::abs(a.at.x) + kSway + body, kFieldHalfWidth)
                << where << ": the chicken in cell " << a.e->dx << "," << a.e->dy << " sways out of the field";
            for (std::size_t j = i + 1; j < slots.size(); ++j) {
                const Slot& b = slots[j];
                const float apart = std::hypot(a.at.x - b.at.x, a.at.y - b.at.y);
                EXPECT_GE(apart + 1e-4f, body + size.bodyRadius * b.scale)
                    << where << ": cells " << a.e->dx << "," << a.e->dy << " and " << b.e->dx << "," << b.e->dy
                    << " overlap";
            }
        }
    }
    DVLoadMap::distance = savedDistance;
    DVLoadMap::width = savedWidth;
}

INSTANTIATE_TEST_SUITE_P(Maps, FormationFit, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param); });
