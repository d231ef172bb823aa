#include "game/standings/LeaderBoardData.h"

#include "game/core/A.h"
#include "game/standings/Character.h"

LeaderBoardDatas LeaderBoardData::GetDatas() {
    LeaderBoardDatas out;
    for (auto& c : A::Characters()) {
        if (c) out.push_back(c->data);
    }
    return out;
}

void LeaderBoardData::RemoveNames() {
    for (auto& c : A::Characters()) {
        if (c) c->RemoveName();
    }
}
