#pragma once
// One running game per data folder: an advisory lock (flock) on
// <folder>/tread.lock, held while the object lives and dropped by the system
// when the process ends, crashed or not. Two launches on one folder would
// each save their own progress over the other's; the second is told instead,
// with the holder's process id (written into the file).
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
public:
    // File name of the lock inside the data folder.
    static constexpr const char* kFileName = "tread.lock";

    struct Attempt {
        std::unique_ptr<DataFolderLock> lock;  // null when not taken
        bool inUse = false;    // another process holds the folder
        std::string problem;   // why not taken, for a message: "... (process 1234)"
    };

    // Takes the folder for this process without waiting, creating it when
    // missing. Not taken either because another process holds it (inUse), or
    // because no lock file can be made there (a read-only or blocked folder,
    // where the store cannot save either).
    static Attempt Take(const std::string& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
