#pragma once
// The level-completed screen: the level and the final standings; after
// `time` seconds (when above 0) the next level loads by itself.
#include "engine/core/Ref.h"
#include "game/core/MB.h"
#include "game/standings/LeaderBoardData.h"
#include "game/ui/FormatTxt.h"
#include "game/ui/LeaderBoard.h"

class LevelCompleted : public MB {
public:
    engine::Ref<FormatTxt> level;
    engine::Ref<LeaderBoard> leaderBoard;
    float time = 1;

    void Data(int level, const LeaderBoardDatas& datas);
};
