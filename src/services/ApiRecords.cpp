/*
 * Maps each configuration record to and from an ordered JSON object. The nested records convert
 * through the overloads here, so converting an ApiInfo reaches GameInfo and, through it, Control.
 * Each from_json fills a fresh local record and assigns it last, so when a member throws, the
 * caller's record is untouched.
 */
#include "services/ApiRecords.hpp"

#include <nlohmann/json.hpp>

#include "profile/RecordReader.hpp"

using Json = nlohmann::ordered_json;

void to_json(Json& json, const Control& r) {
    // Every inner pair starts with a string, so the library builds an object and not an array. The
    // keys must match those in from_json, or a written value is lost on reading.
    json = Json{{"x1", r.x1}, {"x2", r.x2}, {"x3", r.x3}, {"x4", r.x4}, {"x5", r.x5}};
}

void from_json(const Json& json, Control& r) {
    RecordReader m(json, "control");
    // Starting from a fresh record means a missing member gets its initial value, not what `r`
    // held before: {"x2": 3} gives x2 = 3 and 0 for the others.
    Control read;
    m.Read("x1", read.x1);
    m.Read("x2", read.x2);
    m.Read("x3", read.x3);
    m.Read("x4", read.x4);
    m.Read("x5", read.x5);
    r = read;
}

void to_json(Json& json, const GameInfo& r) {
    json = Json{{"store", r.store},
                {"name", r.name},
                {"package", r.package},
                {"version", r.version},
                {"version_code", r.version_code},
                {"analytics", r.analytics},
                {"sender_id", r.sender_id},
                {"onesignal_id", r.onesignal_id},
                {"facebook_name", r.facebook_name},
                {"facebook_token", r.facebook_token},
                {"status", r.status},
                {"control", r.control}};
}

void from_json(const Json& json, GameInfo& r) {
    RecordReader m(json, "info");
    GameInfo read;
    m.Read("store", read.store);
    m.Read("name", read.name);
    m.Read("package", read.package);
    m.Read("version", read.version);
    m.Read("version_code", read.version_code);
    m.Read("analytics", read.analytics);
    m.Read("sender_id", read.sender_id);
    m.Read("onesignal_id", read.onesignal_id);
    m.Read("facebook_name", read.facebook_name);
    m.Read("facebook_token", read.facebook_token);
    m.Read("status", read.status);
    // Runs Control's from_json; an error inside it also abandons the whole GameInfo.
    m.Read("control", read.control);
    r = std::move(read);
}

void to_json(Json& json, const AdmobInfo& r) {
    json = Json{{"banner", r.banner}, {"interstitial", r.interstitial}, {"rewarded", r.rewarded}};
}

void from_json(const Json& json, AdmobInfo& r) {
    RecordReader m(json, "admob");
    AdmobInfo read;
    m.Read("banner", read.banner);
    m.Read("interstitial", read.interstitial);
    m.Read("rewarded", read.rewarded);
    // Moved because the record holds strings and the local is not used again.
    r = std::move(read);
}

// Both members are written even when empty, so the output has the same keys for every record.
void to_json(Json& json, const BackupInfo& r) { json = Json{{"startapp", r.startapp}, {"fallback", r.fallback}}; }

void from_json(const Json& json, BackupInfo& r) {
    RecordReader m(json, "backup");
    BackupInfo read;
    m.Read("startapp", read.startapp);
    m.Read("fallback", read.fallback);
    r = std::move(read);
}

void to_json(Json& json, const MetaInfo& r) {
    json = Json{{"keyword", r.keyword}, {"moregame", r.moregame}, {"rating", r.rating}};
}

void from_json(const Json& json, MetaInfo& r) {
    RecordReader m(json, "meta");
    MetaInfo read;
    m.Read("keyword", read.keyword);
    m.Read("moregame", read.moregame);
    m.Read("rating", read.rating);
    r = std::move(read);
}

void to_json(Json& json, const ApiInfo& r) {
    json = Json{{"info", r.info}, {"admob", r.admob}, {"backup", r.backup}, {"meta", r.meta}};
}

// This is the overload behind get<ApiInfo>() in ApiDocument::Parse, which turns its exceptions
// into an error text.
void from_json(const Json& json, ApiInfo& r) {
    RecordReader m(json, "configuration document");
    ApiInfo read;
    // When "info" is missing, the version stays empty, and the loader then uses the local
    // resource.
    m.Read("info", read.info);
    m.Read("admob", read.admob);
    m.Read("backup", read.backup);
    m.Read("meta", read.meta);
    r = std::move(read);
}
