#include "engine/services/ServicesSystem.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/Analytics.h"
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
        EXPECT_EQ(log.Contains(LogKind::Error, "1 event(s) could not be written"), c.blocked);
        EXPECT_EQ(engine::Analytics::Current().PendingCount(), 0u);
        engine::Analytics::SetCurrent(nullptr);
        engine::Store::SetCurrent(nullptr);
    }
}

}  // namespace
