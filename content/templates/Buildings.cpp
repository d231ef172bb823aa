#include "content/templates/BuildingTemplates.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Primitives.h"
#include "engine/render/StaticBatches.h"

namespace content {
namespace {

using namespace engine;

// One building: a footprint (x across, z along the road), floors of a fixed
// height, colours, and a pitched roof (a house) or a flat roof with an
// awning over a shop window (a shop).
struct Kind {
    const char* name;
    float w, d;
    int floors;
    Color wall, trim, roof;
    bool shop;
};

constexpr float kFloor = 3.0f;
const Color kGlass{0.32f, 0.45f, 0.6f};
const Color kDoor{0.35f, 0.22f, 0.14f};

// clang-format off
const Kind kKinds[] = {
    {"HouseCream", 9, 12, 2, {0.93f, 0.86f, 0.7f}, {0.98f, 0.97f, 0.94f}, {0.72f, 0.25f, 0.2f}, false},
    {"HouseBlue", 8, 10, 2, {0.55f, 0.7f, 0.85f}, {0.97f, 0.97f, 0.97f}, {0.3f, 0.3f, 0.36f}, false},
    {"HouseBrick", 10, 14, 3, {0.7f, 0.38f, 0.3f}, {0.9f, 0.85f, 0.78f}, {0.28f, 0.26f, 0.3f}, false},
    {"ShopMint", 11, 16, 2, {0.62f, 0.82f, 0.7f}, {0.98f, 0.98f, 0.95f}, {0.85f, 0.3f, 0.3f}, true},
    {"ShopYellow", 10, 13, 3, {0.95f, 0.8f, 0.4f}, {0.98f, 0.96f, 0.9f}, {0.2f, 0.45f, 0.75f}, true},
    {"ShopGrey", 12, 18, 5, {0.72f, 0.73f, 0.76f}, {0.9f, 0.9f, 0.92f}, {0.95f, 0.55f, 0.2f}, true},
};
// clang-format on

void Part(Transform& parent, const char* name, const Vector3& pos, const Vector3& scale, const Color& col) {
    GameObject& p = Primitives::Create(PrimitiveType::Cube, name, col, "Lit", &parent);
    p.GetTransform().SetLocalPosition(pos);
    p.GetTransform().SetLocalScale(scale);
}

// A row of windows on each floor of the road face (+x) and both ends.
void Windows(Transform& t, const Kind& k, int firstFloor) {
    for (int f = firstFloor; f < k.floors; ++f) {
        const float y = f * kFloor + 1.6f;
        const int along = std::max(1, static_cast<int>(k.d / 3.2f));
        for (int i = 0; i < along; ++i) {
            if (f == 0 && i == 0) continue;  // the door's place
            const float z = -k.d * 0.5f + k.d * (i + 0.5f) / along;
            Part(t, "Window", {k.w * 0.5f + 0.05f, y, z}, {0.1f, 1.3f, 1.3f}, kGlass);
        }
        const int across = std::max(1, static_cast<int>(k.w / 3.2f));
        for (int i = 0; i < across; ++i) {
            const float x = -k.w * 0.5f + k.w * (i + 0.5f) / across;
            for (float s : {-1.0f, 1.0f}) Part(t, "Window", {x, y, s * (k.d * 0.5f + 0.05f)}, {1.3f, 1.3f, 0.1f}, kGlass);
        }
    }
}

GameObject& Build(const Kind& k) {
    GameObject& root = GameObject::Create(k.name);
    Transform& t = root.GetTransform();
    const float h = k.floors * kFloor;
    // The footprint the row spawner packs by; the base sits a little into
    // the ground so no gap shows where the grass lies lower.
    auto& box = root.AddComponent<BoxCollider>();
    box.SetSize({k.w, h, k.d});
    box.SetCenter({0, h * 0.5f, 0});
    Part(t, "Walls", {0, h * 0.5f - 0.25f, 0}, {k.w, h + 0.5f, k.d}, k.wall);
    const float doorZ = -k.d * 0.5f + k.d * 0.5f / std::max(1, static_cast<int>(k.d / 3.2f));
    Part(t, "Door", {k.w * 0.5f + 0.05f, 1.1f, k.shop ? -k.d * 0.35f : doorZ}, {0.12f, 2.2f, 1.4f}, kDoor);
    if (k.shop) {
        // Shop window and striped awning on the road side, a parapet on top.
        Part(t, "ShopWindow", {k.w * 0.5f + 0.05f, 1.3f, k.d * 0.1f}, {0.1f, 1.8f, k.d * 0.6f}, kGlass);
        Part(t, "Awning", {k.w * 0.5f + 0.7f, 2.65f, k.d * 0.05f}, {1.4f, 0.25f, k.d * 0.85f}, k.roof);
        Part(t, "Parapet", {0, h + 0.2f, 0}, {k.w + 0.3f, 0.4f, k.d + 0.3f}, k.trim);
        Windows(t, k, 1);
    } else {
        // A ridge along the road: a square beam turned 45 degrees, half of
        // it sunk in the walls, shows a gable at each end.
        GameObject& roof = Primitives::Create(PrimitiveType::Cube, "Roof", k.roof, "Lit", &t);
        const float side = k.w * 0.7071f;
        roof.GetTransform().SetLocalPosition({0, h, 0});
        roof.GetTransform().SetLocalEulerAngles({0, 0, 45});
        roof.GetTransform().SetLocalScale({side, side, k.d + 0.4f});
        Part(t, "Trim", {0, h, 0}, {k.w + 0.2f, 0.25f, k.d + 0.2f}, k.trim);
        Windows(t, k, 0);
    }
    MarkStatic(root);  // a house never moves: its 30-odd parts draw merged
    return root;
}

}  // namespace

void RegisterBuildingTemplates() {
    for (const Kind& k : kKinds) {
        std::string path = "Shop/";
        path += k.name;
        // The footprint box Build gives the root (unscaled, unturned).
        const float h = k.floors * kFloor;
        Resources::Register(std::move(path), [&k]() -> GameObject& { return Build(k); },
                            TemplateInfo::Box({0, h * 0.5f, 0}, {k.w, h, k.d}));
    }
}

}  // namespace content
