/*
 * Runs a table of web page query strings through ArgumentsFromQuery and compares each whole
 * argument list, so order and extra entries count too.
 */
#include <gtest/gtest.h>

#include "engine/app/PageQuery.h"

namespace {

TEST(PageQuery, ReadsOptionsAndFlags) {
    // A flag gives a bare --name when empty, 1 or true and nothing for 0 or no; other names keep
    // their value, even an empty one.
    auto isFlag = [](const std::string& name) { return name == "autoplay" || name == "mute"; };
    struct Case {
        const char* query;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"?level=5&seed=3&autoplay=1&mute=1", {"--level", "5", "--seed", "3", "--autoplay", "--mute"}},
        {"level=5", {"--level", "5"}},
        {"?autoplay&mute=0&level=2", {"--autoplay", "--level", "2"}},
        {"?mute=true&autoplay=no", {"--mute"}},
        {"?data-dir=%2Fmy%20saves&remote-config=a+b", {"--data-dir", "/my saves", "--remote-config", "a b"}},
        {"?level=", {"--level", ""}},
        {"?size=100%zz", {"--size", "100%zz"}},  // not an escape: kept as typed
        {"?=3&-x=1&--level=2&&", {}},             // no name, or one that would read as an option itself
        {"", {}},
        {"?", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ArgumentsFromQuery(c.query, isFlag), c.args) << c.query;
}

}  // namespace
