#include "platform/store/SettingsStore.hpp"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/io/Debug.hpp"

namespace fs = std::filesystem;

namespace {
// The kind column: which of the three value types a row holds.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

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
constexpr const char* kSameValue =
    "SELECT a.value IS b.value FROM settings a, settings b WHERE a.key = ?1 AND b.key = ?2";
constexpr const char* kCopyRow =
    "INSERT INTO settings (key, kind, value) SELECT ?2, kind, value FROM settings WHERE key = ?1 "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Only these say the file itself is bad; every other failure (full disk, read-only,
// locked, missing permissions) leaves a file that may be perfectly sound.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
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

namespace {
// A whole, plain decimal number in a text ("5000", " -12 ", "2.5e3"); NaN and infinities are not numbers here.
bool ParseNumber(const char* text, double& out) {
    if (!text) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text, &end);
    if (end == text || errno == ERANGE || !std::isfinite(v)) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0') return false;
    // strtod also reads hexadecimal and "inf"; a stored number is plain decimal.
    for (const char* c = text; c != end; ++c) {
        if (*c == 'x' || *c == 'X' || *c == 'n' || *c == 'N') return false;
    }
    out = v;
    return true;
}

// The int a finite number stands for: cut to a whole number and clamped; `exact` says nothing was lost.
int ToInt(double v, bool& exact) {
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    double whole = std::trunc(v);
    exact = whole == v && whole >= kMin && whole <= kMax;
    return static_cast<int>(std::clamp(whole, kMin, kMax));
}

int ToInt(sqlite3_int64 v, bool& exact) {
    exact = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    return static_cast<int>(
        std::clamp<sqlite3_int64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float ToFloat(double v, bool& exact) {
    constexpr double kMax = std::numeric_limits<float>::max();
    exact = v >= -kMax && v <= kMax;
    return static_cast<float>(std::clamp(v, -kMax, kMax));
}

// A URI that opens `path` as a file nothing else changes while it is open.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '?' || c == '#' || c == '%') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

const char* ColumnTypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an int";
        case SQLITE_FLOAT:
            return "a float";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "no value (NULL)";
    }
}
}  // namespace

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
    // Values that never reached the file are lost with the process anyway; say how many.
    if (!pending_.empty() && !path_.empty()) {
        Debug::LogError("Settings store {}: {} value(s) could not be saved before closing", path_, pending_.size());
    }
    statements_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
    path_.clear();
    readOnly_ = false;
    saveProblem_.clear();
    pending_.clear();
    warnedKeys_.clear();
}

void SettingsStore::OpenInMemory() {
    Close();
    std::string reason;
    if (Open(":memory:", false, reason) != OpenOutcome::Ok) {
        // Only running out of memory gets here; the store then answers every read with its default.
        Debug::LogError("Settings store: could not create an in-memory store ({})", reason);
    }
}

SettingsStore::OpenOutcome SettingsStore::Open(const std::string& name, bool readOnly, std::string& reason) {
    auto fail = [&](OpenOutcome outcome, std::string why) {
        reason = std::move(why);
        statements_.reset();
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
        return outcome;
    };
    auto failRc = [&](int rc) {
        return fail(IsDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Unwritable,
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

    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc == SQLITE_OK && readOnly) {
        // A store in WAL mode needs its -wal and -shm files even to be read; in a folder that
        // cannot be written they cannot be made, so the file is read as it stands.
        rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && !IsDamage(rc)) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            rc = sqlite3_open_v2(ImmutableUri(name).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        }
    }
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
    if (check != "ok") return fail(OpenOutcome::Damaged, "quick check failed: " + OneLine(check));

    if (!readOnly) {
        rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failRc(rc);
        if (sqlite3_db_readonly(db_, "main") == 1) return fail(OpenOutcome::Unwritable, "the file is read-only");
    }

    statements_ = std::make_unique<Statements>();
    for (auto [sql, target] :
         {std::pair{kSelect, &statements_->select}, std::pair{kUpsert, &statements_->upsert},
          std::pair{kDelete, &statements_->remove}, std::pair{kDeleteAll, &statements_->removeAll}}) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
        // A database with another "settings" table fails here (no such column): not our store.
        if ((rc & 0xff) == SQLITE_ERROR && !readOnly) {
            return fail(OpenOutcome::Damaged, fmt::format("not a settings store ({})", sqlite3_errmsg(db_)));
        }
        if (rc != SQLITE_OK) return failRc(rc);
    }
    if (readOnly) return OpenOutcome::Ok;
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

void SettingsStore::SetSaveProblem(const std::string& why) {
    if (!saveProblem_.empty()) return;
    saveProblem_ = "progress cannot be saved: " + why;
    Debug::LogError("Settings store {}: {}", path_.empty() ? std::string("(memory)") : path_, saveProblem_);
}

bool SettingsStore::OpenFile(const std::string& path) {
    Close();
    auto fallBack = [&](std::string_view why) {
        Debug::LogError("Settings store {} could not be used ({}); settings are kept in memory only this session", path,
                        why);
        OpenInMemory();
        saveProblem_ = fmt::format("progress cannot be saved: {}", why);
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

    // The lock lives as long as the descriptor, and dies with the process, however it ends.
    std::string lockProblem;
    const std::string lockPath = path + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        lockProblem = "the profile is in use by another copy of the game";
        ::close(fd);
        fd = -1;
    }

    std::string reason;
    OpenOutcome outcome = lockProblem.empty() ? Open(path, false, reason) : OpenOutcome::Unwritable;
    if (!lockProblem.empty()) reason = lockProblem;
    if (outcome == OpenOutcome::Ok) {
        path_ = path;
        lockFd_ = fd;
        return true;
    }
    if (outcome == OpenOutcome::Unwritable) {
        if (fd >= 0) ::close(fd);
        // Sound but not writable now: read what is there, touch nothing.
        std::string readReason;
        if (fs::is_regular_file(file, ec) && Open(path, true, readReason) == OpenOutcome::Ok) {
            path_ = path;
            readOnly_ = true;
            SetSaveProblem(reason);
            Debug::LogError("Settings store {} is opened read-only; this session's progress stays in memory", path);
            return true;
        }
        return fallBack(reason);
    }
    // Only a regular file is moved aside; anything else at that place is left alone.
    if (!fs::is_regular_file(file, ec)) {
        if (fd >= 0) ::close(fd);
        return fallBack(reason);
    }

    fs::path aside;
    std::string moveError;
    if (!MoveAside(file, aside, moveError)) {
        if (fd >= 0) ::close(fd);
        return fallBack(fmt::format("{}; moving it aside failed: {}", reason, moveError));
    }
    Debug::LogError("Settings store {} is unusable ({}); moved it to {} and started a fresh store", path, reason,
                    aside.string());

    std::string freshReason;
    outcome = Open(path, false, freshReason);
    if (outcome != OpenOutcome::Ok) {
        if (fd >= 0) ::close(fd);
        return fallBack(fmt::format("a fresh store failed: {}", freshReason));
    }
    path_ = path;
    lockFd_ = fd;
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

const SettingsStore::Pending* SettingsStore::FindPending(std::string_view key) const {
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
        if (it->entry.key == key) return &*it;
    }
    return nullptr;
}

void SettingsStore::KeepAside(std::string_view key, std::string_view what) const {
    if (!warnedKeys_.emplace(key).second) return;
    if (readOnly_ || !db_) {
        // Nothing is written over the file while it is read-only, so the value is safe where it is.
        Debug::LogWarning("Settings store: \"{}\" {}", key, what);
        return;
    }
    const std::string base = std::string(key) + ".unreadable";
    std::string aside = base;
    for (int n = 2;; ++n) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, kSameValue, -1, &stmt, nullptr) != SQLITE_OK) break;
        BindKey(stmt, key);
        BindText(stmt, 2, aside);
        const int rc = sqlite3_step(stmt);
        const bool taken = rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 0;
        const bool same = rc == SQLITE_ROW && !taken;
        sqlite3_finalize(stmt);
        if (same) {
            Debug::LogWarning("Settings store: \"{}\" {}; a copy is kept under \"{}\"", key, what, aside);
            return;
        }
        if (!taken) break;
        aside = fmt::format("{}-{}", base, n);
    }
    sqlite3_stmt* copy = nullptr;
    bool copied = sqlite3_prepare_v2(db_, kCopyRow, -1, &copy, nullptr) == SQLITE_OK;
    if (copied) {
        BindKey(copy, key);
        BindText(copy, 2, aside);
        copied = sqlite3_step(copy) == SQLITE_DONE;
    }
    sqlite3_finalize(copy);
    if (copied) {
        Debug::LogWarning("Settings store: \"{}\" {}; kept a copy under \"{}\"", key, what, aside);
    } else {
        Debug::LogError("Settings store: \"{}\" {}; keeping a copy under \"{}\" failed ({})", key, what, aside,
                        sqlite3_errmsg(db_));
    }
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    if (const Pending* p = FindPending(key)) {
        if (p->erased) return defaultValue;
        if (p->entry.type == Entry::Type::Int) return static_cast<int>(p->entry.number);
        if (p->entry.type == Entry::Type::Float) {
            bool exact = false;
            return ToInt(p->entry.real, exact);
        }
        return defaultValue;
    }
    if (!statements_) return defaultValue;
    ResetOnExit reset{statements_->select};
    if (!Find(key)) return defaultValue;
    sqlite3_stmt* stmt = reset.stmt;
    const int type = sqlite3_column_type(stmt, 1);
    bool exact = false;
    int value = defaultValue;
    bool read = true;
    double number = 0;
    if (type == SQLITE_INTEGER) {
        value = ToInt(sqlite3_column_int64(stmt, 1), exact);
    } else if (type == SQLITE_FLOAT && std::isfinite(sqlite3_column_double(stmt, 1))) {
        value = ToInt(sqlite3_column_double(stmt, 1), exact);
    } else if (type == SQLITE_TEXT &&
               ParseNumber(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), number)) {
        value = ToInt(number, exact);
        exact = false;  // the stored type changes when the value is written back
    } else {
        read = false;
    }
    if (read && exact) return value;
    KeepAside(key,
              read ? fmt::format("holds {} that is read as the int {}", ColumnTypeName(type), value)
                   : fmt::format("holds {} that cannot be read as an int; using the default", ColumnTypeName(type)));
    return read ? value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    if (const Pending* p = FindPending(key)) {
        if (p->erased) return defaultValue;
        if (p->entry.type == Entry::Type::Int) return static_cast<float>(p->entry.number);
        if (p->entry.type == Entry::Type::Float) return static_cast<float>(p->entry.real);
        return defaultValue;
    }
    if (!statements_) return defaultValue;
    ResetOnExit reset{statements_->select};
    if (!Find(key)) return defaultValue;
    sqlite3_stmt* stmt = reset.stmt;
    const int type = sqlite3_column_type(stmt, 1);
    bool exact = false;
    float value = defaultValue;
    bool read = true;
    double number = 0;
    if (type == SQLITE_INTEGER) {
        value = static_cast<float>(sqlite3_column_int64(stmt, 1));
        exact = true;  // every int a profile holds is exact as a float; an int key stays an int
    } else if (type == SQLITE_FLOAT && std::isfinite(sqlite3_column_double(stmt, 1))) {
        value = ToFloat(sqlite3_column_double(stmt, 1), exact);
    } else if (type == SQLITE_TEXT &&
               ParseNumber(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), number)) {
        value = ToFloat(number, exact);
        exact = false;
    } else {
        read = false;
    }
    if (read && exact) return value;
    KeepAside(key,
              read ? fmt::format("holds {} that is read as the float {}", ColumnTypeName(type), value)
                   : fmt::format("holds {} that cannot be read as a float; using the default", ColumnTypeName(type)));
    return read ? value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (const Pending* p = FindPending(key)) {
        if (p->erased || p->entry.type != Entry::Type::Text) return std::string(defaultValue);
        return p->entry.text;
    }
    if (!statements_) return std::string(defaultValue);
    ResetOnExit reset{statements_->select};
    if (!Find(key)) return std::string(defaultValue);
    const int type = sqlite3_column_type(reset.stmt, 1);
    if (type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(reset.stmt, 1));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(reset.stmt, 1)));
    }
    KeepAside(key, fmt::format("holds {} that cannot be read as a text; using the default", ColumnTypeName(type)));
    return std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const {
    if (const Pending* p = FindPending(key)) return !p->erased;
    if (!statements_) return false;
    ResetOnExit reset{statements_->select};
    return Find(key);
}

bool SettingsStore::WriteEntry(const Entry& e) {
    if (!statements_ || readOnly_) return false;
    ResetOnExit reset{statements_->upsert};
    sqlite3_stmt* stmt = reset.stmt;
    BindKey(stmt, e.key);
    switch (e.type) {
        case Entry::Type::Int:
            sqlite3_bind_int(stmt, 2, kInt);
            sqlite3_bind_int64(stmt, 3, e.number);
            break;
        case Entry::Type::Float:
            sqlite3_bind_int(stmt, 2, kFloat);
            sqlite3_bind_double(stmt, 3, e.real);
            break;
        case Entry::Type::Text:
            sqlite3_bind_int(stmt, 2, kText);
            BindText(stmt, 3, e.text);
            break;
    }
    // Outside an explicit transaction each statement commits on its own before step returns.
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    SetSaveProblem(sqlite3_errmsg(db_));
    return false;
}

bool SettingsStore::WriteErase(std::string_view key) {
    if (!statements_ || readOnly_) return false;
    ResetOnExit reset{statements_->remove};
    BindKey(reset.stmt, key);
    if (sqlite3_step(reset.stmt) == SQLITE_DONE) return true;
    SetSaveProblem(sqlite3_errmsg(db_));
    return false;
}

void SettingsStore::FlushPending() {
    if (readOnly_ || !statements_) return;
    std::size_t done = 0;
    for (; done < pending_.size(); ++done) {
        const Pending& p = pending_[done];
        if (!(p.erased ? WriteErase(p.entry.key) : WriteEntry(p.entry))) break;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
    if (pending_.empty() && done > 0) {
        Debug::Log("Settings store {}: the values kept in memory are saved again", path_);
        saveProblem_.clear();
    }
}

void SettingsStore::Put(Entry entry) {
    // A new value for a key replaces what it was read as; warn again on the next odd read.
    warnedKeys_.erase(entry.key);
    FlushPending();
    if (pending_.empty() && WriteEntry(entry)) return;
    std::erase_if(pending_, [&](const Pending& p) { return p.entry.key == entry.key; });
    pending_.push_back({std::move(entry), false});
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Entry e;
    e.key = key;
    e.type = Entry::Type::Int;
    e.number = value;
    Put(std::move(e));
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Debug::LogWarning("Settings store: refused to save \"{}\": not a number", key);
        return;
    }
    Entry e;
    e.key = key;
    e.type = Entry::Type::Float;
    e.real = value;
    Put(std::move(e));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Entry e;
    e.key = key;
    e.type = Entry::Type::Text;
    e.text = value;
    Put(std::move(e));
}

void SettingsStore::DeleteKey(std::string_view key) {
    warnedKeys_.erase(std::string(key));
    FlushPending();
    const bool hadPending = FindPending(key) != nullptr;
    std::erase_if(pending_, [&](const Pending& p) { return p.entry.key == key; });
    if (pending_.empty() && WriteErase(key)) return;
    // The file may still hold the key: the delete waits with the other values.
    if (hadPending || HasKey(key) || readOnly_) {
        Pending p;
        p.entry.key = key;
        p.erased = true;
        pending_.push_back(std::move(p));
    }
}

void SettingsStore::DeleteAll() {
    if (!statements_) return;
    pending_.clear();
    warnedKeys_.clear();
    if (!readOnly_) {
        ResetOnExit reset{statements_->removeAll};
        if (sqlite3_step(reset.stmt) == SQLITE_DONE) return;
        SetSaveProblem(sqlite3_errmsg(db_));
    }
    for (const Entry& e : Entries()) {
        Pending p;
        p.entry.key = e.key;
        p.erased = true;
        pending_.push_back(std::move(p));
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
        if (FindPending(e.key)) continue;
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
    for (const Pending& p : pending_) {
        if (!p.erased) entries.push_back(p.entry);
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

void SettingsStore::SetEntries(const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        switch (e.type) {
            case Entry::Type::Int: {
                bool exact = false;
                SetInt(e.key, ToInt(static_cast<sqlite3_int64>(e.number), exact));
                break;
            }
            case Entry::Type::Float:
                SetFloat(e.key, static_cast<float>(std::clamp(e.real, -3.4e38, 3.4e38)));
                break;
            case Entry::Type::Text:
                SetString(e.key, e.text);
                break;
        }
    }
}
