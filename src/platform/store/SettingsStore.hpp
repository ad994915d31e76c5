#pragma once

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

// The persistent key-value store of the profile: int, float and text values by
// key, on SQLite (one table, WAL journal). Every set is committed before it
// returns, so a value is safe once its setter has returned.
//
// The process uses one store, SettingsStore::Instance(). Until OpenFile is called
// it is an in-memory store (tests start that way). A file that cannot be opened
// or is not a valid store is moved aside with a log line naming it, and a fresh
// store is used: the game always starts.
class SettingsStore {
public:
    static SettingsStore& Instance();
    // File name of the store inside a profile folder.
    static constexpr const char* kFileName = "settings.sqlite";

    // Opens (or creates) the store at `path`; returns false if only an in-memory store could be had.
    bool OpenFile(const std::string& path);
    // A fresh, empty in-memory store.
    void OpenInMemory();
    // The file in use, or empty for an in-memory store.
    const std::string& path() const { return path_; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

private:
    struct Statements;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::string path_;
};
