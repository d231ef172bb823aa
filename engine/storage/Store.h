#pragma once
// The process-wide store that game code reads and writes, and where its file
// lives by default. Main thread only.
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class Store {
public:
    // The current store; an in-memory one is created when none was set.
    static KeyValueStore& Current();
    // Replaces the current store (null: the next Current() makes a new
    // in-memory one). The old store is closed without a commit.
    static void SetCurrent(std::unique_ptr<KeyValueStore> store);
    // Hands the current store to the caller (null when none was set); the
    // next Current() makes a new in-memory one.
    static std::unique_ptr<KeyValueStore> Release();
};

// Folder for the player's data: $XDG_DATA_HOME/tread when that is set and
// absolute, else $HOME/.local/share/tread, else ./tread-data.
std::string DefaultDataDir();
// File name of the progress store inside the data folder.
inline constexpr const char* kStoreFileName = "progress.db";
// DefaultDataDir()/progress.db.
std::string DefaultStorePath();

}  // namespace engine
