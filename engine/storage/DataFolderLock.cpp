/*
 * Claims a data folder by opening its lock file and taking an exclusive flock without waiting. The
 * lock lives with the open descriptor, which the returned object owns, so closing it gives up the
 * folder. An early return leaves the lock null and a reason in the problem text.
 */
#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/log/LogText.h"

namespace engine {

DataFolderLock::Attempt DataFolderLock::Take(const std::string& folder) {
    Attempt attempt;
    std::error_code ec;
    // The error code is not read: a folder that cannot be made shows up as a failed open below.
    std::filesystem::create_directories(folder, ec);
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    // Never through a link, never waiting on a FIFO.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        attempt.problem = "the lock file '" + LogSafe(path) + "' cannot be made (" + std::strerror(errno) + ")";
        return attempt;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        attempt.problem = "'" + LogSafe(path) + "' is not a regular file";
        return attempt;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept at once, since pread and close may overwrite errno.
        const int error = errno;
        attempt.inUse = error == EWOULDBLOCK;
        if (attempt.inUse) {
            char text[32] = {};
            // The last byte stays zero to end the text for strtol: "1234\n" gives 1234, while an
            // empty file gives 0 and the message names no process.
            const ssize_t n = pread(fd, text, sizeof text - 1, 0);
            const long holder = n > 0 ? std::strtol(text, nullptr, 10) : 0;
            attempt.problem = "the data folder '" + LogSafe(folder) + "' is in use by another running game" +
                              (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string());
        } else {
            attempt.problem = "the lock file '" + LogSafe(path) + "' cannot be locked (" + std::strerror(error) + ")";
        }
        close(fd);
        return attempt;
    }
    // Only for the message of a second launch: a full disk may refuse it, and
    // the lock holds all the same.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    attempt.lock.reset(new DataFolderLock(fd));
    return attempt;
}

// The file itself stays in the folder for the next launch to lock.
DataFolderLock::~DataFolderLock() { close(fd_); }

}  // namespace engine
