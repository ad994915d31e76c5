#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// The plain records of the profile's list documents. Each is written as a JSON
// object with its fields as members in declaration order (integers as numbers,
// flags as true/false, texts as strings). Reading is tolerant: a member that is
// missing or null keeps the record's initial value and unknown members are
// ignored; a member of the wrong JSON type, or an integer outside 32 bits, makes
// the read fail (from_json throws a std::exception naming the member), so a
// damaged document is never half-read and then written back.

// A ship of the shop; the ship list is stored under "ShipInfo".
struct ShipInfo {
    std::string Name = "Ship";
    bool IsBougth = false;  // owned
    int CoinPrice = 5000;

    bool operator==(const ShipInfo&) const = default;
};

// A bullet kind and its upgrade level; the bullet list is stored under "BulletInfor", index = kind.
struct BulletInfor {
    std::string BulletName;
    int BulletLevel = 0;  // upgrade level; the default list starts each kind at 1

    bool operator==(const BulletInfor&) const = default;
};

// An Arcade level of the level list "LevelInfor".
struct LevelInfor {
    bool IsOpen = false;  // unlocked
    int HighScore = 0;    // best score of that level

    bool operator==(const LevelInfor&) const = default;
};

// The profile backup snapshot.
struct PlayerSettingInfor {
    int TotalScore = 0;  // coin balance
    std::vector<ShipInfo> ShipInfor;
    std::vector<BulletInfor> BulletInfors;

    bool operator==(const PlayerSettingInfor&) const = default;
};

void to_json(nlohmann::ordered_json& json, const ShipInfo& record);
void from_json(const nlohmann::ordered_json& json, ShipInfo& record);
void to_json(nlohmann::ordered_json& json, const BulletInfor& record);
void from_json(const nlohmann::ordered_json& json, BulletInfor& record);
void to_json(nlohmann::ordered_json& json, const LevelInfor& record);
void from_json(const nlohmann::ordered_json& json, LevelInfor& record);
void to_json(nlohmann::ordered_json& json, const PlayerSettingInfor& record);
void from_json(const nlohmann::ordered_json& json, PlayerSettingInfor& record);
