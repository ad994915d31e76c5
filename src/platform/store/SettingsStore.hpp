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
// it is an in-memory store (tests start that way). Only a file that SQLite reports
// as damaged or as not a database, that fails SQLite's quick check, or that holds
// another program's "settings" table is moved aside to
// "<name>.corrupt-<UTC timestamp>" (with its -wal and -shm files), one error line
// naming the file and the reason goes to the log, and a fresh store is created in
// its place: the game always starts and nothing stored is deleted.
//
// A healthy file that cannot be written (a full disk, a read-only file or folder,
// another copy of the game holding the profile's lock) is never moved aside: it is
// opened read-only (or, if even that fails, the store is kept in memory), and
// saveProblem() says "progress cannot be saved: <why>". Writes that fail, then or
// later in play, keep their value in memory (reads see it) and are retried with the
// next write; nothing on disk is touched while the file is read-only.
//
// One process at a time writes a profile: the store holds an exclusive lock on
// "<name>.lock" while the file is open; a second copy of the game opens the profile
// read-only.
//
// Reading a key as another type than it was stored as reads what can be read: a
// float or a numeric text read as an int is cut to a whole number and clamped to
// the int range, an int or a numeric text read as a float is converted. A value
// that cannot be read as asked (a blob, a NULL, a non-numeric text read as a
// number, a number read as text), or only in part (clamped or cut), is first
// copied to "<key>.unreadable" (or "-2", "-3" ... when that holds another value),
// so that a default written later loses nothing; one warning per key goes to the log.
// Setting a key with another type replaces its value and its type.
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
    // True while the file in use is open read-only.
    bool isReadOnly() const { return readOnly_; }
    // "progress cannot be saved: <why>" while values cannot reach the file, else empty.
    const std::string& saveProblem() const { return saveProblem_; }
    // Values that are waiting in memory for a write to succeed.
    std::size_t pendingCount() const { return pending_.size(); }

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
    // Damaged: SQLite says the file is not a sound store of ours; Unwritable: anything else.
    enum class OpenOutcome { Ok, Damaged, Unwritable };
    // A value waiting in memory; `erased` for a delete that could not be written.
    struct Pending {
        Entry entry;
        bool erased = false;
    };

    OpenOutcome Open(const std::string& name, bool readOnly, std::string& reason);
    void Close();
    // Looks `key` up; on a row the select statement stays on it until the caller resets it.
    bool Find(std::string_view key) const;
    const Pending* FindPending(std::string_view key) const;
    // Copies the row of `key` to "<key>.unreadable..." and warns once per key.
    void KeepAside(std::string_view key, std::string_view what) const;
    // Writes `entry` to the file; false (nothing changed) if the write failed.
    bool WriteEntry(const Entry& entry);
    bool WriteErase(std::string_view key);
    // Writes what waits in memory, oldest first, until a write fails.
    void FlushPending();
    void Put(Entry entry);
    void SetSaveProblem(const std::string& why);

    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::string path_;
    bool readOnly_ = false;
    int lockFd_ = -1;
    std::string saveProblem_;
    std::vector<Pending> pending_;
    mutable std::unordered_set<std::string> warnedKeys_;
};
