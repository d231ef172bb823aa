/*
 * Gives the racers their records at level start and collects them for ranking. SetDatas passes new
 * records through CreateName, which also builds the labels, and leaves the player's to
 * SetPlayerData. GetDatas returns pointers to the racers' own records, so sorting its list moves
 * no racer, while editing a record reaches the racer that holds it.
 */
#include "game/standings/LeaderBoardData.h"

#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
#include "game/standings/Character.h"
#include "game/standings/Standings.h"
#include "util/Rnd.h"

void LeaderBoardData::SetDatas() {
    auto& racers = A::Characters();
    const int n = static_cast<int>(racers.size());
    GameController* gc = A::GC();
    const std::vector<std::string> names = Rnd::List(A::Names, n);
    const std::vector<engine::Color> colours = Rnd::List(gc->botCols, n);
    for (int i = 0; i < n; ++i) {
        Character* c = racers[static_cast<std::size_t>(i)].Get();
        if (!c) continue;
        // The player is recognised by the flag on the record it already holds; SetPlayerData sets
        // that flag again on the new one.
        if (c->data && c->data->isPlayer) {
            // The index still advances, so the name and colour drawn for this slot go unused.
            SetPlayerData("");
            continue;
        }
        // With 5 colours drawn for 8 racers, rivals at indexes 5 to 7 would be white.
        const engine::Color col = i < static_cast<int>(colours.size()) ? colours[static_cast<std::size_t>(i)]
                                                                        : engine::Color::white;
        c->CreateName(std::make_shared<LeaderBoardData>(names[static_cast<std::size_t>(i)], 0.0f, 0.0f, false, true,
                                                        col));
    }
}

void LeaderBoardData::SetPlayerData(const std::string& name) {
    ::Player* p = A::Player();
    if (!p) return;
    p->CreateName(
        std::make_shared<LeaderBoardData>(Standings::Clip(name), 0.0f, 0.0f, true, true, A::GC()->playerCol));
}

LeaderBoardDatas LeaderBoardData::GetDatas() {
    LeaderBoardDatas out;
    for (auto& c : A::Characters()) {
        if (c) out.push_back(c->data);
    }
    return out;
}

void LeaderBoardData::Sort(LeaderBoardDatas& datas) { Standings::Sort(datas); }

int LeaderBoardData::PlayerIdx(const LeaderBoardDatas& datas) { return Standings::PlayerIdx(datas); }

void LeaderBoardData::RemoveNames() {
    for (auto& c : A::Characters()) {
        if (c) c->RemoveName();
    }
}

std::string LeaderBoardData::Format(const std::string& format, int place) const {
    return Standings::Format(*this, format, place);
}
