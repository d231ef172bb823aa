#pragma once
// One racer's standings record. Records are shared: a racer holds its own,
// and the lists handed to the screens point at those same records.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

class LeaderBoardData;
using LeaderBoardDatas = std::vector<std::shared_ptr<LeaderBoardData>>;

class LeaderBoardData {
public:
    std::string name;
    float score = 0;
    float score2 = 0;
    bool isPlayer = false;
    bool isLive = true;
    engine::Color col = engine::Color::white;

    LeaderBoardData() = default;
    LeaderBoardData(std::string name, float score, float score2, bool isPlayer, bool isLive, engine::Color col)
        : name(std::move(name)), score(score), score2(score2), isPlayer(isPlayer), isLive(isLive), col(col) {}

    // Level start: distinct generated names and colours for the rivals, an
    // empty-named record for the player's car (the start button names it).
    static void SetDatas();
    // A fresh record with this name (at most 24 characters kept) for the
    // player's car; nothing when there is no player car.
    static void SetPlayerData(const std::string& name);
    // A new list of every racer's own record, in the order of A::Characters.
    static LeaderBoardDatas GetDatas();
    // Reorders into standings order (see Standings::Sort).
    static void Sort(LeaderBoardDatas& datas);
    // Index of the first player record, -1 when there is none.
    static int PlayerIdx(const LeaderBoardDatas& datas);
    // Clears every racer's name label.
    static void RemoveNames();

    // The row text for a template with "(name)", "(score)", "(score2)", "(place)".
    std::string Format(const std::string& format, int place) const;
};
