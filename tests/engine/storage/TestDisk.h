#pragma once
// SQLite's default file system wrapped into a disk the storage tests control:
// a capacity (a write that would grow the files past it fails as on a full
// disk, while writes over bytes already there still work), a WAL index whose
// pages fault when written (as on a nearly full disk whose holes cannot be
// backed; only survivable in a child process), read-only media, and power
// cuts that lose every write not synced yet. Installed
// as SQLite's default while alive; one at a time, and every connection made
// through it must be closed before it goes.
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace testsupport {

class TestDisk {
public:
    TestDisk();
    ~TestDisk();
    TestDisk(const TestDisk&) = delete;
    TestDisk& operator=(const TestDisk&) = delete;

    // At most `bytes` in all files opened through the disk (a file that was
    // there before counts at its size when first opened); nullopt: no limit.
    void SetCapacity(std::optional<int64_t> bytes) { capacity_ = bytes; }
    // The capacity set so that `bytes` more fit from now on.
    void LeaveFree(int64_t bytes) { capacity_ = Used() + bytes; }
    // Bytes in the files opened so far (deleted ones no longer count).
    int64_t Used() const;
    // Every WAL index mapped from now on is made read-only, so the first
    // write into it kills the process.
    void SetUnbackedWalIndex(bool on) { unbackedWalIndex_ = on; }
    // Nothing can be created or written, files open read-only and no WAL
    // index can be made, as on a read-only mount.
    void SetReadOnlyMedia(bool on) { readOnlyMedia_ = on; }
    // How often SQLite mapped a WAL index region through the disk.
    int WalIndexMaps() const { return walIndexMaps_; }

    // Power goes after `steps` more writes, truncations, syncs and deletions
    // (nullopt: it never goes): from then on each of them fails, as on a
    // disk that is gone. True once that happened.
    void CutPowerAfter(std::optional<int> steps);
    bool PowerWasCut() const { return cut_; }
    // Puts every file opened through the disk back to what its last sync
    // left, as the disk holds it after the power came back: a file never
    // synced is gone, a deletion counts at once. Directory entries are not
    // modelled. Call with no connection open.
    void KeepOnlySynced();

private:
    struct File;
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir);
    static TestDisk& Of(sqlite3_file* f);
    static sqlite3_file* Real(sqlite3_file* f);
    void Wrap(const sqlite3_io_methods& real);
    bool PowerGone();  // counts a step: true when it must fail

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    std::optional<int64_t> capacity_;
    std::map<std::string, int64_t> sizes_;  // by file name
    bool unbackedWalIndex_ = false;
    bool readOnlyMedia_ = false;
    int walIndexMaps_ = 0;
    std::optional<int> stepsToCut_;
    bool cut_ = false;
    std::map<std::string, std::optional<std::string>> synced_;  // by file name; nullopt: never synced
};

}  // namespace testsupport
