#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

// The records of the configuration document. Each is a JSON object whose members
// are the fields below, in this order; every value is a string except the
// integers of Control. They are read as every stored record is (RecordReader):
// a missing or null member keeps its initial value (an empty string, 0), unknown
// members are ignored, and a member of another JSON type (or an integer outside
// 32 bits) makes from_json throw a std::exception that names the record and the
// member, so a damaged document is refused as a whole.

// Switches of the game; read by no rule yet.
struct Control {
    int x1 = 0;
    int x2 = 0;
    int x3 = 0;
    int x4 = 0;
    int x5 = 0;

    bool operator==(const Control&) const = default;
};

// The application's identity and its switches.
struct GameInfo {
    std::string store;
    std::string name;
    std::string package;
    std::string version;  // empty: the document is not usable
    std::string version_code;
    std::string analytics;
    std::string sender_id;
    std::string onesignal_id;
    std::string facebook_name;
    std::string facebook_token;
    std::string status;  // "1" switches the banner of the second ad network off
    Control control;

    bool operator==(const GameInfo&) const = default;
};

// Ad unit ids of the main ad network.
struct AdmobInfo {
    std::string banner;
    std::string interstitial;
    std::string rewarded;

    bool operator==(const AdmobInfo&) const = default;
};

// Ids of the two backup ad networks.
struct BackupInfo {
    std::string startapp;
    std::string fallback;

    bool operator==(const BackupInfo&) const = default;
};

// Store metadata.
struct MetaInfo {
    std::string keyword;
    std::string moregame;
    std::string rating;

    bool operator==(const MetaInfo&) const = default;
};

// The configuration document.
struct ApiInfo {
    GameInfo info;
    AdmobInfo admob;
    BackupInfo backup;
    MetaInfo meta;

    bool operator==(const ApiInfo&) const = default;
};

void to_json(nlohmann::ordered_json& json, const Control& record);
void from_json(const nlohmann::ordered_json& json, Control& record);
void to_json(nlohmann::ordered_json& json, const GameInfo& record);
void from_json(const nlohmann::ordered_json& json, GameInfo& record);
void to_json(nlohmann::ordered_json& json, const AdmobInfo& record);
void from_json(const nlohmann::ordered_json& json, AdmobInfo& record);
void to_json(nlohmann::ordered_json& json, const BackupInfo& record);
void from_json(const nlohmann::ordered_json& json, BackupInfo& record);
void to_json(nlohmann::ordered_json& json, const MetaInfo& record);
void from_json(const nlohmann::ordered_json& json, MetaInfo& record);
void to_json(nlohmann::ordered_json& json, const ApiInfo& record);
void from_json(const nlohmann::ordered_json& json, ApiInfo& record);
