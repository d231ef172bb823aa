// Terrain tiles, the finish section and the background box. A tile runs 40
// units along +z from its origin, with its road surface 20 units above the
// origin (the spawner places tiles 20 below the cars). Children at fixed
// indices are what the spawner switches:
//   0 finish section (inactive, from mid-tile on)  1 end piece  2 ground (solid)
//   3 terrain volume, tagged with the kind's tag  4, 5 obstacle groups of
//   the right and left lanes, child k = obstacle type k (inactive)
//   6 middle-tile marker (inactive)  7 "NewTileSign" volume  8 side props
//   9 snow only: the surface the cars' tracks are painted into
#include <string>

#include "content/art/SceneArt.h"
#include "content/art/SnowArt.h"
#include "content/art/TerrainArt.h"
#include "content/templates/CarTemplates.h"  // obstacle groups and the finish strip
#include "content/templates/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/TextLabel.h"
#include "game/car/Water.h"
#include "game/track/Finish.h"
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

// The finish section at mid-tile: the speed-mode finish strip (line, braking
// zone, multiplier tiles) and an arch that reads from far away.
// A pedestal of the pedestal finish: its top flush with the road at first
// (the car drives onto it), its local y counted from the tile's base as the
// podium heights are (21 runner-up, 22 winner); child 0 the winner's dressing,
// child 1 the runner-up's.
GameObject& Pedestal(const char* name, Transform& podium, float x, float z) {
    GameObject& ped = Empty(name, podium, {x, kSurface, z});
    BoxCollider& box = ped.AddComponent<BoxCollider>();
    box.SetSize({2.6f, 4, 4.4f});
    box.SetCenter({0, -2, 0});
    Box("Column", ped.GetTransform(), {0, -2, 0}, {2.6f, 4, 4.4f}, Color(0.85f, 0.85f, 0.9f));
    const struct {
        const char* label;
        Color color;
    } dress[2] = {{"1", Color(1, 0.8f, 0.15f)}, {"2", Color(0.75f, 0.78f, 0.82f)}};
    for (int i = 0; i < 2; ++i) {
        GameObject& d = Empty(i == 0 ? "Winner" : "RunnerUp", ped.GetTransform());
        Box("Band", d.GetTransform(), {0, -0.6f, -2.25f}, {2.7f, 1, 0.1f}, dress[i].color, false);
        GameObject& number = Empty("Number", d.GetTransform(), {0, -0.6f, -2.35f});
        TextLabel& l = number.AddComponent<TextLabel>();
        l.text = dress[i].label;
        l.fontSize = 64;
        l.characterSize = 0.12f;
        l.color = Color(0.1f, 0.1f, 0.12f);
        d.SetActive(false);
    }
    return ped;
}

GameObject& FinishSection(Transform& parent, bool active) {
    GameObject& section = Empty("FinishSection", parent, {0, kSurface, kLength / 2});
    Transform& t = section.GetTransform();
    BuildSpeedFinish(t);
    // The pedestal finish: a pedestal per lane after the line and a wall
    // beyond them; the finish shows these or the strip, by the spawner's mode.
    GameObject& podium = Empty("Podium", t, {0, -kSurface, 0});
    Finish& finish = section.AddComponent<Finish>();
    finish.PlayerPedestal = Ref<GameObject>(&Pedestal("PlayerPedestal", podium.GetTransform(), 1.5f, 24));
    finish.BotPedestal = Ref<GameObject>(&Pedestal("BotPedestal", podium.GetTransform(), -1.5f, 24));
    GameObject& wall = Box("Wall", t, {0, 1.5f, 40}, {kRoadWidth, 3, 1}, Color(0.8f, 0.2f, 0.15f));
    wall.AddComponent<BoxCollider>();
    finish.Wall = Ref<GameObject>(&wall);
    if (Transform* strip = t.FindDeep("Xtile")) finish.Xtile = Ref<GameObject>(&strip->GetGameObject());
    GameObject& archLeft = Box("ArchLeft", t, {-kRoadWidth / 2 - 0.4f, 3, 0.5f}, {0.5f, 6, 0.5f}, Color(0.9f, 0.9f, 0.9f));
    GameObject& archRight = Box("ArchRight", t, {kRoadWidth / 2 + 0.4f, 3, 0.5f}, {0.5f, 6, 0.5f}, Color(0.9f, 0.9f, 0.9f));
    GameObject& banner =
        Shape(PrimitiveType::Cube, "Banner", t, {0, 6, 0.5f}, {kRoadWidth + 1.3f, 1.2f, 0.3f}, art::CheckerMaterial());
    // Everything but the pedestals, which rise, stays where it is.
    for (const char* part : {"FinishRoad", "FinishLine", "Xtile"})
        if (Transform* p = t.Find(part)) MarkStatic(p->GetGameObject());
    for (GameObject* part : {&wall, &archLeft, &archRight, &banner}) MarkStatic(*part);
    section.SetActive(active);
    return section;
}

// One lane's obstacle groups, child k = obstacle type k, all hidden.
void ObstacleGroups(Transform& tile, const char* name, float lane) {
    GameObject& groups = Empty(name, tile, {0, kSurface, 0});
    for (int type = 0; type < 3; ++type) BuildObstacleGroup(type, groups.GetTransform(), lane, 24).SetActive(false);
}

// The sphere of the heaps and rocks beside the road: 32 of them can be in
// view, and at their size on screen a coarser sphere than the shared one
// (24 x 12) looks the same while the driver sets up far fewer triangles.
GameObject& Lump(const char* name, Transform& parent, const Vector3& pos, const Vector3& scale, const Color& color,
                 bool lit = true) {
    static const std::shared_ptr<Mesh> mesh = Primitives::Sphere(0.5f, 20, 10);
    GameObject& go = Shape(PrimitiveType::Sphere, name, parent, pos, scale, art::SharedColor(color, lit));
    go.GetComponent<MeshFilter>()->SetSharedMesh(mesh);
    return go;
}

// Props along both sides, one style per kind, so the terrain reads from afar.
GameObject& SideProps(Transform& parent, int kind) {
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
                    Lump("Heap", t, {px, kSurface + 0.2f, z}, {2.2f, 1.2f, 2.6f}, Color(0.97f, 0.98f, 1.0f));
                    break;
                case 4:  // black rocks with a glow
                    Lump("Rock", t, {px, kSurface + 0.3f, z}, {1.6f, 1.1f, 1.6f}, Color(0.12f, 0.10f, 0.10f));
                    Lump("Glow", t, {px, kSurface + 0.75f, z}, {0.5f, 0.4f, 0.5f}, Color(1.0f, 0.5f, 0.05f), false);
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
    return props;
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
    // Scenery drawn merged; the obstacles (knocked loose) and the finish's
    // pedestals move and are not.
    MarkStatic(end);
    GameObject& ground = Shape(PrimitiveType::Cube, "Ground", t, {0, kSurface - 0.5f, kLength / 2},  // 2
                               {kRoadWidth, 1, kLength}, art::TerrainMaterial(kind));
    ground.AddComponent<BoxCollider>();
    if (kind == 5) ground.AddComponent<Water>();  // the water flows (its material moves every step: not merged)
    else MarkStatic(ground);
    Volume("Terrain", TrackLayout::KindTag(kind), t, {0, kSurface + 0.8f, kLength / 2},  // 3
           {kRoadWidth, 1.6f, kLength});
    ObstacleGroups(t, "ObstaclesRight", 1.5f);                                   // 4
    ObstacleGroups(t, "ObstaclesLeft", -1.5f);                                   // 5
    MarkStatic(MiddleMarker(t));                                                  // 6
    Volume("NewTileSign", "NewTileSign", t, {0, kSurface + 1.5f, 3}, {kRoadWidth, 3, 1});  // 7
    MarkStatic(SideProps(t, kind));                                               // 8
    if (kind == 3) MarkStatic(art::BuildSnowSurface(t, {0, kSurface + 0.01f, kLength / 2}, kRoadWidth, kLength));  // 9
    return tile;
}

GameObject& BuildEnvCube() {
    GameObject& box = Primitives::Create(PrimitiveType::Cube, "EnvCube");
    box.GetComponent<MeshRenderer>()->SetSharedMaterial(art::FacadeMaterial());
    MarkStatic(box);  // placed once per level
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
