/*
 * Checks which store counts as the current one and where saved data goes by default. The first
 * test takes the current store through fallback, replacement and release. The second resolves
 * default paths under several XDG_DATA_HOME and HOME values, each held by a scope guard that puts
 * the old value back.
 */
#include "engine/storage/Store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using engine::KeyValueStore;
using engine::Store;

TEST(StoreTest, CurrentFallsBackToMemoryAndCanBeSwapped) {
    Store::SetCurrent(nullptr);
    // The fallback store has to persist between calls to Current(), or the value written here
    // would be gone at the next read.
    Store::Current().SetInt("x", 1);
    EXPECT_EQ(Store::Current().GetInt("x"), 1);
    EXPECT_FALSE(Store::Current().IsPersistent());

    auto mine = KeyValueStore::InMemory();
    mine->SetInt("x", 2);
    KeyValueStore* raw = mine.get();
    Store::SetCurrent(std::move(mine));
    EXPECT_EQ(&Store::Current(), raw);
    auto released = Store::Release();
    EXPECT_EQ(released.get(), raw);
    EXPECT_EQ(Store::Current().GetInt("x"), 0) << "a fresh store after Release";
    Store::SetCurrent(nullptr);
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string before the change below, since setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals used here
    // do.
    const char* name_;
    // Empty means the variable was not set before, and the destructor then unsets it instead of
    // leaving an empty value.
    std::optional<std::string> old_;
};

TEST(StoreTest, DefaultDataDirFollowsTheEnvironment) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    // A relative or empty XDG_DATA_HOME is passed over in favour of HOME; with HOME unset or empty
    // too, the path is relative to the working directory.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/tread"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/tread"},
        {"", "/home/ann", "/home/ann/.local/share/tread"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/tread"},
        {std::nullopt, std::nullopt, "./tread-data"},
        {std::nullopt, "", "./tread-data"},
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::DefaultDataDir(), c.expected) << c.xdg.value_or("<unset>") << " " << c.home.value_or("<unset>");
    }
    ScopedEnv xdg("XDG_DATA_HOME", "/data");
    EXPECT_EQ(engine::DefaultStorePath(), "/data/tread/progress.db");
}

}  // namespace
