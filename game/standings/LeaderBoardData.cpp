#include "game/standings/LeaderBoardData.h"

#include <algorithm>

#include "util/ExtensionTypeCast.h"

#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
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

void LeaderBoardData::SetPlayerData(const std::string& name) {
    ::Player* p = A::Player();
    if (!p) return;
    const GameController* gc = A::GC();
    p->data = std::make_shared<LeaderBoardData>(name, 0.0f, 0.0f, true, true,
                                                gc ? gc->playerCol : engine::Color::white);
}

void LeaderBoardData::Sort(LeaderBoardDatas& datas) {
    auto higher = [](const std::shared_ptr<LeaderBoardData>& a, const std::shared_ptr<LeaderBoardData>& b) {
        const bool la = a && a->isLive, lb = b && b->isLive;
        if (la != lb) return la;
        return (a ? a->score : 0) > (b ? b->score : 0);
    };
    std::stable_sort(datas.begin(), datas.end(), higher);
}

int LeaderBoardData::PlayerIdx(const LeaderBoardDatas& datas) {
    for (size_t i = 0; i < datas.size(); ++i) {
        if (datas[i] && datas[i]->isPlayer) return static_cast<int>(i);
    }
    return -1;
}

std::string LeaderBoardData::Format(const std::string& format, int place) const {
    using ExtensionTypeCast::detail::NumberText;
    return A::Format(format, {"(name)", name, "(score)", NumberText(score), "(score2)", NumberText(score2), "(place)",
                              std::to_string(place)});
}
