// Test main: quiet engine log by default (tests that want the entries use a
// LogCapture), everything else as GoogleTest's own main.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("TREAD_TEST_LOG")) engine::Log::SetDefaultOutput(false);
    return RUN_ALL_TESTS();
}
