/*
 * Checks which vibration requests are accepted, recorded and passed on to the backend, and which
 * are refused with a warning. The tests share one process-wide object, so the fixture clears its
 * requests before and after each test.
 */
#include "engine/services/Haptics.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace {

using engine::HapticRequest;
using engine::Haptics;
using engine::LogCapture;
using engine::LogKind;

class HapticsTest : public testing::Test {
protected:
    void SetUp() override {
        haptics.ClearRequests();
        // The backend captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        haptics.SetBackend([this](const HapticRequest& r) { played.push_back(r.pattern); });
    }
    void TearDown() override {
        haptics.SetBackend({});
        haptics.ClearRequests();
    }
    Haptics& haptics = Haptics::Current();
    std::vector<std::vector<long long>> played;
};

TEST_F(HapticsTest, AcceptedRequestsAreRecordedAndPlayed) {
    haptics.Vibrate(20);
    haptics.VibratePattern({20, 20});
    // The repeat value is an index into the pattern, here that of the 100. Left out, it is -1.
    haptics.VibratePattern({0, 40, 100, 40}, 2);
    haptics.Vibrate(0);
    const auto& requests = haptics.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].pattern, (std::vector<long long>{20}));
    EXPECT_FALSE(requests[0].isPattern);
    EXPECT_EQ(requests[1].pattern, (std::vector<long long>{20, 20}));
    EXPECT_TRUE(requests[1].isPattern);
    EXPECT_EQ(requests[1].repeat, -1);
    EXPECT_EQ(requests[2].repeat, 2);
    EXPECT_EQ(played.size(), 4u);
    EXPECT_EQ(played[1], requests[1].pattern);
}

TEST_F(HapticsTest, BadRequestsAreRefusedWithAWarning) {
    LogCapture log;
    haptics.Vibrate(-1);
    haptics.VibratePattern({20, -5});
    haptics.VibratePattern({});
    // Index 2 lies past the end of a pattern with two entries, and values below -1 are refused
    // too.
    haptics.VibratePattern({10, 10}, 2);
    haptics.VibratePattern({10, 10}, -2);
    EXPECT_TRUE(haptics.Requests().empty());
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(log.Count(LogKind::Warning), 5);
}

}  // namespace
