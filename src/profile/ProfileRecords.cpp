/*
 * Converts the profile's records to and from JSON through free functions that the library finds by
 * argument-dependent lookup, which is how the lists inside a snapshot convert their elements too.
 * Readers fill a fresh local record and assign it at the end, so a throw leaves the target
 * untouched.
 */
#include "profile/ProfileRecords.hpp"

#include <nlohmann/json.hpp>

#include "profile/RecordReader.hpp"

using Json = nlohmann::ordered_json;

void to_json(Json& json, const ShipInfo& r) {
    json = Json{{"Name", r.Name}, {"IsBougth", r.IsBougth}, {"CoinPrice", r.CoinPrice}};
}

void from_json(const Json& json, ShipInfo& r) {
    RecordReader reader(json, "ShipInfo");
    // Starting from a new record gives missing members their declared defaults instead of what `r`
    // held: {"Name": "A"} reads as A, not owned, price 5000.
    ShipInfo read;
    reader.Read("Name", read.Name);
    reader.Read("IsBougth", read.IsBougth);
    reader.Read("CoinPrice", read.CoinPrice);
    r = std::move(read);
}

void to_json(Json& json, const BulletInfor& r) {
    json = Json{{"BulletName", r.BulletName}, {"BulletLevel", r.BulletLevel}};
}

void from_json(const Json& json, BulletInfor& r) {
    RecordReader reader(json, "BulletInfor");
    BulletInfor read;
    reader.Read("BulletName", read.BulletName);
    reader.Read("BulletLevel", read.BulletLevel);
    r = std::move(read);
}

void to_json(Json& json, const LevelInfor& r) { json = Json{{"IsOpen", r.IsOpen}, {"HighScore", r.HighScore}}; }

void from_json(const Json& json, LevelInfor& r) {
    RecordReader reader(json, "LevelInfor");
    LevelInfor read;
    reader.Read("IsOpen", read.IsOpen);
    reader.Read("HighScore", read.HighScore);
    r = read;
}

void to_json(Json& json, const PlayerSettingInfor& r) {
    json = Json{{"TotalScore", r.TotalScore}, {"ShipInfor", r.ShipInfor}, {"BulletInfors", r.BulletInfors}};
}

void from_json(const Json& json, PlayerSettingInfor& r) {
    RecordReader reader(json, "PlayerSettingInfor");
    PlayerSettingInfor read;
    reader.Read("TotalScore", read.TotalScore);
    // Elements go through ShipInfo's from_json, so one bad ship fails the whole snapshot.
    reader.Read("ShipInfor", read.ShipInfor);
    reader.Read("BulletInfors", read.BulletInfors);
    r = std::move(read);
}
