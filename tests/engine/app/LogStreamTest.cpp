// Listeners that misbehave must not silence the log for everyone else.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/log/Log.h"

using namespace engine;

namespace {

// The default output is a static setting shared by all tests, so it is switched back on after each
// one.
struct LogStreamTest : ::testing::Test {
    void SetUp() override { Log::SetDefaultOutput(false); }
    void TearDown() override { Log::SetDefaultOutput(true); }
};

}  // namespace

TEST_F(LogStreamTest, ThrowingListenerDoesNotStopTheStream) {
    int thrown = 0;
    int id = Log::AddListener([&](const LogEntry&) {
        // Counted before the throw, so the count shows that the listener really ran.
        ++thrown;
        throw std::runtime_error("listener broke");
    });
    // Added after the throwing listener, so it shows that the entry travels on past the exception.
    LogCapture before;
    EXPECT_NO_THROW(Log::Error("first"));
    Log::RemoveListener(id);
    LogCapture after;
    Log::Warning("second");
    // Two entries were logged, but the listener was removed before the second.
    EXPECT_EQ(thrown, 1);
    EXPECT_TRUE(before.Contains(LogKind::Error, "first"));
    EXPECT_TRUE(after.Contains(LogKind::Warning, "second"));
}

TEST_F(LogStreamTest, ListenerRemovedDuringAnEntryIsNotCalledForIt) {
    std::unique_ptr<LogCapture> victim;
    // Captures the pointer by reference because the victim is created only after this listener is
    // registered.
    int removerId = Log::AddListener([&](const LogEntry&) { victim.reset(); });
    victim = std::make_unique<LogCapture>();  // called after the remover
    auto late = std::make_unique<LogCapture>();
    Log::Info("entry");
    Log::RemoveListener(removerId);
    EXPECT_EQ(victim, nullptr);
    // The listener behind the removed one must still get the entry, exactly once.
    EXPECT_EQ(late->Count(LogKind::Info), 1);
}
