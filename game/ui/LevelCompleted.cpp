/*
 * Hands the level and the standings to whichever widgets are assigned, then asks for a replay if
 * the delay is positive.
 */
#include "game/ui/LevelCompleted.h"

#include "game/core/A.h"

void LevelCompleted::Data(int l, const LeaderBoardDatas& datas) {
    if (level) level->Data(static_cast<float>(l));
    if (leaderBoard) leaderBoard->Data(datas);
    if (time > 0) A::Replay(time);
}
