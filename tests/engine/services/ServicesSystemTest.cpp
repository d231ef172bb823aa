/*
 * Runs the engine's services through whole launches: set up on an Engine, usually given an event
 * or a stored value, then quit, after which the log, the files and the state left behind are
 * checked. SetUpServices puts a Store and an Analytics in place that are reached through
 * Current(). Analytics is still read after its Engine is gone, so the tests end by clearing both
 * pointers and leave nothing for the next one. Where messages matter, a LogCapture opened before
 * the set-up collects them.
 */
#include "engine/services/ServicesSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/Analytics.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/Store.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::LogKind;

// At quit nothing is retried any more: events that cannot be written are
// reported lost, never "kept for the next flush".
TEST(ServicesSystemTest, QuitFlushesAndSaysWhatWasLost) {
    testsupport::TempDir dir;
    struct Case {
        const char* label;
        bool blocked;  // a file where the data folder should be
    };
    for (const Case& c : {Case{"writable", false}, Case{"blocked", true}}) {
        SCOPED_TRACE(c.label);
        std::string dataDir = dir.File(c.label);
        // The temporary stream makes a plain file at this path and closes it at the end of the
        // statement, so no folder of that name can be created.
        if (c.blocked) std::ofstream(dataDir) << "not a folder";
        engine::LogCapture log;
        {
            engine::Engine app;
            engine::ServicesOptions options;
            options.dataDir = dataDir;
            engine::SetUpServices(app.Systems(), options);
            engine::Analytics::Current().ProgressionEvent(engine::ProgressionStatus::Start, "level_00001");
            app.Quit();
        }
        EXPECT_FALSE(log.Contains(LogKind::Error, "kept for the next flush"));
        // One event was sent, so the message counts 1. It must appear in the blocked round and be
        // absent in the writable one.
        EXPECT_EQ(log.Contains(LogKind::Error, "1 event(s) could not be written"), c.blocked);
        // A static call, so the outcome can still be asked after the Engine that quit has been
        // destroyed.
        EXPECT_EQ(engine::ServicesSystem::SavedAtQuit(), !c.blocked) << "the progress reached its file";
        EXPECT_EQ(engine::Analytics::Current().PendingCount(), 0u);
        engine::Analytics::SetCurrent(nullptr);
        engine::Store::SetCurrent(nullptr);
    }
}

// A data folder named from outside (--data-dir) reaches the log escaped: a
// line break in it cannot forge a log line of its own.
TEST(ServicesSystemTest, ADataFolderNameCannotForgeLogLines) {
    testsupport::TempDir dir;
    std::ofstream(dir.File("blocker")) << "a file where a folder should be";
    engine::LogCapture log;
    {
        engine::Engine app;
        engine::ServicesOptions options;
        // The blocker is a file, so this folder cannot be made and the failure is logged with the
        // name in it. The name carries a line feed, a carriage return and the terminal sequence
        // that clears the screen.
        options.dataDir = dir.File("blocker") + "/x\n[error] forged\r\x1b[2J";
        engine::SetUpServices(app.Systems(), options);
        engine::Store::Current().SetInt("Level", 2);
        engine::Analytics::Current().ProgressionEvent(engine::ProgressionStatus::Start, "level_00002");
        app.Quit();
    }
    // On an empty log the loop below would pass without checking anything.
    ASSERT_FALSE(log.Entries().empty());
    for (const engine::LogEntry& e : log.Entries()) {
        EXPECT_EQ(e.message.find_first_of("\n\r\x1b"), std::string::npos) << e.message;
    }
    // The doubled backslash is one character in the string, so the log must show a backslash and
    // the letter n where the name had its line break.
    EXPECT_TRUE(log.Contains(LogKind::Error, "x\\n[error] forged")) << "the name is still readable";
    engine::Analytics::SetCurrent(nullptr);
    engine::Store::SetCurrent(nullptr);
}

// A second launch on a data folder another running game holds touches
// nothing in it: its progress would be saved over the other's.
TEST(ServicesSystemTest, AFolderHeldByAnotherGameIsLeftAlone) {
    TREAD_SKIP_IN_BROWSER_BUILD("hold a file lock against itself (flock)");
    testsupport::TempDir dir;
    const std::string dataDir = dir.File("data");
    engine::DataFolderLock::Attempt other = engine::DataFolderLock::Take(dataDir);
    ASSERT_TRUE(other.lock);
    {
        engine::LogCapture log;
        engine::Engine app;
        engine::ServicesOptions options;
        options.dataDir = dataDir;
        EXPECT_FALSE(engine::SetUpServices(app.Systems(), options));
        EXPECT_TRUE(log.Contains(LogKind::Error, "in use by another running game"));
        std::string problem;
        EXPECT_FALSE(engine::SetUpServices(app.Systems(), options, &problem));
        EXPECT_NE(problem.find("in use by another running game"), std::string::npos) << problem;
        // A refused set-up still leaves a store that can be written to, but it has no file behind
        // it, so the level 9 below goes nowhere on disk.
        EXPECT_FALSE(engine::Store::Current().IsPersistent());
        engine::Store::Current().SetInt("Level", 9);
        engine::Analytics::Current().ProgressionEvent(engine::ProgressionStatus::Start, "level_00009");
        app.Quit();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / "progress.db"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / "analytics.jsonl"));

    // Frees the folder, so the next launch differs from the refused one only in that nobody holds
    // the lock.
    other.lock.reset();
    {
        engine::Engine app;
        engine::ServicesOptions options;
        options.dataDir = dataDir;
        EXPECT_TRUE(engine::SetUpServices(app.Systems(), options));
        EXPECT_TRUE(engine::Store::Current().IsPersistent());
        EXPECT_TRUE(engine::DataFolderLock::Take(dataDir).inUse) << "held while the game runs";
        app.Quit();
        // The Engine is still in scope here, so it is Quit that must release the folder, not the
        // destructor.
        EXPECT_TRUE(engine::DataFolderLock::Take(dataDir).lock) << "let go at quit";
    }
    engine::Analytics::SetCurrent(nullptr);
    engine::Store::SetCurrent(nullptr);
}

}  // namespace
