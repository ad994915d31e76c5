#include "platform/store/SettingsStore.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/io/Debug.hpp"

namespace fs = std::filesystem;

namespace {
// The kind column: which of the three value types a row holds.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2, kDamaged = -1 };

const char* KindName(int kind) {
    switch (kind) {
        case kInt:
            return "int";
        case kFloat:
            return "float";
        case kText:
            return "text";
        default:
            return "damaged value";
    }
}

// The storage class SQLite reports for each kind; a row whose value does not have
// it was not written by this store.
int ExpectedColumnType(int kind) {
    switch (kind) {
        case kInt:
            return SQLITE_INTEGER;
        case kFloat:
            return SQLITE_FLOAT;
        case kText:
            return SQLITE_TEXT;
        default:
            return -1;
    }
}

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kSelect = "SELECT kind, value FROM settings WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM settings ORDER BY key";

bool IsInUse(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The quick check lists every damaged page on a line of its own; the log gets the first few on one line.
std::string OneLine(const std::string& report) {
    constexpr int kShown = 3;
    std::string line;
    std::size_t start = 0;
    for (int shown = 0; start < report.size(); ++shown) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        if (shown == kShown) return line + "; ...";
        if (!line.empty()) line += "; ";
        line.append(report, start, end - start);
        start = end + 1;
    }
    return line;
}

// Resets a statement when the scope ends, so every lookup leaves it ready for the next.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// Binds a text; an empty view may carry no pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

void BindKey(sqlite3_stmt* stmt, std::string_view key) { BindText(stmt, 1, key); }

// A name next to `path` for a store moved aside that no earlier move has taken.
fs::path AsideName(const fs::path& path) {
    std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::gmtime(std::time(nullptr)));
    fs::path base = path;
    base += ".corrupt-" + stamp;
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec) || fs::exists(fs::path(candidate) += "-wal", ec); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

// Moves the store file and its -wal/-shm files aside. A stale -wal left behind would be
// replayed into the fresh store, so failing to move it fails the whole move.
bool MoveAside(const fs::path& path, fs::path& aside, std::string& error) {
    aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = path;
        from += suffix;
        if (!fs::exists(from, ec)) continue;
        fs::path to = aside;
        to += suffix;
        fs::rename(from, to, ec);
        if (ec) {
            error = fmt::format("the store went to {} but {} stayed: {}", aside.string(), from.string(), ec.message());
            return false;
        }
    }
    return true;
}
}  // namespace

struct SettingsStore::Statements {
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Statements() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
    }
};

SettingsStore& SettingsStore::Instance() {
    static SettingsStore store;
    return store;
}

std::string SettingsStore::FilePathIn(const std::string& profileDir) {
    return (fs::path(profileDir) / kFileName).string();
}

SettingsStore::SettingsStore() { OpenInMemory(); }

SettingsStore::~SettingsStore() { Close(); }

void SettingsStore::Close() {
    statements_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
    warnedKeys_.clear();
}

void SettingsStore::OpenInMemory() {
    Close();
    std::string reason;
    if (Open(":memory:", reason) != OpenOutcome::Ok) {
        // Only running out of memory gets here; the store then answers every read with its default.
        Debug::LogError("Settings store: could not create an in-memory store ({})", reason);
    }
}

SettingsStore::OpenOutcome SettingsStore::Open(const std::string& name, std::string& reason) {
    auto fail = [&](OpenOutcome outcome, std::string why) {
        reason = std::move(why);
        statements_.reset();
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
        return outcome;
    };
    auto failRc = [&](int rc) {
        return fail(IsInUse(rc) ? OpenOutcome::InUse : OpenOutcome::Unusable,
                    db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    };
    // Runs a one-row pragma and hands back its text.
    auto pragma = [&](const char* sql, std::string& result) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        return rc;
    };

    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failRc(rc);
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game may hold a write lock for a moment.
    sqlite3_busy_timeout(db_, 2000);
    // Until the file has passed the checks, closing must not checkpoint into it or delete its
    // write-ahead log: a rejected store is moved aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // SQLite reads the file only now: a file that is not a database fails here.
    std::string check;
    rc = pragma("PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return failRc(rc);
    if (check != "ok") return fail(OpenOutcome::Unusable, "quick check failed: " + OneLine(check));

    rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failRc(rc);
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(OpenOutcome::Unusable, "the file is read-only");

    // A database with another "settings" table fails here (no such column) and is left as it was.
    statements_ = std::make_unique<Statements>();
    for (auto [sql, target] :
         {std::pair{kSelect, &statements_->select}, std::pair{kUpsert, &statements_->upsert},
          std::pair{kDelete, &statements_->remove}, std::pair{kDeleteAll, &statements_->removeAll}}) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
        if (rc != SQLITE_OK) return failRc(rc);
    }
    // The journal changes only once the file is known to be our store.
    std::string journal;
    rc = pragma("PRAGMA journal_mode=WAL", journal);
    if (rc != SQLITE_OK) return failRc(rc);
    if (name != ":memory:" && journal != "wal") {
        // A file system without shared memory keeps the rollback journal: still crash-safe, only slower.
        Debug::LogWarning("Settings store {}: WAL journal not available, using \"{}\"", name, journal);
    }
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failRc(rc);

    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenOutcome::Ok;
}

bool SettingsStore::OpenFile(const std::string& path) {
    Close();
    auto fallBack = [&](std::string_view why) {
        Debug::LogError("Settings store {} could not be used ({}); settings are kept in memory only this session", path,
                        why);
        OpenInMemory();
        return false;
    };

    // SQLite would take an empty name for a private temporary file.
    if (path.empty()) return fallBack("no file name given");
    fs::path file(path);
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) return fallBack(fmt::format("cannot create folder {}: {}", file.parent_path().string(), ec.message()));
    }

    std::string reason;
    OpenOutcome outcome = Open(path, reason);
    if (outcome == OpenOutcome::Ok) {
        path_ = path;
        return true;
    }
    if (outcome == OpenOutcome::InUse) return fallBack(fmt::format("in use by another process: {}", reason));
    // Only a regular file is moved aside; anything else at that place (a folder, a
    // missing file in a folder we cannot write) is left alone.
    if (!fs::is_regular_file(file, ec)) return fallBack(reason);

    fs::path aside;
    std::string moveError;
    if (!MoveAside(file, aside, moveError)) {
        return fallBack(fmt::format("{}; moving it aside failed: {}", reason, moveError));
    }
    Debug::LogError("Settings store {} is unusable ({}); moved it to {} and started a fresh store", path, reason,
                    aside.string());

    std::string freshReason;
    outcome = Open(path, freshReason);
    if (outcome != OpenOutcome::Ok) return fallBack(fmt::format("a fresh store failed: {}", freshReason));
    path_ = path;
    return true;
}

bool SettingsStore::Find(std::string_view key) const {
    sqlite3_stmt* stmt = statements_->select;
    BindKey(stmt, key);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Debug::LogError("Settings store: could not read \"{}\" ({})", key, sqlite3_errmsg(db_));
    return false;
}

void SettingsStore::WarnMismatch(std::string_view key, int storedKind, int askedKind) const {
    if (!warnedKeys_.emplace(key).second) return;
    Debug::LogWarning("Settings store: \"{}\" holds {} but was read as {}; using the default", key,
                      KindName(storedKind), KindName(askedKind));
}

namespace {
// The kind of the row the select statement is on; kDamaged when kind and value disagree.
int RowKind(sqlite3_stmt* stmt) {
    int kind = sqlite3_column_int(stmt, 0);
    return sqlite3_column_type(stmt, 1) == ExpectedColumnType(kind) ? kind : kDamaged;
}
}  // namespace

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    if (!statements_) return defaultValue;
    ResetOnExit reset{statements_->select};
    if (!Find(key)) return defaultValue;
    int kind = RowKind(reset.stmt);
    if (kind == kInt) {
        sqlite3_int64 value = sqlite3_column_int64(reset.stmt, 1);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
        kind = kDamaged;
    }
    WarnMismatch(key, kind, kInt);
    return defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!statements_) return defaultValue;
    ResetOnExit reset{statements_->select};
    if (!Find(key)) return defaultValue;
    int kind = RowKind(reset.stmt);
    if (kind == kFloat) return static_cast<float>(sqlite3_column_double(reset.stmt, 1));
    if (kind == kInt) return static_cast<float>(sqlite3_column_int64(reset.stmt, 1));
    WarnMismatch(key, kind, kFloat);
    return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!statements_) return std::string(defaultValue);
    ResetOnExit reset{statements_->select};
    if (!Find(key)) return std::string(defaultValue);
    int kind = RowKind(reset.stmt);
    if (kind == kText) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(reset.stmt, 1));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(reset.stmt, 1)));
    }
    WarnMismatch(key, kind, kText);
    return std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const {
    if (!statements_) return false;
    ResetOnExit reset{statements_->select};
    return Find(key);
}

sqlite3_stmt* SettingsStore::BeginWrite(std::string_view key, int kind) {
    if (!statements_) return nullptr;
    sqlite3_stmt* stmt = statements_->upsert;
    BindKey(stmt, key);
    sqlite3_bind_int(stmt, 2, kind);
    // A warning once per key again if the new value is read with the wrong type.
    warnedKeys_.erase(std::string(key));
    return stmt;
}

void SettingsStore::FinishWrite(std::string_view key) {
    ResetOnExit reset{statements_->upsert};
    // Outside an explicit transaction each statement commits on its own before step returns.
    if (sqlite3_step(reset.stmt) != SQLITE_DONE) {
        Debug::LogError("Settings store: could not save \"{}\" ({})", key, sqlite3_errmsg(db_));
    }
}

void SettingsStore::SetInt(std::string_view key, int value) {
    sqlite3_stmt* stmt = BeginWrite(key, kInt);
    if (!stmt) return;
    sqlite3_bind_int(stmt, 3, value);
    FinishWrite(key);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Debug::LogWarning("Settings store: refused to save \"{}\": not a number", key);
        return;
    }
    sqlite3_stmt* stmt = BeginWrite(key, kFloat);
    if (!stmt) return;
    sqlite3_bind_double(stmt, 3, value);
    FinishWrite(key);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* stmt = BeginWrite(key, kText);
    if (!stmt) return;
    BindText(stmt, 3, value);
    FinishWrite(key);
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (!statements_) return;
    ResetOnExit reset{statements_->remove};
    BindKey(reset.stmt, key);
    if (sqlite3_step(reset.stmt) != SQLITE_DONE) {
        Debug::LogError("Settings store: could not delete \"{}\" ({})", key, sqlite3_errmsg(db_));
    }
}

void SettingsStore::DeleteAll() {
    if (!statements_) return;
    ResetOnExit reset{statements_->removeAll};
    if (sqlite3_step(reset.stmt) != SQLITE_DONE) {
        Debug::LogError("Settings store: could not delete all keys ({})", sqlite3_errmsg(db_));
    }
}

std::vector<SettingsStore::Entry> SettingsStore::Entries() const {
    std::vector<Entry> entries;
    if (!db_) return entries;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &stmt, nullptr) != SQLITE_OK) {
        Debug::LogError("Settings store: could not list the values ({})", sqlite3_errmsg(db_));
        return entries;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int kind = sqlite3_column_int(stmt, 1);
        if (sqlite3_column_type(stmt, 2) != ExpectedColumnType(kind)) continue;
        Entry e;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        e.key.assign(key, static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        if (kind == kInt) {
            e.type = Entry::Type::Int;
            e.number = sqlite3_column_int64(stmt, 2);
        } else if (kind == kFloat) {
            e.type = Entry::Type::Float;
            e.real = sqlite3_column_double(stmt, 2);
        } else {
            e.type = Entry::Type::Text;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            e.text.assign(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
        }
        entries.push_back(std::move(e));
    }
    sqlite3_finalize(stmt);
    return entries;
}

void SettingsStore::SetEntries(const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        switch (e.type) {
            case Entry::Type::Int:
                SetInt(e.key, static_cast<int>(e.number));
                break;
            case Entry::Type::Float:
                SetFloat(e.key, static_cast<float>(e.real));
                break;
            case Entry::Type::Text:
                SetString(e.key, e.text);
                break;
        }
    }
}
