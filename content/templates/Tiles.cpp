// Terrain tiles, the finish section and the background box. A tile runs 40
// units along +z from its origin, with its road surface 20 units above the
// origin (the spawner places tiles 20 below the cars). Children at fixed
// indices are what the spawner switches:
//   0 finish section (inactive)  1 end piece  2 ground (solid)
//   3 terrain volume, tagged with the kind's tag  4, 5 obstacle groups of
//   the right and left lanes, child k = obstacle type k (inactive)
//   6 middle-tile marker (inactive)  7 "NewTileSign" volume  8 side props
#include <string>

#include "content/art/SceneArt.h"
#include "content/art/TerrainArt.h"
#include "content/templates/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextLabel.h"
#include "game/track/TrackLayout.h"

namespace content {
namespace {

using namespace engine;

constexpr float kSurface = 20;     // local y of the road surface
constexpr float kRoadWidth = 8;
constexpr float kLength = TrackLayout::kTileLength;

GameObject& Empty(const char* name, Transform& parent, const Vector3& pos = Vector3::zero) {
    GameObject& go = GameObject::Create(name, &parent);
    go.GetTransform().SetLocalPosition(pos);
    return go;
}

GameObject& Shape(PrimitiveType type, const char* name, Transform& parent, const Vector3& pos, const Vector3& scale,
                  std::shared_ptr<Material> material, const Vector3& euler = Vector3::zero) {
    GameObject& go = Primitives::Create(type, name, Color::white, "Lit", &parent);
    go.GetComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    go.GetTransform().SetLocalPosition(pos);
    go.GetTransform().SetLocalScale(scale);
    go.GetTransform().SetLocalEulerAngles(euler);
    return go;
}

GameObject& Box(const char* name, Transform& parent, const Vector3& pos, const Vector3& scale, const Color& color,
                bool lit = true) {
    return Shape(PrimitiveType::Cube, name, parent, pos, scale, art::SharedColor(color, lit));
}

// A trigger volume of a tag, centred at pos.
GameObject& Volume(const char* name, const char* tag, Transform& parent, const Vector3& pos, const Vector3& size) {
    GameObject& go = Empty(name, parent, pos);
    go.SetTag(tag);
    BoxCollider& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
    return go;
}

// A flat text lying on the road, readable from behind the cars.
void RoadText(const char* text, Transform& parent, const Vector3& pos, float size, const Color& color) {
    GameObject& go = Empty("Label", parent, pos);
    go.GetTransform().SetLocalEulerAngles({90, 0, 0});
    TextLabel& label = go.AddComponent<TextLabel>();
    label.text = text;
    label.color = color;
    label.fontSize = 48;
    label.characterSize = size;
}

// The finish: checkered line and arch at mid-tile, then a run-off strip of
// multiplier tiles inside a braking zone, closed by a wall.
GameObject& FinishSection(Transform& parent, bool active) {
    GameObject& section = Empty("FinishSection", parent, {0, 0, 0});
    Transform& t = section.GetTransform();
    const float lineZ = 20;
    Shape(PrimitiveType::Cube, "FinishLine", t, {0, kSurface + 0.02f, lineZ}, {kRoadWidth, 0.04f, 1.6f},
          art::CheckerMaterial());
    Box("ArchLeft", t, {-kRoadWidth / 2 - 0.4f, kSurface + 3, lineZ}, {0.5f, 6, 0.5f}, Color(0.9f, 0.9f, 0.9f));
    Box("ArchRight", t, {kRoadWidth / 2 + 0.4f, kSurface + 3, lineZ}, {0.5f, 6, 0.5f}, Color(0.9f, 0.9f, 0.9f));
    Shape(PrimitiveType::Cube, "Banner", t, {0, kSurface + 6, lineZ}, {kRoadWidth + 1.3f, 1.2f, 0.3f},
          art::CheckerMaterial());
    Volume("FinishVolume", "Finish", t, {0, kSurface + 1.5f, lineZ}, {kRoadWidth, 3, 1});

    // Run-off beyond the tile: the cars brake here and the last tile crossed sets the reward.
    constexpr int kMultipliers = 8;
    constexpr float kStrip = 15;
    const float runStart = kLength;
    const float runLength = kMultipliers * kStrip;
    GameObject& ground = Box("RunOff", t, {0, kSurface - 0.5f, runStart + runLength / 2},
                             {kRoadWidth, 1, runLength}, Color(0.2f, 0.2f, 0.22f));
    ground.AddComponent<BoxCollider>();
    Volume("Brake", "CollideToBrake", t, {0, kSurface + 1.5f, (lineZ + runStart + runLength) / 2},
           {kRoadWidth, 3, runStart + runLength - lineZ});
    for (int i = 0; i < kMultipliers; ++i) {
        const std::string name = std::to_string(i + 1);
        const float z = runStart + kStrip * (static_cast<float>(i) + 0.5f);
        const float hue = static_cast<float>(i) / kMultipliers;
        const Color c(0.25f + 0.7f * hue, 0.8f - 0.5f * hue, 0.3f, 1);
        GameObject& tile = Volume(name.c_str(), "FinMulti", t, {0, kSurface + 0.5f, z}, {kRoadWidth, 1, kStrip});
        Box("Paint", tile.GetTransform(), {0, -0.48f, 0}, {kRoadWidth - 0.2f, 0.04f, kStrip - 0.4f}, c, false);
        RoadText(("x" + name).c_str(), tile.GetTransform(), {0, -0.44f, 0}, 0.12f, Color::white);
    }
    Box("EndWall", t, {0, kSurface + 1.5f, runStart + runLength + 0.5f}, {kRoadWidth + 2, 3, 1},
        Color(0.85f, 0.12f, 0.10f))
        .AddComponent<BoxCollider>();
    section.SetActive(active);
    return section;
}

// One obstacle type in one lane: the group volume the cars and bumpers
// test, the obstacle, and the hint sign before it.
void ObstacleType(Transform& group, int type) {
    static constexpr const char* kGroupNames[3] = {"WoodParent", "MudParent", "Cement"};
    static constexpr const char* kObstacleNames[3] = {"Wood", "Mud", "Cement"};
    static constexpr const char* kHints[3] = {"1", "2", "3"};
    const int k = type % 3;
    GameObject& parent = Volume(kGroupNames[k], "ObstacleParent", group, {0, kSurface + 1.2f, 24}, {2.6f, 2.4f, 6});
    Transform& t = parent.GetTransform();
    GameObject& obstacle = Volume(kObstacleNames[k], "Untagged", t, {0, 0, 0}, {2.4f, 2.2f, 2});
    Transform& o = obstacle.GetTransform();
    switch (k) {
        case 0:  // a stack of wooden crates
            Box("Full", o, {0, -0.6f, 0}, {2.2f, 1.0f, 1.0f}, Color(0.62f, 0.40f, 0.18f));
            Box("Top", o, {0, 0.4f, 0}, {1.1f, 1.0f, 1.0f}, Color(0.70f, 0.47f, 0.22f));
            break;
        case 1:  // a mud pool with lumps
            Box("Full", o, {0, -1.15f, 0}, {2.4f, 0.1f, 3.2f}, Color(0.25f, 0.16f, 0.08f));
            Shape(PrimitiveType::Sphere, "Lump", o, {0.5f, -1.0f, 0.4f}, {0.9f, 0.4f, 0.9f},
                  art::SharedColor(Color(0.32f, 0.21f, 0.10f)));
            break;
        default:  // a cement block with warning stripes
            Box("Full", o, {0, -0.4f, 0}, {2.3f, 1.4f, 1.2f}, Color(0.62f, 0.62f, 0.60f));
            Box("Stripe", o, {0, -0.4f, -0.61f}, {2.3f, 0.3f, 0.02f}, Color(1.0f, 0.8f, 0.1f), false);
            break;
    }
    Volume(kHints[k], "BumperHint", t, {0, 0, -16}, {2.6f, 2.4f, 0.5f});
    parent.SetActive(false);
}

// Props along both sides, one style per kind, so the terrain reads from afar.
void SideProps(Transform& parent, int kind) {
    GameObject& props = Empty("Props", parent);
    Transform& t = props.GetTransform();
    const Color kerb = art::KerbColor(kind);
    for (int side = -1; side <= 1; side += 2) {
        const float x = side * (kRoadWidth / 2 + 0.35f);
        if (kind == 0) {  // alternating red and white kerb blocks
            for (int i = 0; i < 8; ++i)
                Box("Kerb", t, {x, kSurface + 0.1f, 2.5f + 5.0f * i}, {0.7f, 0.2f, 5.0f},
                    i % 2 ? Color(0.95f, 0.95f, 0.95f) : kerb);
        } else {
            Box("Bank", t, {x, kSurface + 0.15f, kLength / 2}, {0.7f, 0.3f, kLength}, kerb);
        }
        for (int i = 0; i < 4; ++i) {
            const float z = 5.0f + 10.0f * i + (side > 0 ? 5.0f : 0.0f);
            const float px = side * (kRoadWidth / 2 + 1.6f);
            switch (kind) {
                case 1:  // hay bales
                    Shape(PrimitiveType::Cylinder, "Bale", t, {px, kSurface + 0.6f, z}, {1.2f, 1.4f, 1.2f},
                          art::SharedColor(Color(0.86f, 0.72f, 0.32f)), {0, 0, 90});
                    break;
                case 2:  // ice spikes
                    Box("Spike", t, {px, kSurface + 1.2f, z}, {0.5f, 2.4f, 0.5f}, Color(0.70f, 0.92f, 1.0f));
                    break;
                case 3:  // snow heaps
                    Shape(PrimitiveType::Sphere, "Heap", t, {px, kSurface + 0.2f, z}, {2.2f, 1.2f, 2.6f},
                          art::SharedColor(Color(0.97f, 0.98f, 1.0f)));
                    break;
                case 4:  // black rocks with a glow
                    Shape(PrimitiveType::Sphere, "Rock", t, {px, kSurface + 0.3f, z}, {1.6f, 1.1f, 1.6f},
                          art::SharedColor(Color(0.12f, 0.10f, 0.10f)));
                    Shape(PrimitiveType::Sphere, "Glow", t, {px, kSurface + 0.75f, z}, {0.5f, 0.4f, 0.5f},
                          art::SharedColor(Color(1.0f, 0.5f, 0.05f), false));
                    break;
                case 5:  // red and white buoys
                    Shape(PrimitiveType::Cylinder, "Buoy", t, {px, kSurface + 0.4f, z}, {0.7f, 0.8f, 0.7f},
                          art::SharedColor(i % 2 ? Color(0.95f, 0.95f, 0.95f) : Color(0.9f, 0.15f, 0.1f)));
                    break;
                case 6:  // stone posts
                    Box("Post", t, {px, kSurface + 0.8f, z}, {0.6f, 1.6f, 0.6f}, Color(0.55f, 0.53f, 0.5f));
                    break;
                default:  // asphalt: lamp posts
                    Box("Lamp", t, {px, kSurface + 2.0f, z}, {0.2f, 4.0f, 0.2f}, Color(0.3f, 0.3f, 0.32f));
                    break;
            }
        }
    }
}

// Yellow chevrons in both lanes: the tile on which to swap (first levels).
GameObject& MiddleMarker(Transform& parent) {
    GameObject& marker = Empty("MiddleMarker", parent);
    Transform& t = marker.GetTransform();
    for (float lane : {-1.5f, 1.5f}) {
        for (int i = 0; i < 3; ++i) {
            const float z = 4.0f + 2.2f * i;
            Box("ChevronL", t, {lane - 0.45f, kSurface + 0.03f, z}, {0.25f, 0.04f, 1.3f}, Color(1, 0.85f, 0.1f), false)
                .GetTransform()
                .SetLocalEulerAngles({0, 35, 0});
            Box("ChevronR", t, {lane + 0.45f, kSurface + 0.03f, z}, {0.25f, 0.04f, 1.3f}, Color(1, 0.85f, 0.1f), false)
                .GetTransform()
                .SetLocalEulerAngles({0, -35, 0});
        }
    }
    marker.SetActive(false);
    return marker;
}

GameObject& BuildTile(int kind, const char* name) {
    GameObject& tile = GameObject::Create(name);
    Transform& t = tile.GetTransform();
    FinishSection(t, false);                                                      // 0
    GameObject& end = Empty("EndPiece", t);                                       // 1
    Box("Seam", end.GetTransform(), {0, kSurface + 0.01f, kLength - 0.15f}, {kRoadWidth, 0.02f, 0.3f},
        art::KerbColor(kind) * 0.8f + Color(0.1f, 0.1f, 0.1f, 0.2f));
    GameObject& ground = Shape(PrimitiveType::Cube, "Ground", t, {0, kSurface - 0.5f, kLength / 2},  // 2
                               {kRoadWidth, 1, kLength}, art::TerrainMaterial(kind));
    ground.AddComponent<BoxCollider>();
    Volume("Terrain", TrackLayout::KindTag(kind), t, {0, kSurface + 0.8f, kLength / 2},  // 3
           {kRoadWidth, 1.6f, kLength});
    for (float lane : {1.5f, -1.5f}) {                                            // 4 right, 5 left
        GameObject& group = Empty(lane > 0 ? "ObstaclesRight" : "ObstaclesLeft", t, {lane, 0, 0});
        for (int type = 0; type < 3; ++type) ObstacleType(group.GetTransform(), type);
    }
    MiddleMarker(t);                                                              // 6
    Volume("NewTileSign", "NewTileSign", t, {0, kSurface + 1.5f, 3}, {kRoadWidth, 3, 1});  // 7
    SideProps(t, kind);                                                           // 8
    return tile;
}

GameObject& BuildEnvCube() {
    GameObject& box = Primitives::Create(PrimitiveType::Cube, "EnvCube");
    box.GetComponent<MeshRenderer>()->SetSharedMaterial(art::FacadeMaterial());
    return box;
}

}  // namespace

void RegisterTileTemplates() {
    static constexpr const char* kNames[6] = {"TileBlack", "TileDirt", "TileIce", "TileSnow", "TileLava", "TileWater"};
    for (int kind = 0; kind < 6; ++kind) {
        Resources::Register(kTilePaths[kind], [kind]() -> GameObject& { return BuildTile(kind, kNames[kind]); });
    }
    Resources::Register("Tiles/TileStairs", []() -> GameObject& { return BuildTile(6, "TileStairs"); });
    Resources::Register("Tiles/Finish", []() -> GameObject& {
        GameObject& root = GameObject::Create("Finish");
        FinishSection(root.GetTransform(), true);
        return root;
    });
    Resources::Register("Tiles/EnvCube", &BuildEnvCube);
}

}  // namespace content
