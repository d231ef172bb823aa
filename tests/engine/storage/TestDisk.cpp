/*
 * Registers a copy of SQLite's default VFS whose open and delete run the test's own checks. Each
 * opened file gets a shim in front of the real file object, and one method table shared by the
 * shims applies the capacity, read-only and power-cut rules before it forwards a call. Opens,
 * writes, truncations, syncs and deletions keep two maps by file name: the current sizes, which
 * the capacity check adds up, and the contents at the last sync, which KeepOnlySynced writes back.
 * The table is filled at the first successful open, because the real methods are known only then.
 */
#include "tests/engine/storage/TestDisk.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testsupport {
namespace {

std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Our part of an open file; SQLite's own file of the real disk follows it in
// the same allocation.
struct TestDisk::File {
    // Must stay the first member: SQLite holds only a pointer to this part, and Of and Real cast
    // that pointer back to File.
    sqlite3_file base;
    TestDisk* disk;
    std::string* name;  // null for SQLite's nameless temporary files
    sqlite3_file* real;
};

TestDisk::TestDisk() {
    // Looked up before the wrapper is registered, or the default found would be the wrapper
    // itself.
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "tread-test-disk";
    // SQLite allocates this many bytes for each file, so the room has to cover the shim and the
    // real file behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    sqlite3_vfs_register(&vfs_, 1);
}

TestDisk::~TestDisk() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering a VFS that is already known only makes it the default again.
    sqlite3_vfs_register(real_, 1);
}

int64_t TestDisk::Used() const {
    int64_t used = 0;
    // A closed file still counts; its entry goes with a deletion or with KeepOnlySynced.
    for (const auto& [name, size] : sizes_) used += size;
    return used;
}

void TestDisk::CutPowerAfter(std::optional<int> steps) {
    stepsToCut_ = steps;
    cut_ = false;
}

// With 2 steps left, two calls return false while the count goes 2, 1, 0; the third sets cut_ and
// returns true, as does each call after it until CutPowerAfter resets the state.
bool TestDisk::PowerGone() {
    if (cut_) return true;
    if (!stepsToCut_) return false;
    if (*stepsToCut_ == 0) return cut_ = true;
    --*stepsToCut_;
    return false;
}

void TestDisk::KeepOnlySynced() {
    std::error_code ec;
    for (const auto& [name, bytes] : synced_) {
        // No bytes means the name was last known as deleted. The error code keeps remove from
        // throwing.
        if (!bytes) {
            std::filesystem::remove(name, ec);
            continue;
        }
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    }
    // With both maps empty, the next open of a file takes what is on the disk now as its synced
    // contents and its size.
    synced_.clear();
    sizes_.clear();
    CutPowerAfter(std::nullopt);
}

TestDisk& TestDisk::Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f)->disk; }
sqlite3_file* TestDisk::Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int TestDisk::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<TestDisk*>(vfs->pAppData);
    auto* shim = reinterpret_cast<File*>(file);
    shim->disk = self;
    shim->name = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // SQLite calls xClose on a file whose pMethods is set even if the open failed, so this has to
    // be null before the first early return.
    shim->base.pMethods = nullptr;
    if (self->readOnlyMedia_ && (flags & SQLITE_OPEN_READWRITE)) {
        int exists = 0;
        // A nameless temporary file leaves exists at 0 and is refused, since it would have to be
        // created.
        if (name) self->real_->xAccess(self->real_, name, SQLITE_ACCESS_EXISTS, &exists);
        if (!exists) return SQLITE_CANTOPEN;
        // SQLITE_OPEN_CREATE is only valid together with READWRITE, so both flags go.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    // The real VFS gets real_ and not vfs, because pAppData in the copy points to the TestDisk.
    int rc = self->real_->xOpen(self->real_, name, shim->real, flags, outFlags);
    if (rc != SQLITE_OK || !shim->real->pMethods) return rc;
    // iVersion is 0 only until Wrap has run, so the first file opened fills the table for the
    // later ones.
    if (self->methods_.iVersion == 0) self->Wrap(*shim->real->pMethods);
    shim->base.pMethods = &self->methods_;
    if (name) {
        shim->name = new std::string(name);
        // What was on the disk before counts as synced.
        if (self->synced_.find(name) == self->synced_.end()) self->synced_[name] = ReadWhole(name);
        // A name seen before keeps its entry, which the writes have kept up to date. After a
        // deletion the entry is gone and the size is read anew.
        if (self->sizes_.find(name) == self->sizes_.end()) {
            sqlite3_int64 size = 0;
            shim->real->pMethods->xFileSize(shim->real, &size);
            self->sizes_[name] = size;
        }
    }
    return rc;
}

int TestDisk::Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    auto* self = static_cast<TestDisk*>(vfs->pAppData);
    // Read-only media is tested first, so a deletion refused for that reason uses up no step.
    if (self->readOnlyMedia_ || self->PowerGone()) return SQLITE_IOERR_DELETE;
    int rc = self->real_->xDelete(self->real_, name, syncDir);
    if (rc == SQLITE_OK) {
        self->sizes_.erase(name);
        // The entry is emptied, not erased: if a file of this name is made again and never synced,
        // KeepOnlySynced still removes it.
        self->synced_[name] = std::nullopt;
    }
    return rc;
}

void TestDisk::Wrap(const sqlite3_io_methods& real) {
    // The copy brings over iVersion, which tells SQLite how many entries it may use. An entry left
    // as copied would be handed the shim where it expects the real file, so each one is replaced
    // below. SQLite takes plain function pointers, so the lambdas capture nothing and reach the
    // disk through Of.
    methods_ = real;
    methods_.xClose = [](sqlite3_file* f) {
        // The shim owns the name; the memory of the shim itself belongs to SQLite.
        delete reinterpret_cast<File*>(f)->name;
        return Real(f)->pMethods->xClose(Real(f));
    };
    methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xRead(Real(f), b, n, o);
    };
    methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        TestDisk& disk = Of(f);
        if (disk.readOnlyMedia_) return SQLITE_READONLY;
        if (disk.PowerGone()) return SQLITE_IOERR_WRITE;
        const std::string* name = reinterpret_cast<File*>(f)->name;
        int64_t* size = name ? &disk.sizes_[*name] : nullptr;
        // Only bytes past the end count. In a file of 4096 bytes, a write of 4096 at offset 4096
        // grows it by 4096, and the same write at offset 0 by nothing. Nameless files have no size
        // here and so escape the capacity.
        const int64_t growth = size ? std::max<int64_t>(0, o + n - *size) : 0;
        if (disk.capacity_ && growth > 0 && disk.Used() + growth > *disk.capacity_) return SQLITE_FULL;
        int rc = Real(f)->pMethods->xWrite(Real(f), b, n, o);
        if (rc == SQLITE_OK && size) *size += growth;
        return rc;
    };
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        if (Of(f).PowerGone()) return SQLITE_IOERR_TRUNCATE;
        int rc = Real(f)->pMethods->xTruncate(Real(f), size);
        if (const std::string* name = reinterpret_cast<File*>(f)->name; rc == SQLITE_OK && name) {
            Of(f).sizes_[*name] = size;  // a grown file has a hole: no room used
        }
        return rc;
    };
    methods_.xSync = [](sqlite3_file* f, int flags) {
        TestDisk& disk = Of(f);
        if (disk.PowerGone()) return SQLITE_IOERR_FSYNC;
        int rc = Real(f)->pMethods->xSync(Real(f), flags);
        if (const std::string* name = reinterpret_cast<File*>(f)->name; rc == SQLITE_OK && name) {
            // The whole file is read back by its name, so the snapshot holds everything written so
            // far. After a failed sync the older snapshot stays.
            disk.synced_[*name] = ReadWhole(*name);
        }
        return rc;
    };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    };
    methods_.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    methods_.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    // SQLite uses the shared-memory methods only from version 2 of the table on, and xFetch and
    // xUnfetch only from version 3.
    if (real.iVersion >= 2) {
        methods_.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            TestDisk& disk = Of(f);
            // Counted before the outcome is known, so refused mappings are included.
            ++disk.walIndexMaps_;
            if (disk.readOnlyMedia_) return SQLITE_CANTOPEN;
            int rc = Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
            // The region is page-aligned: SQLite maps the index in 32 KB pieces.
            if (rc == SQLITE_OK && *out && disk.unbackedWalIndex_)
                mprotect(const_cast<void*>(*out), static_cast<size_t>(size), PROT_READ);
            return rc;
        };
        methods_.xShmLock = [](sqlite3_file* f, int o, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), o, n, flags);
        };
        methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
    }
    if (real.iVersion >= 3) {
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return Real(f)->pMethods->xFetch(Real(f), o, n, p);
        };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), o, p);
        };
    }
}

}  // namespace testsupport
