#pragma once
// The social-network SDK, kept locally: initialisation completes at once and
// activations are counted. The window driver reports focus changes through
// NotifyGameShown so the game can pause. Main thread only.
#include <functional>

namespace engine {

class SocialSdk {
public:
    // The process-wide instance.
    static SocialSdk& Current();

    bool IsInitialized() const { return initialized_; }
    // Initialises; `onInitComplete` runs before Init returns. `onHideGame`
    // is kept and called by NotifyGameShown. Either may be empty.
    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame);
    // Reports that the application was activated (counted).
    void ActivateApp();
    int ActivationCount() const { return activations_; }
    // The window lost (false) or regained (true) focus, or was minimised;
    // forwarded to the hide/show callback when one is set.
    void NotifyGameShown(bool shown);
    // Back to never initialised, no callbacks, no activations. For tests.
    void Reset();

private:
    bool initialized_ = false;
    int activations_ = 0;
    std::function<void(bool)> onHide_;
};

}  // namespace engine
