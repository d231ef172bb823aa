/*
 * Checks that a key-value store kept in a SQLite file returns what was committed, and that it
 * handles files it cannot use or write. The tests open a store, change it, commit, destroy it and
 * open the same path again, so that values must come from the file. Others damage or lock the
 * file, remove rights, kill the writer or simulate a full disk, then compare values, log messages
 * and the bytes on disk. Where the file cannot be written, changes are expected to stay readable
 * in memory while Commit returns false.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <variant>

#include "engine/log/Log.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::LogCapture;
using engine::LogKind;

// Returns the exact bytes, NULs included, or an empty string if the file cannot be opened.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content; nothing of a longer old file remains.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file with a plain connection, as another program would.
void RunSql(const std::string& path, const char* sql) {
    // The error text belongs to SQLite, so it is copied before it is freed. The connection is
    // closed before the result is checked, because a failing assertion returns at once and would
    // leave the file open.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Finds files that were moved aside. The write-ahead log and journal moved along with a database
// carry the same mark, so they are left out to count each damaged database once.
std::vector<std::string> DamagedCopies(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-journal") == std::string::npos) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

class KeyValueStoreTest : public testing::Test {
protected:
    std::unique_ptr<KeyValueStore> Reopen() { return KeyValueStore::Open(path); }
    // The folder is declared before the path that is built from it, since members are initialized
    // in this order.
    testsupport::TempDir dir;
    std::string path = dir.File("progress.db");
};

using Stored = std::variant<int, float, std::string>;

struct RoundTripCase {
    std::string label;
    std::string key;
    Stored value;
};

void Write(KeyValueStore& store, const RoundTripCase& c) {
    // The type held by the variant chooses the setter, so each case is stored under the kind it
    // was written with.
    if (auto* i = std::get_if<int>(&c.value)) store.SetInt(c.key, *i);
    else if (auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
    else store.SetString(c.key, std::get<std::string>(c.value));
}

void ExpectStored(const KeyValueStore& store, const RoundTripCase& c, const char* when) {
    SCOPED_TRACE(c.label + " " + when);
    ASSERT_TRUE(store.HasKey(c.key));
    if (auto* i = std::get_if<int>(&c.value)) {
        // The default differs from each stored number, so a value that was lost or has another
        // kind shows up as 12345.
        EXPECT_EQ(store.GetInt(c.key, 12345), *i);
    } else if (auto* f = std::get_if<float>(&c.value)) {
        float read = store.GetFloat(c.key, 12345.0f);
        // NaN is not equal even to itself and needs its own check. Other floats are compared by
        // their bytes, because == would take -0.0 and 0.0 for the same value.
        if (std::isnan(*f)) EXPECT_TRUE(std::isnan(read));
        else EXPECT_EQ(std::memcmp(&read, f, sizeof read), 0) << read << " vs " << *f;
    } else {
        EXPECT_EQ(store.GetString(c.key, "default"), std::get<std::string>(c.value));
    }
}

TEST_F(KeyValueStoreTest, EveryKindAndAwkwardKeyRoundTripsThroughTheFile) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after an embedded NUL, where a plain literal would end. The
    // keys that look like SQL would change or drop the table if they were pasted into a statement.
    const std::vector<RoundTripCase> cases = {
        {"int zero", "zero", 0},
        {"int max", "max", std::numeric_limits<int>::max()},
        {"int min", "min", std::numeric_limits<int>::min()},
        {"float", "Score", 12.5f},
        {"float negative zero", "negzero", -0.0f},
        {"float smallest", "tiny", std::numeric_limits<float>::denorm_min()},
        {"float infinity", "inf", std::numeric_limits<float>::infinity()},
        {"float NaN", "nan", std::numeric_limits<float>::quiet_NaN()},
        {"empty string", "PlayerName", ""s},
        {"string with quotes and NUL", "quoted", "it's \"x\"\0tail"s},
        {"non-UTF-8 string", "bytes", "\xff\xfe\x80"s},
        {"long string", "long", std::string(100000, 'z')},
        {"empty key", "", 7},
        {"SQL in key", "'; DROP TABLE kv; --", 8},
        {"SQL in key and value", "x'); DELETE FROM kv; --", "'; DROP TABLE kv; --"s},
        {"non-UTF-8 key with NUL", "\xc3\x28\0\xff"s, 9},
        {"UTF-8 key", "Ein Spieler \xc3\xa4\xe2\x82\xac", 10},
    };
    {
        // The inner scope destroys the first store, so the second one below has to read everything
        // from the file.
        auto store = Reopen();
        ASSERT_TRUE(store->IsPersistent());
        for (const auto& c : cases) Write(*store, c);
        for (const auto& c : cases) ExpectStored(*store, c, "before commit");
        ASSERT_TRUE(store->Commit());
    }
    auto store = Reopen();
    ASSERT_TRUE(store->IsPersistent());
    for (const auto& c : cases) ExpectStored(*store, c, "after reopen");
    EXPECT_EQ(store->GetInt("nothing"), 0) << "the table must survive the SQL keys";
}

TEST_F(KeyValueStoreTest, AbsentKeysAndOtherKindsReadAsTheDefault) {
    auto store = Reopen();
    EXPECT_EQ(store->GetInt("absent", 4), 4);
    EXPECT_EQ(store->GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("absent", "none"), "none");
    EXPECT_FALSE(store->HasKey("absent"));

    store->SetInt("level", 3);
    store->SetFloat("best", 2.5f);
    store->SetString("name", "Ann");
    // There is no conversion between kinds: the int 3 is not readable as 3.0 or "3", and each
    // mismatch gives the default passed in.
    EXPECT_EQ(store->GetFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("level", "d"), "d");
    EXPECT_EQ(store->GetInt("best", -1), -1);
    EXPECT_EQ(store->GetInt("name", -1), -1);

    // A write of another kind replaces the value, in the file too.
    store->SetString("level", "three");
    ASSERT_TRUE(store->Commit());
    store = Reopen();
    EXPECT_EQ(store->GetInt("level", -1), -1);
    EXPECT_EQ(store->GetString("level"), "three");
}

TEST_F(KeyValueStoreTest, OnlyCommittedChangesSurviveAReopen) {
    {
        auto store = Reopen();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        ASSERT_TRUE(store->Commit());
        // These three changes cover an overwrite, a deletion and a new key. All must vanish when
        // the store is destroyed without a commit.
        store->SetInt("a", 100);  // never committed
        store->DeleteKey("b");
        store->SetInt("new", 5);
    }
    {
        auto store = Reopen();
        EXPECT_EQ(store->GetInt("a"), 1);
        EXPECT_TRUE(store->HasKey("b"));
        EXPECT_FALSE(store->HasKey("new"));
        store->DeleteKey("b");
        EXPECT_FALSE(store->HasKey("b"));
        ASSERT_TRUE(store->Commit());
    }
    {
        auto store = Reopen();
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetInt("c"), 3);
        // The order matters: the clear removes a, c and everything else, but not the key set after
        // it, although both go into the same commit.
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("a"));
        store->SetInt("after", 9);  // written after the clear, kept
        ASSERT_TRUE(store->Commit());
    }
    auto store = Reopen();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 9);
}

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndReplaced) {
    struct Case {
        const char* label;
        std::function<void(const std::string&)> damage;
    };
    // The cases go from a file that is no database at all to one whose start looks right, so each
    // needs a deeper look than the header alone gives.
    const std::vector<Case> cases = {
        {"garbage bytes", [](const std::string& p) { WriteBytes(p, std::string(5000, '\x5a') + "garbage"); }},
        {"another program's database",
         [](const std::string& p) { RunSql(p, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('x', 1);"); }},
        {"our version with another layout",
         [](const std::string& p) { RunSql(p, "CREATE TABLE kv(k TEXT); PRAGMA user_version=1;"); }},
        {"garbled table page",
         [](const std::string& p) {
             {
                 auto store = KeyValueStore::Open(p);
                 for (int i = 0; i < 50; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
                 store->Commit();
             }
             std::string bytes = ReadBytes(p);
             // At least two blocks of 4096 bytes must exist for the overwrite to stay within the
             // file.
             ASSERT_GE(bytes.size(), 8192u);
             // The first 4096 bytes stay intact, so the file still starts as a SQLite database of
             // the expected version. The damage lies in the block behind them.
             std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xab');
             WriteBytes(p, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TempDir caseDir;
        std::string file = caseDir.File("progress.db");
        c.damage(file);
        // Taken before the store opens the file, so that the copy moved aside can be compared with
        // it byte for byte.
        std::string original = ReadBytes(file);

        LogCapture log;
        auto store = KeyValueStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->IsReadOnly());
        // The garbled database did contain key1, so this also shows that the new store starts
        // empty.
        EXPECT_FALSE(store->HasKey("key1"));
        auto copies = DamagedCopies(caseDir.Path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(copies[0]), original) << "the damaged file is kept as it was";
        EXPECT_TRUE(log.Contains(LogKind::Error, "'" + file + "'"));
        EXPECT_TRUE(log.Contains(LogKind::Error, "'" + copies[0] + "'"));
        for (const auto& entry : log.Entries()) {
            EXPECT_EQ(entry.message.find('\n'), std::string::npos) << "one line: " << entry.message;
            // SQLite's integrity check can put lines starting with asterisks into its report;
            // these must not reach the log.
            EXPECT_EQ(entry.message.find("***"), std::string::npos) << entry.message;
        }

        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Commit());
        // Assigning opens the new store before the old one is destroyed, so for a moment both have
        // the file open.
        store = KeyValueStore::Open(file);
        EXPECT_EQ(store->GetInt("fresh"), 1);
    }

    // A second damage, maybe in the same second, never overwrites the first copy.
    WriteBytes(path, "not a database, first");
    // The returned store is dropped at once, which closes the file before the next damage is
    // written.
    KeyValueStore::Open(path);
    WriteBytes(path, "not a database, second");
    KeyValueStore::Open(path);
    auto copies = DamagedCopies(dir.Path());
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(ReadBytes(copies[0]), ReadBytes(copies[1]));
}

TEST_F(KeyValueStoreTest, FileFromANewerVersionIsReadButNeverWritten) {
    // The table has the layout that the store reads, but a version number one higher. The rows
    // show two of the kinds: 0 for an int and 2 for a string. Keys and strings are stored as
    // blobs, hence the casts.
    RunSql(path,
           "CREATE TABLE kv(key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
           "INSERT INTO kv VALUES(CAST('Coin' AS BLOB), 0, 250);"
           "INSERT INTO kv VALUES(CAST('PlayerName' AS BLOB), 2, CAST('Ann' AS BLOB));"
           "PRAGMA user_version=2;");
    std::string before = ReadBytes(path);

    LogCapture log;
    auto store = Reopen();
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log.Contains(LogKind::Warning, "newer version"));
    EXPECT_EQ(store->GetInt("Coin"), 250);
    EXPECT_EQ(store->GetString("PlayerName"), "Ann");

    // The changes apply in memory, including the clear, but must not reach the file.
    store->SetInt("Coin", 999);
    store->DeleteAll();
    store->SetString("x", "y");
    EXPECT_FALSE(store->Commit()) << "the changes are not saved and must say so";
    EXPECT_EQ(store->GetString("x"), "y");
    // The store is closed before the comparison, so that anything written on closing would be
    // noticed as well.
    store.reset();
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
}

TEST_F(KeyValueStoreTest, FolderThatCannotBeCreatedKeepsValuesInMemory) {
    // Its parent is a file, which stops root too.
    WriteBytes(dir.File("blocker"), "x");
    LogCapture log;
    std::string file = dir.File("blocker/sub/progress.db");
    auto store = KeyValueStore::Open(file);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->Path(), file);
    EXPECT_TRUE(log.Contains(LogKind::Error, "memory only"));
    store->SetInt("Level", 4);
    // Commit reports the failure, yet the value stays readable until the store is destroyed.
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(store->GetInt("Level"), 4);
}

TEST_F(KeyValueStoreTest, ReadOnlyFolderAndFileKeepValuesInMemory) {
    fs::path locked = dir.Path() / "locked";
    fs::create_directory(locked);
    std::string file = (locked / "progress.db").string();
    {
        // The file has to be made and closed while the folder is still writable.
        auto store = KeyValueStore::Open(file);
        store->SetInt("Level", 2);
        ASSERT_TRUE(store->Commit());
    }
    chmod(file.c_str(), 0444);
    chmod(locked.c_str(), 0555);
    // The destructor gives the rights back on each way out of the test, including the skip below
    // and a failed assertion. The fixture outlives this local, so the folder is writable again
    // when the temporary directory is removed.
    struct RestoreRights {
        std::string folder, file;
        ~RestoreRights() {
            chmod(folder.c_str(), 0755);
            chmod(file.c_str(), 0644);
        }
    } restore{locked.string(), file};
    // A user such as root can write despite the modes just set, and then the situation under test
    // does not exist.
    if (access(file.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore file permissions";

    std::string before = ReadBytes(file);
    LogCapture log;
    auto store = KeyValueStore::Open(file);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log.Contains(LogKind::Error, file));
    EXPECT_EQ(store->GetInt("Level"), 2) << "what was saved is still readable";
    store->SetInt("Level", 3);
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(store->GetInt("Level"), 3);
    store.reset();
    EXPECT_EQ(ReadBytes(file), before);

    // Here no file exists and none can be created, so there is nothing to read and the store works
    // from memory alone.
    auto inLockedFolder = KeyValueStore::Open((locked / "other.db").string());
    EXPECT_FALSE(inLockedFolder->IsPersistent());
    inLockedFolder->SetInt("x", 1);
    EXPECT_EQ(inLockedFolder->GetInt("x"), 1);
}

TEST_F(KeyValueStoreTest, FailedCommitKeepsChangesAndRetries) {
    auto store = Reopen();
    store->SetInt("Coin", 1);
    ASSERT_TRUE(store->Commit());

    // Another program holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock right away, without waiting for a first write. Another
    // connection can then still read but not commit.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    store->SetInt("Coin", 2);
    EXPECT_FALSE(store->Commit());
    // The second attempt shows that the change is still pending, and that the repeated failure is
    // not logged again.
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(log.Count(LogKind::Error), 1) << "one error per kind of failure, not one per frame";
    EXPECT_TRUE(log.Contains(LogKind::Error, path));
    EXPECT_EQ(store->GetInt("Coin"), 2);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing is set again here: the commit must write the 2 that was kept through both failures.
    EXPECT_TRUE(store->Commit());
    store = Reopen();
    EXPECT_EQ(store->GetInt("Coin"), 2);
}

TEST_F(KeyValueStoreTest, InMemoryStoreNeedsNoFile) {
    auto store = KeyValueStore::InMemory();
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->Path().empty());
    store->SetString("k", "v");
    // Here Commit succeeds although nothing is persistent, because no file was asked for. A store
    // that fell back to memory returns false instead.
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->GetString("k"), "v");
}

// A writer killed at random moments must leave either its previous or its
// latest commit, whole, and never lose a commit that had returned.
TEST_F(KeyValueStoreTest, KilledWriterLeavesNoTornOrLostCommit) {
    // All three keys get the same number in each commit, so differing values after a kill would
    // reveal a commit that was written only in part.
    const char* keys[] = {"a", "b", "c"};
    // The fixed seed gives the same delays on each run, but the exact point of the kill still
    // depends on scheduling.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int lastSeen = 0;
    for (int run = 0; run < 100; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // The child reports through this pipe, and data already written to it stays readable after
        // the child is killed.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            auto store = KeyValueStore::Open(path);
            // Counting goes on from the stored value, so the numbers grow across all runs and a
            // lost commit shows as a step back.
            int i = store->GetInt("a");
            for (;;) {
                ++i;
                for (const char* key : keys) store->SetInt(key, i);
                // The number is sent only after Commit has returned true, so each number in the
                // pipe stands for a commit that must survive. A failed commit is passed over, and
                // the loop tries the next number.
                if (store->Commit() && write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        // The parent must close its copy of the write end, or the read loop below would never
        // reach the end of the pipe.
        close(fds[1]);
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Ending by signal means that the child was still working. An exit code would mean that
        // writing to the pipe had failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";

        // Ends up as the last number received, or stays 0 if the child was killed before its first
        // report.
        int reported = 0;
        int value;
        while (read(fds[0], &value, sizeof value) == sizeof value) reported = value;
        close(fds[0]);

        LogCapture log;
        auto store = Reopen();
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_EQ(log.Count(LogKind::Error), 0) << log.Entries().front().message;
        int a = store->GetInt("a");
        ASSERT_EQ(store->GetInt("b"), a);
        ASSERT_EQ(store->GetInt("c"), a);
        // The stored value may be higher than the reported one, since the kill can fall between
        // the commit and the write to the pipe. It may not be lower.
        ASSERT_GE(a, reported);
        ASSERT_GE(a, lastSeen);
        lastSeen = a;
    }
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
    EXPECT_GT(lastSeen, 0) << "the writer never committed";
}

// Launches that start together on a fresh data folder must all end up
// saving to the file, none of them in memory only.
TEST_F(KeyValueStoreTest, LaunchesRacingOnAFreshFileAllPersist) {
    const int kLaunches = 4;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testsupport::TempDir roundDir;
        std::string file = roundDir.File("data/progress.db");
        // This pipe carries no data. The children block in read until the last write end is
        // closed, which releases them together.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kLaunches; ++i) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Each child inherits a write end too, and has to close it, or its own read would
                // wait forever.
                close(gate[1]);
                char ignored;
                if (read(gate[0], &ignored, 1) < 0) _exit(4);  // start together when the gate closes
                engine::Log::SetDefaultOutput(false);
                auto store = KeyValueStore::Open(file);
                if (!store->IsPersistent()) _exit(2);
                // Each launch writes a key of its own, so a later one cannot hide that an earlier
                // one was lost.
                store->SetInt("launch" + std::to_string(i), i + 1);
                // _exit ends the child without destructors and without returning to the test
                // runner. The store is never closed properly, so the commit alone has to make the
                // value last.
                _exit(store->Commit() ? 0 : 3);
            }
            children.push_back(child);
        }
        close(gate[0]);
        // Closing the parent's write end opens the gate, after all children have been started.
        close(gate[1]);
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "2: kept in memory only, 3: the commit failed";
        }
        auto store = KeyValueStore::Open(file);
        for (int i = 0; i < kLaunches; ++i) EXPECT_EQ(store->GetInt("launch" + std::to_string(i)), i + 1);
        EXPECT_TRUE(DamagedCopies(roundDir.Path() / "data").empty());
        // Stops at the first bad round, which keeps the output to one failure and its round
        // number.
        if (HasFailure()) break;
    }
}

// The default file system of SQLite with the disk full: writes and a growing
// WAL index fail as they do on a real full disk. Installed as the default
// while alive.
class FullDisk {
public:
    // Starts from a copy of the default file system and replaces the name, the file size, the data
    // pointer and the open call. The second argument of the register call makes it the default, so
    // stores opened by path use it without knowing.
    FullDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "tread-full-disk";
        // SQLite allocates this many bytes for each open file, so there must be room for the shim
        // and the real file behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = Open;
        methods_ = {};
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Makes the real file system the default again. Stores opened meanwhile must be closed before
    // this, because their files use the method table in this object. The tests ensure it by
    // declaring the store after the disk.
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // The registered structure points back to this object and SQLite keeps its address, so a copy
    // would not be a working disk.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    struct File {
        // Must stay the first member: SQLite passes around a pointer to it, which is cast back to
        // the whole struct.
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FullDisk*>(vfs->pAppData);
        auto* shim = reinterpret_cast<File*>(file);
        // The real file lives in the same allocation, directly after the shim.
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        int rc = self->real_->xOpen(self->real_, name, shim->real, flags, outFlags);
        // A null method table tells SQLite that there is nothing to close. It is set when the real
        // open failed or left its own table empty.
        if (rc != SQLITE_OK || !shim->real->pMethods) {
            shim->base.pMethods = nullptr;
            return rc;
        }
        // The table is filled at the first successful open, with version 0 marking it as still
        // empty, and is then shared by all files.
        if (self->methods_.iVersion == 0) self->Wrap(*shim->real->pMethods);
        shim->base.pMethods = &self->methods_;
        return rc;
    }

    void Wrap(const sqlite3_io_methods& real) {
        // The copy keeps the version number, which tells SQLite which methods exist. The pointers
        // must then be replaced, because the originals expect the real file and would be handed
        // the shim.
        methods_ = real;
        methods_.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), b, n, o);
        };
        // Each write to a file fails, even one over existing bytes, so no commit can succeed while
        // reading still works.
        methods_.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        methods_.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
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
        if (real.iVersion >= 2) {
            // A WAL index that has to grow cannot: no room for it.
            methods_.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                // The real call is told not to extend, so it returns OK with a null pointer for a
                // part that does not exist yet. If the caller wanted it created, that becomes the
                // error for an index that could not grow.
                int rc = Real(f)->pMethods->xShmMap(Real(f), region, size, 0, out);
                if (rc == SQLITE_OK && *out == nullptr && extend) return SQLITE_IOERR_SHMSIZE;
                return rc;
            };
            methods_.xShmLock = [](sqlite3_file* f, int o, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), o, n, flags);
            };
            methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            methods_.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
        }
        // These methods exist only from version 3 on; in an older table the pointers must not be
        // read.
        if (real.iVersion >= 3) {
            methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                return Real(f)->pMethods->xFetch(Real(f), o, n, p);
            };
            methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return Real(f)->pMethods->xUnfetch(Real(f), o, p);
            };
        }
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
};

TEST_F(KeyValueStoreTest, FullDiskStillShowsTheSavedProgress) {
    {
        // Saved with the real file system and closed, so that the last commit is in the file
        // itself before the disk fills up.
        auto store = Reopen();
        store->SetInt("Coin", 250);
        store->SetInt("LevelZero", 1);
        ASSERT_TRUE(store->Commit());
    }
    std::string before = ReadBytes(path);
    {
        // Declared before the store, so that it is destroyed after it and the store closes its
        // files while this file system still exists.
        FullDisk full;
        LogCapture log;
        auto store = Reopen();
        EXPECT_EQ(store->GetInt("Coin"), 250) << "an intact store is read";
        EXPECT_EQ(store->GetInt("LevelZero"), 1) << "no second first launch";
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_TRUE(store->IsReadOnly());
        ASSERT_EQ(log.Count(LogKind::Error), 1);
        EXPECT_TRUE(log.Contains(LogKind::Error, "'" + path + "' cannot be saved")) << log.Entries()[0].message;
        EXPECT_TRUE(log.Contains(LogKind::Error, "will not be saved"));
        // No log with newer commits was left behind, so the values are current and the message
        // must not suggest otherwise.
        EXPECT_FALSE(log.Contains(LogKind::Error, "may be older"));
        store->SetInt("Coin", 300);
        EXPECT_FALSE(store->Commit());
        EXPECT_EQ(store->GetInt("Coin"), 300);
    }
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
    EXPECT_EQ(ReadBytes(path), before);
    // The scope has ended and the real file system is back. The 300 set in memory is gone and the
    // committed 250 is read.
    EXPECT_EQ(Reopen()->GetInt("Coin"), 250);
}

TEST_F(KeyValueStoreTest, ProgressReadWithoutItsWriteAheadLogSaysItMayBeOlder) {
    {
        auto store = Reopen();
        store->SetInt("Coin", 250);
        ASSERT_TRUE(store->Commit());
    }
    // A launch that ended without folding its last commit into the file, and
    // a WAL index that is gone (as on a read-only mount).
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Normally the last connection to close folds the write-ahead log into the database. Switched
    // off, the value 400 stays in the log while the file itself still holds 250.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET value = 400 WHERE key = CAST('Coin' AS BLOB)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Shows that the update found its row. Keys are stored as blobs, and a comparison with plain
    // text would match nothing.
    ASSERT_EQ(sqlite3_changes(db), 1);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    // Without the index, a reader has to build it anew before it can use the log, and the full
    // disk below refuses to let it grow.
    fs::remove(path + "-shm");

    FullDisk full;
    LogCapture log;
    auto store = Reopen();
    // 400 would be the newer value, but it can be reached only through the log. The store falls
    // back to the 250 in the file and has to say so.
    EXPECT_EQ(store->GetInt("Coin"), 250) << "what the file itself holds";
    EXPECT_TRUE(log.Contains(LogKind::Error, "the progress shown may be older")) << log.Entries().at(0).message;
}

}  // namespace
