/*
 * Exercises the SQLite-backed key-value store on real files: what is set must read back at once,
 * and what Commit reported as saved must be there after a reopen. A store is destroyed before its
 * file is opened again, because the file belongs to one store at a time. Trouble is prepared from
 * outside: raw bytes and plain SQL connections shape the file, TestDisk imitates full, read-only
 * or failing disks, and forked children are killed or raced. The checks then compare values, the
 * store's flags, the log and the bytes left in the file.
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
#include "tests/engine/storage/TestDisk.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::LogCapture;
using engine::LogKind;

// Reads in binary mode, so comparing a file before and after a test is exact. A path that cannot
// be opened gives an empty string, because the iterator is at its end from the start.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content and creates the file when it is missing. The stream closes on return,
// so the bytes are written out before a store opens the path.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file with a plain connection, as another program would.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The text is copied before its buffer is freed, and the connection is closed before the
    // assertion, because a failing ASSERT returns at once. It returns only from this helper: the
    // calling test carries on.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Lists the databases that were moved aside. Names with "-wal" or "-journal" are left out, so one
// damaged database counts once whatever side files lie next to it. The order is whatever the
// directory iterator gives, so callers must not rely on it.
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
    // The earlier store must be gone before this is called. In "store = Reopen()" the new store is
    // opened before the old one is destroyed, which is why the tests call reset() first.
    std::unique_ptr<KeyValueStore> Reopen() { return KeyValueStore::Open(path); }
    // Has to stay above path, whose initializer uses it: members are initialized in the order they
    // are declared. GoogleTest builds a new fixture for each test, so no test sees another's file.
    testsupport::TempDir dir;
    std::string path = dir.File("progress.db");
};

using Stored = std::variant<int, float, std::string>;

struct RoundTripCase {
    std::string label;
    std::string key;
    Stored value;
};

// The kind held by the variant picks the setter. get_if gives null for the other kinds, and what
// is neither int nor float must be the string.
void Write(KeyValueStore& store, const RoundTripCase& c) {
    if (auto* i = std::get_if<int>(&c.value)) store.SetInt(c.key, *i);
    else if (auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
    else store.SetString(c.key, std::get<std::string>(c.value));
}

// Reads through the getter of the kind that was written. The defaults passed here are values that
// no case stores, so a value that is lost or kept under another kind shows up as a mismatch.
void ExpectStored(const KeyValueStore& store, const RoundTripCase& c, const char* when) {
    SCOPED_TRACE(c.label + " " + when);
    ASSERT_TRUE(store.HasKey(c.key));
    if (auto* i = std::get_if<int>(&c.value)) {
        EXPECT_EQ(store.GetInt(c.key, 12345), *i);
    } else if (auto* f = std::get_if<float>(&c.value)) {
        float read = store.GetFloat(c.key, 12345.0f);
        // NaN is not equal to itself, so it is only tested for being NaN. Other floats are
        // compared byte by byte, because == would accept 0.0 where -0.0 was stored.
        if (std::isnan(*f)) EXPECT_TRUE(std::isnan(read));
        else EXPECT_EQ(std::memcmp(&read, f, sizeof read), 0) << read << " vs " << *f;
    } else {
        EXPECT_EQ(store.GetString(c.key, "default"), std::get<std::string>(c.value));
    }
}

TEST_F(KeyValueStoreTest, EveryKindAndAwkwardKeyRoundTripsThroughTheFile) {
    using namespace std::string_literals;
    // The s suffix keeps what follows an embedded NUL: the key made of \xc3, \x28, \0 and \xff is
    // four bytes long, where a plain literal would be cut to two.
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
        auto store = Reopen();
        ASSERT_TRUE(store->IsPersistent());
        for (const auto& c : cases) Write(*store, c);
        // These reads come from changes not yet committed. The same checks after the reopen can
        // only be met from the file.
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
    // Kinds are not converted into one another: the int 3 asked for as a float gives the caller's
    // -1, not 3.0.
    EXPECT_EQ(store->GetFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("level", "d"), "d");
    EXPECT_EQ(store->GetInt("best", -1), -1);
    EXPECT_EQ(store->GetInt("name", -1), -1);

    // A write of another kind replaces the value, in the file too.
    store->SetString("level", "three");
    ASSERT_TRUE(store->Commit());
    store.reset();  // the file is one store's at a time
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
        store->SetInt("a", 100);  // never committed
        // A delete waits for the commit just like a write, so dropping the store here must bring
        // the key back in the next block.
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
        // The order within one commit counts: if the clear reached the file after the write that
        // follows it, "after" would be missing at the next reopen.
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
    // The third case has the expected table name and version number but other columns, so the
    // version alone cannot tell that the file is unusable. The last one damages a file that a
    // store really wrote.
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
             ASSERT_GE(bytes.size(), 8192u);
             // Only the second block of 4096 bytes is overwritten. The header at the start of the
             // file stays intact, so the file still looks like a database and the damage shows
             // only further in.
             std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xab');
             WriteBytes(p, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A folder for each case, so that exactly one moved copy is expected in it.
        testsupport::TempDir caseDir;
        std::string file = caseDir.File("progress.db");
        c.damage(file);
        std::string original = ReadBytes(file);

        LogCapture log;
        auto store = KeyValueStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->IsReadOnly());
        // The garbled case had stored key1, so its absence shows that the store started afresh. In
        // the other cases the key was never there.
        EXPECT_FALSE(store->HasKey("key1"));
        auto copies = DamagedCopies(caseDir.Path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(copies[0]), original) << "the damaged file is kept as it was";
        EXPECT_TRUE(log.Contains(LogKind::Error, "'" + file + "'"));
        EXPECT_TRUE(log.Contains(LogKind::Error, "'" + copies[0] + "'"));
        // SQLite's integrity report can run over several lines and begin with "*** in database
        // main ***". Neither the line breaks nor that heading may reach the log.
        for (const auto& entry : log.Entries()) {
            EXPECT_EQ(entry.message.find('\n'), std::string::npos) << "one line: " << entry.message;
            EXPECT_EQ(entry.message.find("***"), std::string::npos) << entry.message;
        }

        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Commit());
        store.reset();  // the file is one store's at a time
        store = KeyValueStore::Open(file);
        EXPECT_EQ(store->GetInt("fresh"), 1);
    }

    // A second damage, maybe in the same second, never overwrites the first copy.
    WriteBytes(path, "not a database, first");
    // The returned store is not kept, so it is destroyed at the end of the statement and the file
    // is free to be overwritten again.
    KeyValueStore::Open(path);
    WriteBytes(path, "not a database, second");
    KeyValueStore::Open(path);
    auto copies = DamagedCopies(dir.Path());
    ASSERT_EQ(copies.size(), 2u);
    // The copies are found in no set order, so the test asks only that they differ and does not
    // say which one is the first.
    EXPECT_NE(ReadBytes(copies[0]), ReadBytes(copies[1]));
}

TEST_F(KeyValueStoreTest, FileFromANewerVersionIsReadButNeverWritten) {
    // Keys and strings are cast to BLOB because SQLite never finds a text value equal to a blob,
    // so a key inserted as text would be missed by a blob lookup. Kind 0 is read back by GetInt
    // and kind 2 by GetString.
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

    store->SetInt("Coin", 999);
    // Clearing and writing go on in memory even when the file is read-only, so the "x" set after
    // the clear must still read as "y".
    store->DeleteAll();
    store->SetString("x", "y");
    EXPECT_FALSE(store->Commit()) << "the changes are not saved and must say so";
    EXPECT_EQ(store->GetString("x"), "y");
    // The store is closed before the bytes are compared, so that anything written on closing would
    // be noticed too.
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
    // The store still reports the path it was asked for, although nothing could be opened there.
    EXPECT_EQ(store->Path(), file);
    EXPECT_TRUE(log.Contains(LogKind::Error, "memory only"));
    store->SetInt("Level", 4);
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(store->GetInt("Level"), 4);
}

TEST_F(KeyValueStoreTest, ReadOnlyFolderAndFileKeepValuesInMemory) {
    TREAD_SKIP_IN_BROWSER_BUILD("make a folder read-only");
    fs::path locked = dir.Path() / "locked";
    fs::create_directory(locked);
    std::string file = (locked / "progress.db").string();
    {
        auto store = KeyValueStore::Open(file);
        store->SetInt("Level", 2);
        ASSERT_TRUE(store->Commit());
    }
    chmod(file.c_str(), 0444);
    chmod(locked.c_str(), 0555);
    // A destructor gives the rights back on every way out of the test, including a failed ASSERT
    // and GTEST_SKIP, which both return early. Without write permission on the folder, the files
    // in it could not be deleted.
    struct RestoreRights {
        std::string folder, file;
        ~RestoreRights() {
            chmod(folder.c_str(), 0755);
            chmod(file.c_str(), 0644);
        }
    } restore{locked.string(), file};
    // A user such as root can write despite mode 0444, and then the store would open normally and
    // the checks below would not apply.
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

    // Here there is no earlier file to read from and none can be created, so the store starts
    // empty and works from memory.
    auto inLockedFolder = KeyValueStore::Open((locked / "other.db").string());
    EXPECT_FALSE(inLockedFolder->IsPersistent());
    inLockedFolder->SetInt("x", 1);
    EXPECT_EQ(inLockedFolder->GetInt("x"), 1);
}

TEST_F(KeyValueStoreTest, FailedCommitKeepsChangesAndRetries) {
    // Declared before the store and so destroyed after it: the store closes while the test disk is
    // still in place.
    testsupport::TestDisk disk;
    auto store = Reopen();
    store->SetInt("Coin", 1);
    ASSERT_TRUE(store->Commit());

    disk.LeaveFree(0);
    LogCapture log;
    store->SetInt("Coin", 2);
    EXPECT_FALSE(store->Commit());
    // The second attempt fails for the same reason as the first and must add no line to the log.
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(log.Count(LogKind::Error), 1) << "one error per kind of failure, not one per frame";
    EXPECT_TRUE(log.Contains(LogKind::Error, path));
    EXPECT_EQ(store->GetInt("Coin"), 2);

    // No value means no limit. The 2 is not set again, so the next commit can only write it if the
    // failed ones kept it pending.
    disk.SetCapacity(std::nullopt);
    EXPECT_TRUE(store->Commit());
    EXPECT_TRUE(log.Contains(LogKind::Info, "works again"));
    store.reset();
    store = Reopen();
    EXPECT_EQ(store->GetInt("Coin"), 2);
}

TEST_F(KeyValueStoreTest, InMemoryStoreNeedsNoFile) {
    auto store = KeyValueStore::InMemory();
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->Path().empty());
    store->SetString("k", "v");
    // No file was asked for, so there is nothing to fail and Commit returns true. A store that
    // fell back to memory because its file could not be opened returns false instead.
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->GetString("k"), "v");
}

// A writer killed at random moments must leave either its previous or its
// latest commit, whole, and never lose a commit that had returned.
TEST_F(KeyValueStoreTest, KilledWriterLeavesNoTornOrLostCommit) {
    TREAD_SKIP_IN_BROWSER_BUILD("start processes (fork)");
    const char* keys[] = {"a", "b", "c"};
    // The fixed seed repeats the same delays in each test run, though where a kill lands in the
    // writer's work still varies.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int lastSeen = 0;
    for (int run = 0; run < 100; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            auto store = KeyValueStore::Open(path);
            // Counting goes on from the last value in the file, so the numbers rise across runs
            // and can be compared with lastSeen.
            int i = store->GetInt("a");
            for (;;) {
                ++i;
                for (const char* key : keys) store->SetInt(key, i);
                // A number is reported only after its commit has returned true, which makes the
                // last one read from the pipe a lower limit for what the file must hold.
                if (store->Commit() && write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        // While the parent kept a write end open, the read loop below would never reach the end of
        // the pipe and would hang.
        close(fds[1]);
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";

        int reported = 0;
        int value;
        while (read(fds[0], &value, sizeof value) == sizeof value) reported = value;
        close(fds[0]);

        LogCapture log;
        auto store = Reopen();
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_EQ(log.Count(LogKind::Error), 0) << log.Entries().front().message;
        int a = store->GetInt("a");
        // The three keys are written in one commit, so differing values would mean that only part
        // of it was kept.
        ASSERT_EQ(store->GetInt("b"), a);
        ASSERT_EQ(store->GetInt("c"), a);
        // A writer killed between its commit and its report leaves the file ahead: with 41
        // reported, finding 42 is fine, while 40 would be a lost commit.
        ASSERT_GE(a, reported);
        ASSERT_GE(a, lastSeen);
        lastSeen = a;
    }
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
    // Early kills may come before any commit. If all of them did, the comparisons above would have
    // held with nothing but zeros.
    EXPECT_GT(lastSeen, 0) << "the writer never committed";
}

// Power lost at any step of a first launch, from the file's set-up to its
// first save: the next launch finds a store that saves, nothing damaged, and
// never loses a save that had returned.
TEST_F(KeyValueStoreTest, PowerLostDuringTheFirstLaunchLosesNoSave) {
    bool lastedToTheEnd = false;
    // Each round lets one more step through before the cut: 0, 1, 2 and so on. The loop ends with
    // the first launch that finishes without being cut, and the limit of 200 keeps it from running
    // on if none does.
    for (int steps = 0; !lastedToTheEnd && steps < 200; ++steps) {
        SCOPED_TRACE("power cut after " + std::to_string(steps) + " steps");
        testsupport::TempDir roundDir;
        const std::string file = roundDir.File("progress.db");
        bool saved = false;
        {
            testsupport::TestDisk disk;
            disk.CutPowerAfter(steps);
            {
                auto store = KeyValueStore::Open(file);
                store->SetInt("Level", 7);
                saved = store->Commit();
            }
            // Asked after the store's block has ended, so the steps taken while closing the file
            // are covered by the cuts as well.
            lastedToTheEnd = !disk.PowerWasCut();
            // Comes after the store has closed and before the file is opened again, so the next
            // launch meets the state that a power cut would leave.
            disk.KeepOnlySynced();
        }
        LogCapture log;
        auto store = KeyValueStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_EQ(log.Count(LogKind::Error), 0) << log.Entries().front().message;
        // After a commit that returned false, both the old and the new state are allowed, so the
        // value is checked only when the save was confirmed.
        if (saved) {
            ASSERT_EQ(store->GetInt("Level"), 7);
        }
        store->SetInt("Level", 8);
        ASSERT_TRUE(store->Commit());
        store.reset();
        ASSERT_EQ(KeyValueStore::Open(file)->GetInt("Level"), 8);
    }
    EXPECT_TRUE(lastedToTheEnd) << "the launch never ran to its end";
}

// Launches that start together on a fresh data folder must all end up
// saving to the file, none of them in memory only.
TEST_F(KeyValueStoreTest, LaunchesRacingOnAFreshFileAllPersist) {
    TREAD_SKIP_IN_BROWSER_BUILD("start processes (fork)");
    const int kLaunches = 4;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testsupport::TempDir roundDir;
        std::string file = roundDir.File("data/progress.db");
        // Nothing is ever written to this pipe. The children block in read until the last write
        // end is closed, which wakes them all together with an end of file.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kLaunches; ++i) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Each child inherits a copy of the write end. If one stayed open in a waiting
                // child, the parent's close would not open the gate.
                close(gate[1]);
                char ignored;
                if (read(gate[0], &ignored, 1) < 0) _exit(4);  // start together when the gate closes
                engine::Log::SetDefaultOutput(false);
                auto store = KeyValueStore::Open(file);
                if (!store->IsPersistent()) _exit(2);
                store->SetInt("launch" + std::to_string(i), i + 1);
                // Leaving through _exit skips the store's destructor, so the committed value has
                // to be in the file without an orderly close. The locks of the process end with
                // it, and another launch can then have the file.
                _exit(store->Commit() ? 0 : 3);
            }
            children.push_back(child);
        }
        close(gate[0]);
        close(gate[1]);
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "2: kept in memory only, 3: the commit failed";
        }
        auto store = KeyValueStore::Open(file);
        // Launch 0 stores 1 and launch 3 stores 4. No launch stores 0, so a missing key, which
        // reads as 0, cannot pass for a saved one.
        for (int i = 0; i < kLaunches; ++i) EXPECT_EQ(store->GetInt("launch" + std::to_string(i)), i + 1);
        EXPECT_TRUE(DamagedCopies(roundDir.Path() / "data").empty());
        if (HasFailure()) break;
    }
}

TEST_F(KeyValueStoreTest, FullDiskStillShowsTheSavedProgress) {
    {
        auto store = Reopen();
        store->SetInt("Coin", 250);
        store->SetInt("LevelZero", 1);
        ASSERT_TRUE(store->Commit());
    }
    std::string before = ReadBytes(path);
    {
        testsupport::TestDisk disk;
        // With no room for new bytes, the store can open only if reading the saved values does not
        // depend on writing something first.
        disk.SetCapacity(0);
        LogCapture log;
        auto store = Reopen();
        EXPECT_EQ(store->GetInt("Coin"), 250) << "an intact store is read";
        EXPECT_EQ(store->GetInt("LevelZero"), 1) << "no second first launch";
        EXPECT_EQ(log.Count(LogKind::Error), 0) << "nothing failed yet";
        store->SetInt("Coin", 300);
        EXPECT_FALSE(store->Commit());
        EXPECT_FALSE(store->Commit());
        ASSERT_EQ(log.Count(LogKind::Error), 1) << "one line, not one per frame";
        EXPECT_TRUE(log.Contains(LogKind::Error, "cannot save to '" + path + "'")) << log.Entries()[0].message;
        EXPECT_TRUE(log.Contains(LogKind::Error, "kept in memory and retried"));
        EXPECT_EQ(store->GetInt("Coin"), 300);
    }
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
    // The store has been destroyed by now, so this also covers whatever closing does. The 300
    // lived only in memory, and the 250 is what the next launch reads.
    EXPECT_EQ(ReadBytes(path), before) << "quitting on a full disk leaves the file as it was";
    EXPECT_EQ(Reopen()->GetInt("Coin"), 250);
}

TEST_F(KeyValueStoreTest, ProgressReadWithoutItsWriteAheadLogSaysItMayBeOlder) {
    {
        auto store = Reopen();
        store->SetInt("Coin", 250);
        ASSERT_TRUE(store->Commit());
    }
    // A launch that ended without folding its last commit into the file, and
    // a WAL index that is gone, on a read-only mount.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Closing the last connection normally folds the log into the database and deletes it. With
    // this switch on, the 400 stays in the "-wal" file and the database itself still holds 250.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET value = 400 WHERE key = CAST('Coin' AS BLOB)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // sqlite3_exec succeeds even when an UPDATE matches no row, so the count is what proves that
    // the key was found.
    ASSERT_EQ(sqlite3_changes(db), 1);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    // Without the index the log cannot be read in the usual way, and a read-only disk gives no
    // room to build a new one. The store falls back to the 250 in the database and has to say so.
    fs::remove(path + "-shm");

    testsupport::TestDisk disk;
    disk.SetReadOnlyMedia(true);
    LogCapture log;
    auto store = Reopen();
    EXPECT_EQ(store->GetInt("Coin"), 250) << "what the file itself holds";
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log.Contains(LogKind::Error, "the progress shown may be older")) << log.Entries().at(0).message;
}

// While the game runs its file is its own: another program can neither read
// it nor take the write lock, so a save on the frame never waits for one.
TEST_F(KeyValueStoreTest, AnotherProgramCannotTakeTheFileWhileTheStoreIsOpen) {
    auto store = Reopen();
    store->SetInt("Coin", 1);
    ASSERT_TRUE(store->Commit());

    sqlite3* other = nullptr;
    // Opening succeeds even now, because SQLite does not lock or read the file until the first
    // statement. The refusal shows as SQLITE_BUSY in the two calls below.
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
    EXPECT_EQ(sqlite3_exec(other, "SELECT count(*) FROM kv", nullptr, nullptr, nullptr), SQLITE_BUSY);
    sqlite3_close(other);

    store->SetInt("Coin", 2);
    EXPECT_TRUE(store->Commit());
    store.reset();
    EXPECT_EQ(Reopen()->GetInt("Coin"), 2);
}

// On a nearly full disk the pages of a mapped WAL index may have nothing
// behind them, and the first write into one kills the process (SIGBUS). The
// store never keeps its index in such a mapping: a fresh file, a saved one and
// one with a WAL left by a launch that crashed all open, read and save.
TEST_F(KeyValueStoreTest, AWalIndexThatCannotBeBackedNeverKillsTheGame) {
    TREAD_SKIP_IN_BROWSER_BUILD("mount a disk read-only");
    struct Case {
        const char* label;
        std::function<void(const std::string&)> make;
        int level;  // what the file holds
    };
    const Case cases[] = {
        {"no file yet", [](const std::string&) {}, 0},
        {"a saved file",
         [](const std::string& p) {
             auto store = KeyValueStore::Open(p);
             store->SetInt("Level", 7);
             store->Commit();
         },
         7},
        {"a WAL left by a crash",
         [](const std::string& p) {
             {
                 auto store = KeyValueStore::Open(p);
                 store->SetInt("Level", 7);
                 store->Commit();
             }
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             // Keeps the 9 in the log while the database still holds 7, so a launch that reads 9
             // has made use of the log.
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
             sqlite3_exec(db, "UPDATE kv SET value = 9 WHERE key = CAST('Level' AS BLOB)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TempDir caseDir;
        const std::string file = caseDir.File("progress.db");
        c.make(file);
        // A SIGBUS would end the whole test program. In a child it becomes an exit status that the
        // parent can report for the case at hand.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Log::SetDefaultOutput(false);
            testsupport::TestDisk disk;
            disk.SetUnbackedWalIndex(true);
            {
                // The inner block closes this store before the file is opened once more, where the
                // 8 must come from the disk.
                auto store = KeyValueStore::Open(file);
                if (store->GetInt("Level") != c.level) _exit(2);
                store->SetInt("Level", 8);
                if (!store->Commit()) _exit(3);
            }
            if (KeyValueStore::Open(file)->GetInt("Level") != 8) _exit(4);
            _exit(disk.WalIndexMaps() == 0 ? 0 : 5);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the stored level was not read, 3: the save failed, 4: it was not "
                                             "kept, 5: a WAL index was mapped";
    }
}

// A small data disk: however many races are saved, the store's files stay a
// few pages, so every save fits.
TEST_F(KeyValueStoreTest, ASmallDiskTakesEverySaveOfAThousandRaces) {
    testsupport::TestDisk disk;
    // This is 65536 bytes, or 16 of SQLite's usual 4096-byte pages. Files that grew by even one
    // page with each save would fill the disk long before the thousandth race.
    disk.SetCapacity(64 * 1024);
    auto store = Reopen();
    ASSERT_TRUE(store->IsPersistent());
    for (int race = 1; race <= 1000; ++race) {
        store->SetInt("Level", race);
        store->SetInt("Coin", race * 10);
        // The values run from 0 to 5 and shift by one with each race: tile 3 holds 2 in race 5 and
        // 3 in race 6. So every save has real changes to write.
        for (int tile = 0; tile < 12; ++tile) store->SetInt(std::to_string(tile), (race + tile) % 6);
        ASSERT_TRUE(store->Commit()) << "race " << race << ": " << disk.Used() << " bytes on the disk";
    }
    store.reset();
    EXPECT_EQ(Reopen()->GetInt("Level"), 1000);
}

// A long write-ahead log left by an earlier launch fills the disk to the last
// byte; the next launch folds it back into the file and saves again.
TEST_F(KeyValueStoreTest, ALongLogLeftOnAFullDiskIsFoldedBackAndSavingWorksAgain) {
    {
        auto store = Reopen();
        store->SetInt("Level", 1);
        ASSERT_TRUE(store->Commit());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // With automatic checkpoints off, and none at closing, each update adds at least one page to
    // the log. At 4096 bytes a page, the 199 updates come to about 800 KB, far above the 100 KB
    // asked for below.
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    for (int level = 2; level <= 200; ++level) {
        const std::string sql = "UPDATE kv SET value = " + std::to_string(level) + " WHERE key = CAST('Level' AS BLOB)";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
    const auto walBytes = fs::file_size(path + "-wal");
    ASSERT_GT(walBytes, 100u * 1024);

    testsupport::TestDisk disk;
    // Exactly the size of the two files, so no byte is free. A further save fits only if the space
    // taken by the log is used again or given back.
    disk.SetCapacity(static_cast<int64_t>(fs::file_size(path) + walBytes));
    LogCapture log;
    auto store = Reopen();
    // The updates up to 200 are in the log alone, so reading 200 shows that the log was taken into
    // account, and not just the database.
    EXPECT_EQ(store->GetInt("Level"), 200);
    store->SetInt("Level", 201);
    EXPECT_TRUE(store->Commit()) << disk.Used() << " bytes on the disk";
    // Recovering from the full disk has to go unnoticed: neither the opening nor the save may log
    // an error on the way.
    EXPECT_EQ(log.Count(LogKind::Error), 0) << log.Entries().front().message;
    store.reset();
    EXPECT_EQ(Reopen()->GetInt("Level"), 201);
}

}  // namespace
