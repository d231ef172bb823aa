/*
 * Lines both sides of the road with randomly picked "Shop" buildings. Awake loads the templates;
 * Start then measures each one through GetSize, and HouseRow::Lay turns the sizes into positions
 * without touching the scene. The sizes and the templates share one index order, which is how a
 * Place leads back to its building.
 */
#include "game/track/ForwardHouseSpawner.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "util/Rnd.h"

namespace HouseRow {

bool Usable(const engine::Vector3& size) {
    return std::isfinite(size.z) && size.z > 0 && std::isfinite(size.x) && std::isfinite(size.y);
}

std::vector<Place> Lay(int side, float roadWidth, float startZ, float& len, const std::vector<engine::Vector3>& sizes,
                       const std::function<int(int)>& pick) {
    std::vector<int> usable;
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i)
        if (Usable(sizes[static_cast<std::size_t>(i)])) usable.push_back(i);
    std::vector<Place> out;
    // Leaves before the loop, where pick(0) would have no entry to choose; len stays as it was.
    if (usable.empty()) return out;
    const float s = side < 0 ? -1.0f : 1.0f;
    // The length is tested before each building, so the last one may pass the end: depths of 30
    // give 30, 60, 90 and stop at 120.
    while (len < RowLen) {
        const int index = usable[static_cast<std::size_t>(pick(static_cast<int>(usable.size())))];
        const engine::Vector3& size = sizes[static_cast<std::size_t>(index)];
        // With a road 30 wide and a building 10 wide, x is 5 + 15 = 20 from the centre line, so
        // the building's inner side lies on the road's edge.
        out.push_back({index, {s * (size.x * 0.5f + roadWidth * 0.5f), 0, startZ + len + size.z * 0.5f}});
        len += size.z;
    }
    return out;
}

}  // namespace HouseRow

void ForwardHouseSpawner::Awake() { buildings = engine::Resources::LoadAll("Shop"); }

void ForwardHouseSpawner::Start() { CreateLeftBuildings(); }

engine::Vector3 ForwardHouseSpawner::GetSize(const engine::Template& go) {
    // A template that declares its box answers without being built.
    if (go.Info() && go.Info()->hasBounds) return go.Info()->ScaledSize();
    if (auto it = sizes_.find(go.Path()); it != sizes_.end()) return it->second;
    engine::Vector3 size{0, 0, 0};
    // Built under a switched-off holder, so the copy never wakes: its
    // collider never joins the physics world (at the origin it would stand
    // where the cars start).
    engine::GameObject& holder = engine::GameObject::Create("SizeProbe");
    holder.SetActive(false);
    if (engine::Ref<engine::GameObject> copy = engine::Instantiate(go, &holder.GetTransform())) {
        if (auto* box = copy->GetComponent<engine::BoxCollider>()) {
            const engine::Vector3 b = box->Size(), sc = copy->GetTransform().LocalScale();
            size = {b.x * sc.x, b.y * sc.y, b.z * sc.z};
        }
    }
    engine::Object::Destroy(&holder);
    // A failed measurement is stored as zero too, so it is not repeated; Lay then leaves that
    // template out because its depth is not positive.
    sizes_[go.Path()] = size;
    return size;
}

void ForwardHouseSpawner::CreateLeftBuildings() {
    std::vector<engine::Vector3> sizes;
    for (const engine::Template& t : buildings) sizes.push_back(GetSize(t));
    const auto pick = [](int n) { return Rnd::Rng(0, n); };
    const auto spawn = [&](const std::vector<HouseRow::Place>& row, float yaw) {
        for (const HouseRow::Place& p : row)
            engine::Instantiate(buildings[static_cast<std::size_t>(p.index)], p.pos,
                                engine::Quaternion::Euler(0, yaw, 0), &tf());
    };
    spawn(HouseRow::Lay(-1, roadWidth, startZ, leftLen, sizes, pick), 0);
    spawn(HouseRow::Lay(+1, roadWidth, startZ, rightLen, sizes, pick), 180);
}
