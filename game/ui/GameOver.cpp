/*
 * Hands score, best and standings to whichever displays are set.
 */
#include "game/ui/GameOver.h"

void GameOver::Data(float s, float b, int, const LeaderBoardDatas& datas) {
    if (score) score->Data(s);
    if (best) best->Data(b);
    if (leaderBoard) leaderBoard->Data(datas);
}
