/*
 * Walks the shared SDK object through one life: reset, initialize, activate, show and hide,
 * initialize again, reset. The steps build on each other, and the resets at both ends keep state
 * from passing between tests.
 */
#include "engine/services/SocialSdk.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::SocialSdk;

TEST(SocialSdkTest, InitCompletesAtOnceAndForwardsHideAndShow) {
    SocialSdk& sdk = SocialSdk::Current();
    sdk.Reset();
    sdk.NotifyGameShown(false);  // no callback yet: nothing happens
    EXPECT_FALSE(sdk.IsInitialized());

    bool initializedInCallback = false;
    std::vector<bool> shown;
    // The completion records the state at the moment it runs, which shows the order of events
    // within Init.
    sdk.Init([&] { initializedInCallback = sdk.IsInitialized(); }, [&](bool isShown) { shown.push_back(isShown); });
    EXPECT_TRUE(initializedInCallback) << "the completion runs after the SDK is ready and before Init returns";

    sdk.ActivateApp();
    sdk.ActivateApp();
    EXPECT_EQ(sdk.ActivationCount(), 2);

    sdk.NotifyGameShown(false);
    sdk.NotifyGameShown(true);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));

    // The second Init replaces the earlier callbacks, so the next notification leaves the list at
    // two entries.
    sdk.Init({}, {});  // empty callbacks are allowed
    sdk.NotifyGameShown(false);
    EXPECT_EQ(shown.size(), 2u);

    sdk.Reset();
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(sdk.ActivationCount(), 0);
}

}  // namespace
