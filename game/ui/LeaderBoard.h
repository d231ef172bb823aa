#pragma once
// A standings panel drawn into its row children. The HUD board keeps its
// last row for the player; result boards list the live racers and shrink to
// the rows they use.
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/core/MB.h"
#include "game/standings/LeaderBoardData.h"
#include "game/ui/LeaderBoardUIData.h"

class LeaderBoard : public MB {
public:
    bool isHud = false;
    std::string nameChild;  // child path of the name text in a row ("0/1"); empty: the row itself
    std::string nameFormat = "(name)";
    std::string scoreChild;
    std::string scoreFormat = "(score)";
    std::string score2Child;
    std::string score2Format = "(score2)";
    std::vector<LeaderBoardUIData> places;  // one per row, built at creation

    void Awake() override;
    // Draws the standings; the caller's list keeps its order.
    void Data(const LeaderBoardDatas& datas);
    // Shows or hides row `idx` and fills it from `data` with `place`.
    void LeaderBoardUIDataActive(int idx, bool active, int place, const LeaderBoardData& data);
};

// The transform a child path leads to from `row`: digits runs are child
// indices, anything else separates them. An empty path (or one with no
// digits) is the row itself; an index past the children gives null.
engine::Transform* FollowChildPath(engine::Transform& row, const std::string& path);

// What one row shows.
struct LeaderRow {
    bool active = false;
    int dataIdx = -1;  // index into the sorted records
    int place = 0;
};
// The rows of a board of `rows` rows over records already in standings order.
std::vector<LeaderRow> PlanLeaderRows(bool isHud, int rows, const LeaderBoardDatas& sorted);
