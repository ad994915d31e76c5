#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Reads the members of one record stored as a JSON object, for the from_json of
// the stored and fetched records (the profile's list documents, the backup
// snapshot, the configuration document). Reading is strict about types and
// tolerant about presence: a member that is missing or null keeps the value the
// caller put there, unknown members are ignored, and an object that is not one,
// or a member of the wrong JSON type, throws std::invalid_argument naming the
// record and the member. Integers must fit 32 bits; a whole number written as a
// float (5000.0, as another writer may write it) is read as that integer.
class RecordReader {
public:
    using Json = nlohmann::ordered_json;

    // `record` names the record in messages ("ShipInfo", "info"); throws when `json` is not an object.
    RecordReader(const Json& json, const char* record);

    void Read(const char* member, std::string& out) const;
    void Read(const char* member, bool& out) const;
    void Read(const char* member, int& out) const;

    // A list of records.
    template <class T>
    void Read(const char* member, std::vector<T>& out) const {
        if (const Json* value = Find(member)) {
            if (!value->is_array()) Fail(member, *value, "an array");
            out = value->get<std::vector<T>>();
        }
    }

    // A nested record, read by its own from_json.
    template <class Record>
    void Read(const char* member, Record& out) const {
        if (const Json* value = Find(member)) out = value->get<Record>();
    }

private:
    // The member, or nullptr when it is missing or null.
    const Json* Find(const char* member) const;
    [[noreturn]] void Fail(const char* member, const Json& value, const char* expected) const;

    const Json& json_;
    const char* record_;
};
