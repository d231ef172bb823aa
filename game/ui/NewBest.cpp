/*
 * Shows the score through its text widget when one is assigned.
 */
#include "game/ui/NewBest.h"

void NewBest::Data(float s, int, const LeaderBoardDatas&) {
    if (score) score->Data(s);
}
