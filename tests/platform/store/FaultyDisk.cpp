/*
 * Puts a thin layer between SQLite and its default file system so that a test can inject faults.
 * The constructor copies the real VFS, swaps the open and access entries and registers the copy as
 * default; files opened from then on get the method table below, which forwards to the real
 * handle. Write, Open and Access first look at the flags of the live FaultyDisk through gDisk, so
 * a changed flag counts from the next such call.
 */
#include "FaultyDisk.hpp"

#include <sqlite3.h>

#include <cstring>
#include <memory>

namespace {
FaultyDisk* gDisk = nullptr;
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;

// Our file handle; the real file's handle follows it in the same block.
struct Wrapped {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<Wrapped*>(f)->real; }
const sqlite3_io_methods* M(sqlite3_file* f) { return Real(f)->pMethods; }

int Close(sqlite3_file* f) { return M(f)->xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return M(f)->xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    // Only writes are refused: reads, truncation, syncing and shared memory still reach the real
    // file.
    if (gDisk && gDisk->full) return SQLITE_FULL;
    return M(f)->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return M(f)->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return M(f)->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return M(f)->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int l) { return M(f)->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return M(f)->xUnlock(Real(f), l); }
int CheckReserved(sqlite3_file* f, int* out) { return M(f)->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return M(f)->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return M(f)->xSectorSize(Real(f)); }
int Device(sqlite3_file* f) { return M(f)->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return M(f)->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return M(f)->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { M(f)->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return M(f)->xShmUnmap(Real(f), del); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return M(f)->xFetch(Real(f), o, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return M(f)->xUnfetch(Real(f), o, p); }

// Version 3 tells SQLite that the shared-memory and fetch entries are present, so the real file
// must have them too.
const sqlite3_io_methods kMethods = {3,       Close,      Read,          Write,       Truncate,   Sync,   FileSize,
                                     Lock,    Unlock,     CheckReserved, FileControl, SectorSize, Device, ShmMap,
                                     ShmLock, ShmBarrier, ShmUnmap,      Fetch,       Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* w = reinterpret_cast<Wrapped*>(file);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so it stays null
    // until the real open has succeeded.
    w->base.pMethods = nullptr;
    w->real = reinterpret_cast<sqlite3_file*>(w + 1);
    if (gDisk && gDisk->readOnly && (flags & SQLITE_OPEN_MAIN_DB)) {
        // A request for read-write with create becomes plain read-only, and the real open sees
        // only these reduced flags.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    } else if (gDisk && gDisk->readOnly && (flags & SQLITE_OPEN_CREATE)) {
        return SQLITE_CANTOPEN;
    }
    const int rc = gReal->xOpen(gReal, name, w->real, flags, outFlags);
    if (rc == SQLITE_OK && w->real->pMethods) w->base.pMethods = &kMethods;
    return rc;
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    // Only the read-write question is answered here; existence checks go to the real file system.
    if (gDisk && gDisk->readOnly && flags == SQLITE_ACCESS_READWRITE) {
        *out = 0;
        return SQLITE_OK;
    }
    return gReal->xAccess(gReal, name, flags, out);
}
}  // namespace

FaultyDisk::FaultyDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    gReal = real_;
    gDisk = this;
    gVfs = *real_;
    gVfs.pNext = nullptr;
    gVfs.zName = "faulty-disk";
    // SQLite allocates this many bytes per handle, which leaves room for the real handle at w + 1.
    gVfs.szOsFile = static_cast<int>(sizeof(Wrapped)) + real_->szOsFile;
    gVfs.xOpen = Open;
    gVfs.xAccess = Access;
    sqlite3_vfs_register(&gVfs, 1);
}

FaultyDisk::~FaultyDisk() {
    // Unregistering the default leaves open which VFS takes its place, so the real one is named
    // explicitly.
    sqlite3_vfs_unregister(&gVfs);
    sqlite3_vfs_register(real_, 1);
    gDisk = nullptr;
}
