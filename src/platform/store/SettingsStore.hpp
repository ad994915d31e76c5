#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The persistent key-value store of the profile: int, float and text values by
// key, on SQLite (one table, WAL journal with synchronous=NORMAL). Every set is
// committed before it returns, so a value is safe once its setter has returned,
// even if the process is killed right after.
//
// The process uses one store, SettingsStore::Instance(). Until OpenFile is called
// it is an in-memory store (tests start that way). A file that cannot be opened,
// is not a database or fails SQLite's quick check is moved aside to
// "<name>.corrupt-<UTC timestamp>" (with its -wal and -shm files), one error line
// naming the file and the reason goes to the log, and a fresh store is created in
// its place: the game always starts and nothing stored is deleted.
//
// Reading a key as another type than it was stored as: an int read with GetFloat
// is converted (exact for every int a profile holds); every other mismatch (float
// read as int, text read as a number, a number read as text) yields the default,
// with one warning per key in the log. Setting a key with another type replaces
// its value and its type.
//
// Main thread only: the store is not synchronised.
class SettingsStore {
public:
    // File name of the store inside a profile folder.
    static constexpr const char* kFileName = "settings.sqlite";

    static SettingsStore& Instance();
    // "<profileDir>/settings.sqlite", the file the game opens.
    static std::string FilePathIn(const std::string& profileDir);

    // Opens (or creates, with its folder) the store at `path`, replacing the store in use.
    // Returns false if only an in-memory store could be had (the folder or file cannot be
    // created, or the file is in use by another process); the reason is logged.
    bool OpenFile(const std::string& path);
    // Replaces the store in use by a fresh, empty in-memory store.
    void OpenInMemory();
    // The file in use, or empty for an in-memory store.
    const std::string& path() const { return path_; }
    bool isInMemory() const { return path_.empty(); }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    // A NaN is refused with a warning (SQLite cannot hold one); the key keeps its value.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // One stored value, for copying a whole profile (recorded runs keep the
    // profile they started from). Damaged rows are left out.
    struct Entry {
        enum class Type { Int, Float, Text };
        std::string key;
        Type type = Type::Int;
        long long number = 0;  // an int
        double real = 0;       // a float
        std::string text;
    };
    // Every readable value, ordered by key.
    std::vector<Entry> Entries() const;
    // Sets every entry (other keys stay as they are).
    void SetEntries(const std::vector<Entry>& entries);

    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

private:
    struct Statements;
    enum class OpenOutcome { Ok, Unusable, InUse };

    OpenOutcome Open(const std::string& name, std::string& reason);
    void Close();
    // Looks `key` up; on a row the select statement stays on it until the caller resets it.
    bool Find(std::string_view key) const;
    void WarnMismatch(std::string_view key, int storedKind, int askedKind) const;
    // The upsert statement with key and kind bound; the caller binds the value and calls FinishWrite.
    sqlite3_stmt* BeginWrite(std::string_view key, int kind);
    void FinishWrite(std::string_view key);

    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::string path_;
    mutable std::unordered_set<std::string> warnedKeys_;
};
