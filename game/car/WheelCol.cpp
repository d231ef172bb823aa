/*
 * Keeps a trigger sphere on its physics wheel and counts the terrain volumes it overlaps. Each
 * update moves the sphere to the wheel's pose; the enter and exit callbacks match the other
 * object's tag against the player's terrain tags and raise or lower the count. Both must recognise
 * the same tags, or the count drifts.
 */
#include "game/car/WheelCol.h"

#include "engine/physics/Collider.h"
#include "game/car/Player.h"
#include "game/core/A.h"

using namespace engine;

namespace {

// The tags live on the player's car; looked up again only once it is gone.
const Player* TagSource() {
    static Ref<Player> cached;
    if (!cached) cached = Ref<Player>(A::Player());
    return cached.Get();
}

}  // namespace

// Entries of `order` are told apart by first letter, and the S ones by a second letter 't' for
// stairs, otherwise snow. The result points into the player or a static fallback, so use or copy
// it at once, as OnTriggerEnter does.
const std::string* TerrainTagOf(const Collider& other, const char* const* order) {
    static const std::string kLava = "LavaTile", kBlack = "BlackTile", kWater = "WaterTile", kDirt = "DirtTile",
                             kStair = "StairTile", kSnow = "SnowTile", kIce = "IceTile";
    const Player* t = TagSource();
    const std::string& tag = other.GetGameObject().Tag();
    for (const char* const* o = order; *o; ++o) {
        const std::string* field = nullptr;
        switch (**o) {
            case 'L': field = t ? &t->LavaTile : &kLava; break;
            case 'B': field = t ? &t->BlackTile : &kBlack; break;
            case 'W': field = t ? &t->WaterTile : &kWater; break;
            case 'D': field = t ? &t->DirtTile : &kDirt; break;
            case 'S': field = (*o)[1] == 't' ? (t ? &t->StairTile : &kStair) : (t ? &t->SnowTile : &kSnow); break;
            case 'I': field = t ? &t->IceTile : &kIce; break;
            default: break;
        }
        if (field && tag == *field) return field->empty() ? nullptr : field;
    }
    return nullptr;
}

void WheelCol::Start() { sphereCollider = Ref<SphereCollider>(GetComponent<SphereCollider>()); }

void WheelCol::Update() { Follow(); }

void WheelCol::Follow() {
    if (!wheelCollider) return;
    wheelCollider->GetWorldPose(_Pos, _rot);
    tf().SetPosition(_Pos);
    if (sphereCollider) sphereCollider->SetRadius(wheelCollider->Radius() + 0.25f);
}

void WheelCol::OnTriggerEnter(Collider& other) {
    static const char* const order[] = {"Lava", "Black", "Water", "Dirt", "Stair", "Snow", "Ice", nullptr};
    const std::string* tag = TerrainTagOf(other, order);
    if (!tag) return;
    ColyTile = *tag;
    ++GT;
}

// ColyTile is left alone, so it still names the last terrain entered after the count is back at 0.
void WheelCol::OnTriggerExit(Collider& other) {
    static const char* const order[] = {"Lava", "Black", "Water", "Dirt", "Stair", "Snow", "Ice", nullptr};
    if (TerrainTagOf(other, order)) --GT;
}
