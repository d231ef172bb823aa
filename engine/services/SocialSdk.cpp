/*
 * Keeps the hide/show callback and the activation count in one shared object, and runs the
 * completion callback inside Init.
 */
#include "engine/services/SocialSdk.h"

#include <utility>

#include "engine/log/Log.h"

namespace engine {

SocialSdk& SocialSdk::Current() {
    static SocialSdk instance;
    return instance;
}

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) {
    // Stored before the completion callback runs, so that callback can already call
    // NotifyGameShown and see the SDK as initialised.
    onHide_ = std::move(onHideGame);
    initialized_ = true;
    Log::Info("Social SDK: initialised");
    if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() { ++activations_; }

void SocialSdk::NotifyGameShown(bool shown) {
    // A copy: the callback may call Init or Reset and replace itself.
    auto callback = onHide_;
    if (callback) callback(shown);
}

void SocialSdk::Reset() {
    initialized_ = false;
    activations_ = 0;
    onHide_ = nullptr;
}

}  // namespace engine
