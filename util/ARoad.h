#pragma once
// Grid road generator: a path of unit cells, each step turning left or
// right, going straight, climbing or descending, found at random by
// depth-first search with backtracking so that it never runs into itself.
// Part of the A facade (the namespace is shared with util/A.h).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "util/EnumNames.h"

// The step from a cell to the next, in the cell's own frame.
enum class RoadDir : int32_t { LD = 0, FD = 1, RD = 2, L = 3, F = 4, R = 5, LU = 6, FU = 7, RU = 8 };

template <>
struct EnumNames<RoadDir> {
    static constexpr std::array names{"LD", "FD", "RD", "L", "F", "R", "LU", "FU", "RU"};
};

struct RoadData {
    RoadDir dir = RoadDir::F;   // the step from this cell to the next
    engine::Vector3Int pos;     // the cell
    engine::Quaternion rot;     // heading from the previous cell to this one
    RoadData() = default;
    RoadData(RoadDir dir, engine::Vector3Int pos, engine::Quaternion rot) : dir(dir), pos(pos), rot(rot) {}
};

namespace A {

// Offset of a step: x right, y up, z forward.
engine::Vector3Int RoadOffset(RoadDir dir);
bool RoadClimbs(RoadDir dir);
bool RoadDescends(RoadDir dir);

// The next cell: prvPos + heading(prvPrvPos -> prvPos) * offset(prvDir),
// each component rounded half to even.
engine::Vector3Int RoadCurPos(RoadDir prvDir, const engine::Vector3Int& prvPrvPos, const engine::Vector3Int& prvPos);
engine::Quaternion RoadCurRot(const engine::Vector3Int& prvPos, const engine::Vector3Int& curPos);
// datas[i].pos; for a negative i the virtual cell (0, 0, i) behind the start.
engine::Vector3Int RoadDatasPos(const std::vector<RoadData>& datas, int i);
// The path that follows the given steps, starting at (0, 0, 0).
std::vector<RoadData> RoadDirs2Datas(const std::vector<RoadDir>& dirs);
// A random path of n cells: staF straight ones first, endF straight ones last.
std::vector<RoadData> RoadCreateDatas(int n, int staF, int endF);
// One level of the search. Gives up (leaving datas as it found it) after
// 100,000 calls from the outermost one.
void RoadCreateData(RoadDir prvDir, RoadDir curDir, const engine::Vector3Int& prvPrvPos,
                    const engine::Vector3Int& prvPos, int iLen, int len, std::vector<RoadData>& datas, bool& isDone);
// Whether the steps dirs, taken from the given state, would run into datas.
bool RoadIsOverlap(RoadDir prvDir, const engine::Vector3Int& prvPrvPos, const engine::Vector3Int& prvPos,
                   const std::vector<RoadDir>& dirs, const std::vector<RoadData>& datas);
// Appends one cell per step of dirs; the last step, previous cell and new
// cell come back through the three references.
void RoadAddDatas(RoadDir prvDir, const engine::Vector3Int& prvPrvPos, const engine::Vector3Int& prvPos,
                  const std::vector<RoadDir>& dirs, std::vector<RoadData>& datas, RoadDir& refCurDir,
                  engine::Vector3Int& refPrvPos, engine::Vector3Int& refCurPos);

}  // namespace A
