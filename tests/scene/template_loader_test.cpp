/*
 * Feeds small JSON texts to the template loader and checks the objects and the error messages that
 * come out. The fixture registers one sample component type, which fills itself through a field
 * reader, and each test loads into the fixture's scene. A good text must yield an inactive yet
 * awoken object with its fields, child and scale. A bad one must add its problems to the caller's
 * error list, named by file and template.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.hpp"
#include "scene/TemplateLoader.hpp"

namespace {
class Loot : public Cloneable<Loot> {
public:
    int score = 0;
    std::string kind = "egg";
    bool awoken = false;
    void Awake() override { awoken = true; }
};

class TemplateLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader finds the type by this string, so it must match "type" in the JSON texts
        // below.
        ComponentRegistry::Register<Loot>("Loot", [](Loot& l, const FieldReader& f) {
            f.Read("score", l.score);
            f.Read("kind", l.kind);
        });
    }
    Scene scene;
    ContentErrors errors;
};
}  // namespace

TEST_F(TemplateLoaderTest, BuildsBornTemplatesWithFieldsChildrenAndTransform) {
    const auto built = TemplateLoader::LoadText(scene, R"({"templates":[
        {"name":"Chicken1","tag":"Enemy","layer":8,"active":false,"scale":[2,2],
         "components":[{"type":"Loot","score":100}],
         "children":[{"name":"wing","position":[0.5,0,0]}]}]})",
                                                "chickens.json", nullptr, errors);
    ASSERT_TRUE(errors.empty()) << errors.messages.front();
    ASSERT_EQ(built.size(), 1u);
    GameObject& t = *built[0];
    EXPECT_EQ(t.tag, "Enemy");
    EXPECT_EQ(t.layer, 8);
    EXPECT_FALSE(t.activeSelf());
    EXPECT_FLOAT_EQ(t.transform().localScale.x, 2);
    Loot* loot = t.GetComponent<Loot>();
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->score, 100);
    EXPECT_EQ(loot->kind, "egg") << "absent fields keep their defaults";
    EXPECT_TRUE(loot->awoken) << "templates are born like authored scene objects";
    ASSERT_NE(t.transform().Find("wing"), nullptr);
}

TEST_F(TemplateLoaderTest, ReportsEveryProblemWithFileAndPlace) {
    TemplateLoader::LoadText(scene, R"({"templates":[
        {"name":"A","components":[{"type":"Nope"},{"type":"Loot","score":"many"}]},
        {"name":"B","position":[1]}]})",
                             "bad.json", nullptr, errors);
    // Three problems from two templates: loading goes on past the first error, both inside A and
    // on to B.
    ASSERT_EQ(errors.messages.size(), 3u);
    EXPECT_EQ(errors.messages[0], "bad.json: A: unknown component type \"Nope\"");
    EXPECT_EQ(errors.messages[1], "bad.json: A: Loot: field \"score\" has the wrong type (string)");
    EXPECT_EQ(errors.messages[2], "bad.json: B: \"position\" must be an array of 2 or 3 numbers");

    // A fresh list keeps the three messages above out of the count.
    ContentErrors broken;
    EXPECT_TRUE(TemplateLoader::LoadText(scene, "{\"templates\": [", "cut.json", nullptr, broken).empty());
    ASSERT_EQ(broken.messages.size(), 1u);
    EXPECT_NE(broken.messages[0].find("cut.json: not valid JSON"), std::string::npos);
}
