#pragma once
// Keeps the remotely configured A/B value. Its own single instance: the first
// manager registers itself and survives scene loads; later ones go away.
#include <string>

#include "engine/core/Ref.h"
#include "game/core/MB.h"

class ABTestManager : public MB {
public:
    static engine::Ref<ABTestManager>& Instance;  // a slot of GameWorld

    void Awake() override;
    // Reads the A/B value ("ab_test_key", "default" when missing) and logs it.
    void Init();

    const std::string& TestABVariable() const { return testABVariable_; }
    void SetTestABVariable(std::string value) { testABVariable_ = std::move(value); }

private:
    std::string testABVariable_;
};
