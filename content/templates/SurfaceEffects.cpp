// The cars' surface effects. Positions are local to the car: wheels at
// x +-0.9, z +-1.3, the ground about 0.6 below the car's origin.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/art/SnowArt.h"
#include "content/art/SnowShaders.h"
#include "content/templates/SurfaceFxTemplates.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "game/car/AntiStuckSystem.h"
#include "game/car/Player.h"
#include "game/car/PlayerParent.h"
#include "game/car/WheekTrack.h"

namespace content {
namespace {

using namespace engine;

// Emitters sit 0.1 behind the rear axle and 0.05 above the ground, so puffs start just clear of
// the wheel and the road.
constexpr float kRearZ = -1.4f;
constexpr float kWheelX = 0.9f;
constexpr float kGroundY = -0.55f;

// Soft puffs (dust, snow, spray, smoke) blend; sparks glow (the default additive one).
// Round and soft-edged, so a cloud of them reads as spray, not as squares.
std::shared_ptr<Texture2D> PuffTexture() {
    auto t = std::make_shared<Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Maps pixel centres to -1..1. The half-pixel offset keeps the disc symmetric: column
            // 0 gives -0.969 and column 31 gives 0.969.
            const float dx = (x + 0.5f) / 16.0f - 1.0f, dy = (y + 0.5f) / 16.0f - 1.0f;
            // Falls from 1 at the middle to 0 at the rim. The corners lie farther out than 1, so
            // the clamp stops them from going negative.
            const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // The factor 1.6 gives a solid core: alpha stays at 1 out to a distance of 0.375, is
            // 0.8 at 0.5 and then fades to 0.
            t->SetPixel(x, y, Color(1, 1, 1, std::min(1.0f, 1.6f * a)));
        }
    }
    // Keeps filtering at one edge from picking up texels of the opposite edge.
    t->SetWrap(WrapMode::Clamp);
    t->SetName("Puff");
    return t;
}

std::shared_ptr<Material> Puffs() {
    // Made on the first call and then shared by the emitters that do not glow, so a change to this
    // material shows in all of them.
    static std::shared_ptr<Material> m = [] {
        auto made = Material::Create("Unlit/Transparent");
        made->SetMainTexture(PuffTexture());
        return made;
    }();
    return m;
}

// The looks below are filled in by position, so reordering these floats would silently change
// every effect. The glow flag comes last so that it can be left out.
struct Look {
    Color color;
    float size, lifetime, speed, rate, gravity, cone;
    bool glow = false;
};

// One emitter at local pos, spraying back and up (pitch degrees above the road).
void Emitter(Transform& parent, const char* name, const Vector3& pos, float pitch, const Look& l) {
    GameObject& go = GameObject::Create(name, &parent);
    go.GetTransform().SetLocalPosition(pos);
    // The half turn points the emitter backwards, and the negated pitch tips it up instead of into
    // the road.
    go.GetTransform().SetLocalEulerAngles({-pitch, 180, 0});
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.startColor = l.color;
    ps.startSize = l.size;
    ps.startLifetime = l.lifetime;
    ps.startSpeed = l.speed;
    ps.emissionRateOverTime = l.rate;
    ps.gravityModifier = l.gravity;
    ps.coneAngle = l.cone;
    // Leaves ample room: the densest look emits 90 a second for 0.9 seconds, about 81 alive at
    // once.
    ps.maxParticles = 200;
    if (!l.glow) ps.material = Puffs();
}

// An effect object at local pos with an emitter behind each rear wheel
// (emitters at ground level whatever the object's own height).
GameObject& Pair(Transform& parent, const char* name, const Vector3& pos, float pitch, const Look& l) {
    GameObject& go = GameObject::Create(name, &parent);
    go.GetTransform().SetLocalPosition(pos);
    // The order matters: L becomes child 0 and R child 1, and MountSurfaceEffects switches single
    // wheels off by these indices.
    for (int side = -1; side <= 1; side += 2)
        Emitter(go.GetTransform(), side < 0 ? "L" : "R", {side * kWheelX, kGroundY - pos.y, kRearZ - pos.z}, pitch, l);
    // Only the parent is switched off, so activating it shows both emitters at once.
    go.SetActive(false);
    return go;
}

// A hidden container for a full and a half effect. Those start hidden too, so both the group and
// one of its children must be active before anything shows.
GameObject& Group(const char* name, Transform& parent) {
    GameObject& go = GameObject::Create(name, &parent);
    go.SetActive(false);
    return go;
}

TrailRenderer& Trail(Transform& parent, const char* name, float x) {
    GameObject& go = GameObject::Create(name, &parent);
    // At the rear axle, z -1.3, and 0.08 above the ground so that the trail does not sink into the
    // road.
    go.GetTransform().SetLocalPosition({x, kGroundY + 0.03f, kRearZ + 0.1f});
    TrailRenderer& tr = go.AddComponent<TrailRenderer>();
    tr.time = 0.9f;
    tr.startWidth = 0.4f;
    tr.endWidth = 0.3f;
    tr.startColor = Color(0.18f, 0.11f, 0.05f, 0.95f);
    // Same colour as the start with alpha 0, so the old end of the trail fades without changing
    // hue.
    tr.endColor = Color(0.18f, 0.11f, 0.05f, 0);
    tr.minVertexDistance = 0.3f;
    // The object itself stays active; only the renderer is off, and the renderer is what
    // WheekTrack is given.
    tr.SetEnabled(false);
    return tr;
}

Ref<GameObject> R(GameObject& go) { return Ref<GameObject>(&go); }

// Negative gravity lets dust and smoke drift upwards, while snow, water and sparks fall back. The
// wrong-wheel looks (kWrongDust and the Half ones) are larger, faster and denser than their
// counterparts.
const Look kDust{{0.88f, 0.76f, 0.56f, 0.6f}, 0.8f, 0.55f, 3, 35, -0.2f, 30};
const Look kWrongDust{{0.80f, 0.66f, 0.45f, 0.75f}, 1.1f, 0.7f, 4, 60, -0.2f, 40};
const Look kSnowFull{{0.97f, 0.98f, 1.0f, 0.9f}, 0.35f, 0.6f, 4, 45, 0.6f, 20};
const Look kSnowHalf{{0.92f, 0.95f, 1.0f, 0.95f}, 0.55f, 0.9f, 6, 90, 0.8f, 35};
const Look kWaterFull{{0.75f, 0.88f, 1.0f, 0.7f}, 0.4f, 0.5f, 4, 50, 0.7f, 20};
const Look kWaterHalf{{0.55f, 0.75f, 0.95f, 0.85f}, 0.7f, 0.9f, 7, 90, 1.0f, 40};
const Look kSparks{{1.0f, 0.85f, 0.35f, 1.0f}, 0.3f, 0.7f, 7, 80, 0.9f, 35, true};
const Look kSmoke{{0.22f, 0.2f, 0.19f, 0.55f}, 0.8f, 0.8f, 3, 14, -0.3f, 20};

}  // namespace

GameObject& BuildSnowLook() {
    GameObject& go = GameObject::Create("SnowLook");
    // No mesh is added: the object only carries the material to WheekTrack through _terrain.
    go.AddComponent<MeshRenderer>(art::SnowMaterial());
    go.SetActive(false);
    return go;
}

// Call this once the car's wheels are built: child 2 must hold the wheel models and child 3 the
// physics wheels. The effects object is appended after the existing children, so those indices
// stay valid.
GameObject& MountSurfaceEffects(Player& car, GameObject& snowLook) {
    Transform& ct = car.GetTransform();
    GameObject& holder = GameObject::Create(car.GetGameObject().Name() + " Parent");
    // The car must be attached before the follower is created, as the order of attachment sets the
    // child indices.
    ct.SetParent(&holder.GetTransform(), true);                 // 0: the car
    GameObject::Create("Follower", &holder.GetTransform());    // 1: keeps to the car
    holder.AddComponent<PlayerParent>();

    GameObject& fx = GameObject::Create("SurfaceFx", &ct);
    Transform& t = fx.GetTransform();
    WheekTrack& wt = holder.AddComponent<WheekTrack>();
    wt._terrain = R(snowLook);
    // No brush shader (a build without it): the tracks are not painted.
    const auto names = Shader::Names();
    if (std::find(names.begin(), names.end(), kSnowBrushShader) != names.end())
        wt._drawShader = Shader::Find(kSnowBrushShader);
    wt._brushSize = 56;
    wt._brushStrength = 0.8f;
    wt.leftTr = Ref<TrailRenderer>(&Trail(t, "LeftTrail", -kWheelX));
    wt.rightTr = Ref<TrailRenderer>(&Trail(t, "RightTrail", kWheelX));

    // Pair always makes two emitters, so each dust object has the opposite one switched off. That
    // child stays off when its parent is activated, and left and right can be shown separately.
    GameObject& left = Pair(t, "LeftDust", Vector3::zero, 45, kDust);
    left.GetTransform().GetChild(1)->GetGameObject().SetActive(false);  // one wheel each
    GameObject& right = Pair(t, "RightDust", Vector3::zero, 45, kDust);
    right.GetTransform().GetChild(0)->GetGameObject().SetActive(false);
    wt.leftDust = R(left);
    wt.rightDust = R(right);
    // The lower origin does not move the emitters, since Pair subtracts it again.
    GameObject& wa = Pair(t, "WorngDustA", {0, -0.25f, 0}, 50, kWrongDust);
    wa.GetTransform().GetChild(1)->GetGameObject().SetActive(false);
    GameObject& wb = Pair(t, "WorngDustB", {0, -0.25f, 0}, 50, kWrongDust);
    wb.GetTransform().GetChild(0)->GetGameObject().SetActive(false);
    wt.WorngDustA = R(wa);
    wt.WorngDustB = R(wb);

    GameObject& snow = Group("PlayerSnow", t);
    wt.PlayerSnow = R(snow);
    wt.FullSnow = R(Pair(snow.GetTransform(), "FullSnow", {0, -0.15f, -0.3f}, 35, kSnowFull));
    wt.HalfSnow = R(Pair(snow.GetTransform(), "HalfSnow", Vector3::zero, 45, kSnowHalf));

    GameObject& water = Group("Water", t);
    wt.Water = R(water);
    // Pair cancels this offset: the emitters get local y -1.25 and z -0.4, which is -0.55 and -1.4
    // on the car.
    wt.WaterFull = R(Pair(water.GetTransform(), "WaterFull", {0, 0.7f, -1}, 30, kWaterFull));
    wt.WAterHalf = R(Pair(water.GetTransform(), "WAterHalf", Vector3::zero, 55, kWaterHalf));

    GameObject& lava = Group("Lava", t);
    wt.Lava = R(lava);
    // Pair corrects only its own emitters for the -0.3 offset. The smoke is added directly, so its
    // z carries +0.3 to end at the same -1.4.
    GameObject& lavaFull = Pair(lava.GetTransform(), "LavaFull", {0, 0, -0.3f}, 40, kSparks);
    // Smoke reads against the glow where sparks alone would not.
    for (int side = -1; side <= 1; side += 2)
        Emitter(lavaFull.GetTransform(), "Smoke", {side * kWheelX, kGroundY, kRearZ + 0.3f}, 75, kSmoke);
    wt.LavaFull = R(lavaFull);
    GameObject& lavaHalf = Pair(lava.GetTransform(), "LavaHalf", Vector3::zero, 60, kSparks);
    // A copy, so the heavier smoke (rate 30 instead of 14, size 1.0 instead of 0.8) leaves the
    // lighter one unchanged.
    Look thick = kSmoke;
    thick.rate = 30;
    thick.size = 1.0f;
    for (int side = -1; side <= 1; side += 2)
        Emitter(lavaHalf.GetTransform(), "Smoke", {side * kWheelX, kGroundY, kRearZ}, 80, thick);
    wt.LavaHalf = R(lavaHalf);

    // Tracks from the rear wheels' holders (the front ones run in the same ruts).
    Transform* holders = ct.GetChild(2);
    // Both loops below test these pointers and do nothing when one is null.
    Transform* colliders = ct.GetChild(3);
    for (int i = 0; holders && i < holders->ChildCount(); ++i) {
        // The first two holders are the front wheels and are skipped.
        if (i >= 2) wt._wheel.emplace_back(holders->GetChild(i));
    }
    // Rays a little over the wheel's front quarter, from straight ahead down to 60 degrees.
    for (int i = 0; colliders && holders && i < colliders->ChildCount() && i < holders->ChildCount(); ++i) {
        // Collider i belongs to wheel model i, so both lists must keep the same order. The loop
        // stops at the end of the shorter one.
        GameObject& w = colliders->GetChild(i)->GetGameObject();
        AntiStuckSystem& as = w.AddComponent<AntiStuckSystem>();
        as.WheelModel = Ref<Transform>(holders->GetChild(i));
        as.raysNumber = 3;
        as.raysMaxAngle = 60;
    }
    return holder;
}

}  // namespace content
