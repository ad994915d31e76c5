/*
 * Pins the JSON text of the profile records and what reading it back accepts. ToJson and FromJson
 * handle a list wrapped in an object with "Items", while RecordToJson and RecordFromJson handle
 * one record without that wrapper. Reading returns an optional: blank text is an empty list,
 * absent members take their defaults, and text of the wrong shape gives no value plus a reason if
 * the caller passed a string for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/JsonHelper.hpp"

namespace {
TEST(JsonHelper, WritesEachRecordWithItsMembersInOrderAndNoWhiteSpace) {
    EXPECT_EQ(JsonHelper::ToJson(std::vector<ShipInfo>{{"Rivet Hawk", true, 0}}),
              R"({"Items":[{"Name":"Rivet Hawk","IsBougth":true,"CoinPrice":0}]})");
    // A ShipInfo left at its defaults is named "Ship", is not owned and costs 5000. A default
    // BulletInfor has an empty name and level 0.
    EXPECT_EQ(JsonHelper::ToJson(std::vector<ShipInfo>{{}, {"Zephyr Moth", false, 60000}}),
              R"({"Items":[{"Name":"Ship","IsBougth":false,"CoinPrice":5000},)"
              R"({"Name":"Zephyr Moth","IsBougth":false,"CoinPrice":60000}]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<BulletInfor>{{"Bullet 1", 1}, {}}),
              R"({"Items":[{"BulletName":"Bullet 1","BulletLevel":1},{"BulletName":"","BulletLevel":0}]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<LevelInfor>{{true, 1200}}),
              R"({"Items":[{"IsOpen":true,"HighScore":1200}]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<LevelInfor>{}), R"({"Items":[]})");

    // Inside a snapshot the lists are plain arrays; only a list written on its own gets the
    // "Items" wrapper.
    PlayerSettingInfor snapshot{2500, {{"Rivet Hawk", true, 0}}, {{"Bullet 1", 3}}};
    EXPECT_EQ(JsonHelper::RecordToJson(snapshot),
              R"({"TotalScore":2500,"ShipInfor":[{"Name":"Rivet Hawk","IsBougth":true,"CoinPrice":0}],)"
              R"("BulletInfors":[{"BulletName":"Bullet 1","BulletLevel":3}]})");
    EXPECT_EQ(JsonHelper::RecordToJson(PlayerSettingInfor{}), R"({"TotalScore":0,"ShipInfor":[],"BulletInfors":[]})");
}

TEST(JsonHelper, ReadsBackWhatItWrites) {
    // The quotes in the second name have to be escaped on writing and restored on reading.
    std::vector<ShipInfo> ships = {{"Rivet Hawk", true, 0}, {"Copper \"Finch\"", false, 120000}};
    EXPECT_EQ(JsonHelper::FromJson<ShipInfo>(JsonHelper::ToJson(ships)), ships);
    PlayerSettingInfor snapshot{7, ships, {{"Bullet 2", 4}}};
    EXPECT_EQ(JsonHelper::RecordFromJson<PlayerSettingInfor>(JsonHelper::RecordToJson(snapshot)), snapshot);
}

TEST(JsonHelper, EmptyTextIsAnEmptyList) {
    for (const char* text : {"", "  \n\t"}) {
        auto list = JsonHelper::FromJson<ShipInfo>(text);
        // Blank text must give a value holding an empty list, because no value at all means the
        // text was unreadable.
        ASSERT_TRUE(list.has_value()) << '"' << text << '"';
        EXPECT_TRUE(list->empty());
    }
}

TEST(JsonHelper, PrettyPrintDiffersOnlyInWhiteSpace) {
    std::vector<ShipInfo> ships = {{"Rivet Hawk", true, 0}, {"Zephyr Moth", false, 60000}};
    std::string compact = JsonHelper::ToJson(ships);
    std::string pretty = JsonHelper::ToJson(ships, true);
    EXPECT_NE(pretty, compact);
    EXPECT_NE(pretty.find("\n    \"Items\""), std::string::npos);
    // ordered_json keeps the members in the order of the text. The plain json type sorts them by
    // name, which would put CoinPrice before Name and make the comparison fail.
    EXPECT_EQ(nlohmann::ordered_json::parse(pretty).dump(), compact);
    EXPECT_EQ(JsonHelper::ToJson(ships, false), compact);
}

TEST(JsonHelper, MissingNullAndUnknownMembersAreTolerated) {
    // A missing or null member keeps its default and an unknown one is skipped. 60000.0 passes as
    // an integer because it has no fraction.
    auto ships = JsonHelper::FromJson<ShipInfo>(
        R"({"Items":[{}, {"Name":"Moth","CoinPrice":60000.0}, {"Name":null,"IsBougth":true,"Extra":[1]}]})");
    ASSERT_TRUE(ships.has_value());
    EXPECT_EQ(*ships, (std::vector<ShipInfo>{{"Ship", false, 5000}, {"Moth", false, 60000}, {"Ship", true, 5000}}));

    auto snapshot = JsonHelper::RecordFromJson<PlayerSettingInfor>(R"({"TotalScore":90,"ShipInfor":null})");
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(*snapshot, (PlayerSettingInfor{90, {}, {}}));
}

TEST(JsonHelper, TextThatIsNotAListDocumentIsReportedWithItsReason) {
    struct Case {
        const char* text;
        const char* reasonPart;
    };
    // The rows go from broken syntax through a wrong outer shape to a wrong member. A null is
    // accepted for a member but not for "Items", and "items" in lower case does not count. Both
    // 1e12, which is too large, and 2.5, which has a fraction, fail as not being 32-bit integers.
    const Case cases[] = {
        {"not json at all", "parse error"},
        {R"({"Items":[{"Name":"Rivet Hawk")", "parse error"},
        {"[1,2]", "not a JSON object"},
        {"{}", "no \"Items\""},
        {R"({"items":[]})", "no \"Items\""},
        {R"({"Items":5})", "not an array"},
        {R"({"Items":null})", "not an array"},
        {R"({"Items":[1]})", "ShipInfo record is number"},
        {R"({"Items":[{"CoinPrice":"cheap"}]})", "\"CoinPrice\""},
        {R"({"Items":[{"CoinPrice":1e12}]})", "32-bit"},
        {R"({"Items":[{"CoinPrice":2.5}]})", "32-bit"},
        {R"({"Items":[{"IsBougth":1}]})", "\"IsBougth\""},
        {R"({"Items":[{"Name":7}]})", "\"Name\""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto list = JsonHelper::FromJson<ShipInfo>(c.text, &error);
        EXPECT_FALSE(list.has_value()) << c.text;
        // Only a part of the reason is compared, so the rest of the wording may change.
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.text << " -> " << error;
    }
    EXPECT_FALSE(JsonHelper::FromJson<ShipInfo>("garbage").has_value());  // no error text asked for

    std::string error;
    // An error deep inside a snapshot makes the whole read fail, and the reason still names the
    // member at fault.
    EXPECT_FALSE(JsonHelper::RecordFromJson<PlayerSettingInfor>(R"({"ShipInfor":[{"Name":false}]})", &error));
    EXPECT_NE(error.find("\"Name\""), std::string::npos) << error;
}
}  // namespace
