#pragma once
// Base behaviour of every racer: its standings record and name label.
#include <memory>

#include "game/core/MB.h"
#include "game/standings/LeaderBoardData.h"

class Character : public MB {
public:
    std::shared_ptr<LeaderBoardData> data = std::make_shared<LeaderBoardData>();

    // Blanks the racer's labels.
    virtual void RemoveName() {}
};
