#pragma once
// Two rows of buildings along the road, packed one behind another from
// startZ until each side is 100 units long.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/math/Vector3.h"
#include "game/core/MB.h"

namespace HouseRow {

inline constexpr float RowLen = 100;

// A building's footprint can be packed: depth finite and positive (a zero
// or NaN depth would never end a row), width finite.
bool Usable(const engine::Vector3& size);

struct Place {
    int index = 0;           // into the sizes handed to Lay
    engine::Vector3 pos;     // world centre of the footprint, y = 0
};

// One row beside the road on `side` (-1 left, +1 right), from startZ + len
// until len reaches RowLen. pick(n) picks one of n usable templates; sizes
// that are not Usable are never picked. len ends as the row's new length.
std::vector<Place> Lay(int side, float roadWidth, float startZ, float& len, const std::vector<engine::Vector3>& sizes,
                       const std::function<int(int)>& pick);

}  // namespace HouseRow

class ForwardHouseSpawner : public MB {
public:
    float roadWidth = 30;  // between the two rows
    float leftLen = 0;     // of the left row built so far
    float rightLen = 0;    // of the right row built so far
    float startZ = 0;      // where both rows begin
    std::vector<engine::Template> buildings;  // every template under "Shop"

    void Awake() override;
    void Start() override;

    void CreateLeftBuildings();
    // The footprint of a template: its box collider's size times its scale,
    // as the template declares it; one that declares nothing is measured on
    // a copy once. Zero when it has no box collider.
    engine::Vector3 GetSize(const engine::Template& go);

private:
    std::map<std::string, engine::Vector3> sizes_;
};
