#pragma once
// Base behaviour of every racer: its standings record and name label.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/TextLabel.h"
#include "game/core/MB.h"
#include "game/standings/LeaderBoardData.h"
#include "game/ui/HWP.h"

class Character : public MB {
public:
    std::shared_ptr<LeaderBoardData> data = std::make_shared<LeaderBoardData>();
    engine::Ref<HWP> hwp;  // screen-space marker, taken from the racer's own object
    engine::Ref<engine::TextLabel> followTmp;  // label of the following name copy

    // Moves the racer under the bot spawner's object.
    void Init();
    // Adopts a record and builds the racer's labels by the game's FollowType.
    void CreateName(std::shared_ptr<LeaderBoardData> lbd);
    // Builds or hides the labels for the current FollowType (again after
    // the style changed in settings).
    void ApplyStyle();
    // Blanks the racer's labels (the following copy stays, empty).
    virtual void RemoveName();
    // A floating "+dScore" at pos (the racer's position when pos is exactly
    // zero), removed after `time` seconds.
    void AddScore(const engine::Vector3& pos, int dScore, float time);
};
