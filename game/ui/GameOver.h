#pragma once
// The game-over screen: score, best and the final standings.
#include "engine/core/Ref.h"
#include "game/core/MB.h"
#include "game/standings/LeaderBoardData.h"
#include "game/ui/FormatTxt.h"
#include "game/ui/LeaderBoard.h"

class GameOver : public MB {
public:
    engine::Ref<FormatTxt> score;
    engine::Ref<FormatTxt> best;
    engine::Ref<LeaderBoard> leaderBoard;

    void Data(float score, float best, int level, const LeaderBoardDatas& datas);
};
