#pragma once
// Starts the social-network SDK and pauses the game while the SDK hides it.
#include "game/core/MB.h"

class SocialSdkInitializer : public MB {
public:
    void Awake() override;
    void InitCallback();
    // The SDK hides (false) or shows (true) the game. Showing restores the
    // time scale that was in force when the game was hidden, so a paused
    // race stays paused.
    static void OnHideGame(bool isGameShown);
};
