#pragma once
// The new-best screen: the score that beat the best.
#include "engine/core/Ref.h"
#include "game/core/MB.h"
#include "game/standings/LeaderBoardData.h"
#include "game/ui/FormatTxt.h"

class NewBest : public MB {
public:
    engine::Ref<FormatTxt> score;

    void Data(float score, int level, const LeaderBoardDatas& datas);
};
