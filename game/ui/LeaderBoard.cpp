/*
 * Fills a standings panel in three steps. Awake collects the image and texts of each child row
 * into places, Data sorts a copy of the records and asks PlanLeaderRows which record each row
 * shows, and LeaderBoardUIDataActive hides the row or colours and writes it. Awake has to run
 * before Data, since with places empty no row is drawn.
 */
#include "game/ui/LeaderBoard.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/A.h"
#include "game/core/GameController.h"

// "0/12" leads to child 0 and then to that child's child 12; a whole run of digits makes one
// index.
engine::Transform* FollowChildPath(engine::Transform& row, const std::string& path) {
    engine::Transform* at = &row;
    size_t i = 0;
    while (i < path.size()) {
        if (!std::isdigit(static_cast<unsigned char>(path[i]))) {
            ++i;
            continue;
        }
        long long idx = 0;
        while (i < path.size() && std::isdigit(static_cast<unsigned char>(path[i]))) {
            // The cap keeps a long run of digits from overflowing; such an index then fails the
            // child count check.
            idx = std::min<long long>(idx * 10 + (path[i] - '0'), 1'000'000);
            ++i;
        }
        if (idx >= at->ChildCount()) return nullptr;
        at = at->GetChild(static_cast<int>(idx));
        if (!at) return nullptr;
    }
    return at;
}

std::vector<LeaderRow> PlanLeaderRows(bool isHud, int rows, const LeaderBoardDatas& sorted) {
    const int n = static_cast<int>(sorted.size());
    // Null records count as not live, so callers needn't test for them.
    auto live = [&](int i) { return i >= 0 && i < n && sorted[i] && sorted[i]->isLive; };
    std::vector<LeaderRow> out(static_cast<size_t>(std::max(rows, 0)));
    if (!isHud) {
        for (int i = 0; i < rows; ++i) {
            // Place stays 0 here; only HUD rows carry a rank.
            if (live(i)) out[i] = {true, i, 0};
        }
        return out;
    }
    const int p = LeaderBoardData::PlayerIdx(sorted);
    for (int i = 0; i < rows; ++i) {
        // With fewer records than rows, the rest keep the inactive default.
        if (i >= n) continue;
        if (i < rows - 1) {
            out[i] = {live(i), i, i + 1};
        } else if (p >= i) {
            // The last row shows the player at their real rank. With 5 rows and the player at
            // index 7 it takes record 7 and place 8; at index 2 the player already has a row
            // above, so this one stays hidden.
            out[i] = {live(i), p, p + 1};
        }
    }
    return out;
}

void LeaderBoard::Awake() {
    // Cleared first so that a second run doesn't double the rows.
    places.clear();
    engine::Transform& board = tf();
    for (int i = 0; i < board.ChildCount(); ++i) {
        engine::Transform* row = board.GetChild(i);
        if (!row) continue;
        auto text = [&](const std::string& path) {
            engine::Transform* t = FollowChildPath(*row, path);
            return engine::Ref<engine::Text>(t ? t->GetGameObject().GetComponent<engine::Text>() : nullptr);
        };
        // A part that isn't found is stored as an empty reference, which the drawing step skips.
        places.emplace_back(engine::Ref<engine::Image>(row->GetGameObject().GetComponent<engine::Image>()),
                            text(nameChild), text(scoreChild), text(score2Child));
    }
}

void LeaderBoard::Data(const LeaderBoardDatas& datas) {
    LeaderBoardDatas sorted = datas;
    LeaderBoardData::Sort(sorted);
    const int rows = static_cast<int>(places.size());
    const int n = static_cast<int>(sorted.size());
    if (!isHud && rows > 0) {
        // Resize to the rows in use; each call scales the current height again.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&tf())) {
            // A height of 500 over 10 rows with 6 records becomes 300.
            const float h = rt->Size().y / static_cast<float>(rows) * static_cast<float>(std::min(n, rows));
            rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
        }
    }
    const std::vector<LeaderRow> plan = PlanLeaderRows(isHud, rows, sorted);
    static const LeaderBoardData kEmpty;
    for (int i = 0; i < rows; ++i) {
        const LeaderRow& r = plan[i];
        // active is tested first because a hidden row may carry dataIdx -1.
        const LeaderBoardData& d = r.active && sorted[r.dataIdx] ? *sorted[r.dataIdx] : kEmpty;
        LeaderBoardUIDataActive(i, r.active, r.place, d);
    }
}

void LeaderBoard::LeaderBoardUIDataActive(int idx, bool active, int place, const LeaderBoardData& data) {
    if (idx < 0 || idx >= static_cast<int>(places.size())) return;
    LeaderBoardUIData& row = places[idx];
    // A row without an image is reached through its child index instead, so it can still be
    // hidden.
    engine::GameObject* rowGo = row.bgImg ? &row.bgImg->GetGameObject()
                                          : (idx < tf().ChildCount() ? &tf().GetChild(idx)->GetGameObject() : nullptr);
    if (!active) {
        if (rowGo) rowGo->SetActive(false);
        return;
    }
    if (rowGo) rowGo->SetActive(true);
    const GameController& g = *A::GC();
    using engine::Color;
    // An all-zero colour means the name text keeps the colour it has.
    const Color none(0, 0, 0, 0);
    Color bg, name;
    if (isHud) {
        // On the HUD one of background and name takes the racer's own colour and the other the
        // fixed player or bot colour; the flag picks which.
        if (g.isLbhBgColConst) {
            bg = data.isPlayer ? g.LbhPlayerCol : g.LbhBotCol;
            name = data.col;
        } else {
            bg = data.col;
            name = data.isPlayer ? g.LbhPlayerCol : g.LbhBotCol;
        }
    } else {
        bg = data.isPlayer ? g.LbgPlayerCol : g.LbgBotCol;
        name = g.isLbgNameUseCol ? data.col : none;
    }
    if (row.bgImg) row.bgImg->SetColor(bg);
    if (row.nameTxt) {
        if (!(name.r == 0 && name.g == 0 && name.b == 0 && name.a == 0)) row.nameTxt->SetColor(name);
        row.nameTxt->SetText(data.Format(nameFormat, place));
    }
    if (row.scoreTxt) row.scoreTxt->SetText(data.Format(scoreFormat, place));
    if (row.score2Txt) row.score2Txt->SetText(data.Format(score2Format, place));
}
