/*
 * Checks who gets a data folder when several ask for it: a forked child holds the lock while the
 * test process is refused, then the child is killed and the test process takes the folder itself.
 * A refusal because of another holder sets inUse and names the process, while a folder that cannot
 * hold the lock fails with inUse false and a problem text.
 */
#include "engine/storage/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TestSupport.h"

namespace {

using engine::DataFolderLock;

// A child process that takes the folder, reports through the pipe, and waits
// to be killed.
pid_t HoldInChild(const std::string& folder) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        DataFolderLock::Attempt held = DataFolderLock::Take(folder);
        const char taken = held.lock ? 1 : 0;
        // Sent only after Take has returned, so the parent's read also waits until the folder is
        // held or refused.
        if (write(ready[1], &taken, 1) != 1) _exit(1);
        // The lock lives in a local variable, so the child has to stay inside this block to keep
        // it.
        for (;;) pause();
    }
    // Once the parent's write end is closed, a child that dies before reporting makes the read
    // return 0 instead of blocking.
    close(ready[1]);
    char taken = 0;
    if (read(ready[0], &taken, 1) != 1 || !taken) child = -1;
    close(ready[0]);
    return child;
}

TEST(DataFolderLockTest, OneProcessAtATimeAndTheHolderIsNamed) {
    TREAD_SKIP_IN_BROWSER_BUILD("start processes (fork)");
    testsupport::TempDir dir;
    const std::string folder = dir.File("data/nested");  // made when missing
    const pid_t holder = HoldInChild(folder);
    ASSERT_GT(holder, 0) << "the first launch takes the folder";

    DataFolderLock::Attempt second = DataFolderLock::Take(folder);
    EXPECT_FALSE(second.lock);
    EXPECT_TRUE(second.inUse);
    EXPECT_NE(second.problem.find("in use by another running game (process " + std::to_string(holder) + ")"),
              std::string::npos)
        << second.problem;

    // A holder that crashes lets go of the folder.
    kill(holder, SIGKILL);
    // kill only sends the signal. Waiting for the child to be gone makes sure its lock has ended
    // before the folder is taken again.
    waitpid(holder, nullptr, 0);
    DataFolderLock::Attempt after = DataFolderLock::Take(folder);
    ASSERT_TRUE(after.lock) << after.problem;
    // Held in this process, the folder is refused to another taker here too.
    EXPECT_TRUE(DataFolderLock::Take(folder).inUse);
    after.lock.reset();
    EXPECT_TRUE(DataFolderLock::Take(folder).lock);
}

TEST(DataFolderLockTest, AFolderWithoutRoomForTheLockIsNotInUse) {
    testsupport::TempDir dir;
    struct Case {
        const char* label;
        std::string folder;
    };
    std::ofstream(dir.File("file")) << "a file where the folder should be";
    // A folder under the lock file's own name cannot be opened for writing as a file.
    std::filesystem::create_directories(dir.Path() / "odd" / DataFolderLock::kFileName);
    const Case cases[] = {
        {"a file in the way", dir.File("file/data")},
        {"the lock's name taken by a folder", dir.File("odd")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DataFolderLock::Attempt attempt = DataFolderLock::Take(c.folder);
        EXPECT_FALSE(attempt.lock);
        EXPECT_FALSE(attempt.inUse);
        EXPECT_FALSE(attempt.problem.empty());
    }
}

}  // namespace
