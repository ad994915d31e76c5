#pragma once

#include <atomic>

struct sqlite3_vfs;

// A file system for SQLite over the real one, made the default while it lives: its
// writes can be made to fail the way a full disk fails them, and its files can be
// made to open read-only, the way a read-only profile opens. Only stores opened while
// it is installed use it. One at a time.
class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    std::atomic<bool> full{false};      // every write answers "database or disk is full"
    std::atomic<bool> readOnly{false};  // files open read-only and new files cannot be made

private:
    sqlite3_vfs* real_ = nullptr;
};
