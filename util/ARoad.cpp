/*
 * Lays out a road cell by cell on an integer grid. A cell's dir is the step that leaves it, so
 * each new position follows from the previous cell's step and the last two positions; that triple
 * is the state passed between the functions. RoadCreateDatas joins a straight start, a random
 * middle found by backtracking, and a straight end. The search tests each candidate with
 * RoadIsOverlap before adding it to the shared list.
 */
#include "util/ARoad.h"

#include <cmath>

#include "util/A.h"
#include "util/Q.h"

using engine::Vector3;
using engine::Vector3Int;

namespace A {
namespace {

Vector3 ToFloat(const Vector3Int& v) {
    return Vector3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

// Half to even, as the default rounding mode does.
int RoundEven(float f) { return static_cast<int>(std::nearbyint(f)); }

// Backtracking can grow exponentially with length, so all levels of one search draw on this single
// count.
constexpr int kSearchBudget = 100000;

// Places one cell per level: prvDir leads into it and curDir will lead out of it. On success the
// cells stay in datas; on failure the level removes its own cell, so the caller sees the list as
// it was.
void Search(RoadDir prvDir, RoadDir curDir, const Vector3Int& prvPrvPos, const Vector3Int& prvPos, int iLen, int len,
            std::vector<RoadData>& datas, bool& isDone, int& callsLeft) {
    if (isDone || callsLeft <= 0) return;
    --callsLeft;
    if (iLen >= len) {
        isDone = true;
        return;
    }
    const Vector3Int curPos = RoadCurPos(prvDir, prvPrvPos, prvPos);
    // Tests three cells: this one, the one curDir leads to, and one straight beyond. For the last
    // cell of the random middle, the latter two are where the straight end begins.
    if (RoadIsOverlap(prvDir, prvPrvPos, prvPos, {curDir, RoadDir::F, RoadDir::F}, datas)) return;
    datas.emplace_back(curDir, curPos, RoadCurRot(prvPos, curPos));
    std::vector<RoadDir> next = {RoadDir::LD, RoadDir::FD, RoadDir::RD, RoadDir::L, RoadDir::F,
                                 RoadDir::R,  RoadDir::LU, RoadDir::FU, RoadDir::RU};
    Shuffle(next);
    // The state moves on by one cell. Once isDone is set or the budget is spent, the remaining
    // calls return at once.
    for (RoadDir c : next) Search(curDir, c, prvPos, curPos, iLen + 1, len, datas, isDone, callsLeft);
    if (!isDone) datas.pop_back();
}

}  // namespace

Vector3Int RoadOffset(RoadDir dir) {
    switch (dir) {
        case RoadDir::LD: return {-1, -1, 0};
        case RoadDir::FD: return {0, -1, 1};
        case RoadDir::RD: return {1, -1, 0};
        case RoadDir::L: return {-1, 0, 0};
        case RoadDir::F: return {0, 0, 1};
        case RoadDir::R: return {1, 0, 0};
        case RoadDir::LU: return {-1, 1, 0};
        case RoadDir::FU: return {0, 1, 1};
        case RoadDir::RU: return {1, 1, 0};
    }
    return {0, 0, 1};
}

bool RoadClimbs(RoadDir dir) { return dir == RoadDir::LU || dir == RoadDir::FU || dir == RoadDir::RU; }
bool RoadDescends(RoadDir dir) { return dir == RoadDir::LD || dir == RoadDir::FD || dir == RoadDir::RD; }

// The two positions must differ, or there is no heading. From (0, 0, -2) and (0, 0, -1) the
// heading is +z, so F gives (0, 0, 0) and R gives (1, 0, -1). Rotation leaves small float errors,
// and rounding keeps 0.9999999 from being cut to 0.
Vector3Int RoadCurPos(RoadDir prvDir, const Vector3Int& prvPrvPos, const Vector3Int& prvPos) {
    const engine::Quaternion heading = Q::LookRot(ToFloat(prvPos) - ToFloat(prvPrvPos), Vector3(0, 1, 0));
    const Vector3 p = ToFloat(prvPos) + heading * ToFloat(RoadOffset(prvDir));
    return {RoundEven(p.x), RoundEven(p.y), RoundEven(p.z)};
}

// The stored rotation is a result only; RoadCurPos works out the heading again from positions.
engine::Quaternion RoadCurRot(const Vector3Int& prvPos, const Vector3Int& curPos) {
    return Q::LookRot(ToFloat(curPos) - ToFloat(prvPos));
}

Vector3Int RoadDatasPos(const std::vector<RoadData>& datas, int i) {
    // Cells -2 and -1 differ by (0, 0, 1), which gives an empty path a +z heading and puts its
    // first cell at the origin.
    if (i < 0) return {0, 0, i};
    return datas[static_cast<size_t>(i)].pos;
}

std::vector<RoadData> RoadDirs2Datas(const std::vector<RoadDir>& dirs) {
    std::vector<RoadData> datas;
    for (int i = 0; i < static_cast<int>(dirs.size()); ++i) {
        // Cell i is placed by step i - 1, so {R, F} gives (0, 0, 0) and (1, 0, 0), and the last
        // step moves nothing.
        const RoadDir prvDir = i == 0 ? RoadDir::F : datas[i - 1].dir;
        const Vector3Int pos = RoadCurPos(prvDir, RoadDatasPos(datas, i - 2), RoadDatasPos(datas, i - 1));
        datas.emplace_back(dirs[i], pos, RoadCurRot(RoadDatasPos(datas, i - 1), pos));
    }
    return datas;
}

std::vector<RoadData> RoadCreateDatas(int n, int staF, int endF) {
    std::vector<RoadData> datas;
    auto count = [&] { return static_cast<int>(datas.size()); };
    for (int i = 0; i < staF; ++i) {
        const Vector3Int pos = RoadCurPos(RoadDir::F, RoadDatasPos(datas, count() - 2), RoadDatasPos(datas, count() - 1));
        datas.emplace_back(RoadDir::F, pos, RoadCurRot(RoadDatasPos(datas, count() - 1), pos));
    }
    bool isDone = false;
    // When staF and endF use up n, the search succeeds at once and adds nothing. If it gives up,
    // the result holds only the straight cells.
    RoadCreateData(RoadDir::F, RoadDir::F, RoadDatasPos(datas, count() - 2), RoadDatasPos(datas, count() - 1), 0,
                   n - staF - endF, datas, isDone);
    for (int i = 0; i < endF; ++i) {
        // With fewer than two cells so far, the virtual cells behind the start stand in.
        const RoadDir lastDir = count() > 0 ? datas.back().dir : RoadDir::F;
        const Vector3Int before = RoadDatasPos(datas, count() - 2), last = RoadDatasPos(datas, count() - 1);
        const Vector3Int pos = RoadCurPos(lastDir, before, last);
        datas.emplace_back(RoadDir::F, pos, RoadCurRot(last, pos));
    }
    return datas;
}

void RoadCreateData(RoadDir prvDir, RoadDir curDir, const Vector3Int& prvPrvPos, const Vector3Int& prvPos, int iLen,
                    int len, std::vector<RoadData>& datas, bool& isDone) {
    // Each outer call gets a full budget. isDone must come in false, or the search returns without
    // adding a cell.
    int callsLeft = kSearchBudget;
    const size_t before = datas.size();
    Search(prvDir, curDir, prvPrvPos, prvPos, iLen, len, datas, isDone, callsLeft);
    if (!isDone) datas.resize(before);  // out of budget mid-way: leave no half path
}

bool RoadIsOverlap(RoadDir prvDir, const Vector3Int& prvPrvPos, const Vector3Int& prvPos,
                   const std::vector<RoadDir>& dirs, const std::vector<RoadData>& datas) {
    std::vector<Vector3Int> cells;
    RoadDir pd = prvDir;
    Vector3Int ppp = prvPrvPos, pp = prvPos;
    for (RoadDir d : dirs) {
        // cells[k] is the cell that dirs[k] leaves, so the first one depends only on the state
        // passed in.
        const Vector3Int c = RoadCurPos(pd, ppp, pp);
        cells.push_back(c);
        pd = d, ppp = pp, pp = c;
    }
    auto up = [](Vector3Int v, int dy) { return Vector3Int(v.x, v.y + dy, v.z); };
    for (const RoadData& D : datas) {
        const Vector3Int P = D.pos;
        for (size_t k = 0; k < cells.size(); ++k) {
            const Vector3Int C = cells[k];
            const RoadDir dk = dirs[k];
            if (P == C) return true;
            if (RoadClimbs(dk)) {
                // A climbing cell needs the space above it. Two above, only a descending cell
                // collides: on the same heading, FU from (0, 0, 0) and FD from (0, 2, 0) both
                // reach (0, 1, 1).
                if (P == up(C, 1) || (P == up(C, 2) && RoadDescends(D.dir))) return true;
            } else if (RoadDescends(dk)) {
                if (P == up(C, -1) || (P == up(C, -2) && RoadClimbs(D.dir))) return true;
            } else {
                // Level cells may be stacked directly. A descending cell just above, or a climbing
                // one just below, would enter the same next cell.
                if ((P == up(C, 1) && RoadDescends(D.dir)) || (P == up(C, -1) && RoadClimbs(D.dir))) return true;
            }
        }
    }
    return false;
}

void RoadAddDatas(RoadDir prvDir, const Vector3Int& prvPrvPos, const Vector3Int& prvPos,
                  const std::vector<RoadDir>& dirs, std::vector<RoadData>& datas, RoadDir& refCurDir,
                  Vector3Int& refPrvPos, Vector3Int& refCurPos) {
    // The start state is copied first, so a caller can pass the same variables as input and output
    // and chain calls. With no steps, the outputs return that state.
    RoadDir pd = prvDir;
    Vector3Int ppp = prvPrvPos, pp = prvPos;
    refCurDir = prvDir;
    refPrvPos = prvPrvPos;
    refCurPos = prvPos;
    for (RoadDir d : dirs) {
        const Vector3Int c = RoadCurPos(pd, ppp, pp);
        datas.emplace_back(d, c, RoadCurRot(pp, c));
        refCurDir = d, refPrvPos = pp, refCurPos = c;
        pd = d, ppp = pp, pp = c;
    }
}

}  // namespace A
