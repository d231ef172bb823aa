/*
 * Builds scene content out of engine primitives: cars, a tiled track, grass, light, a camera and
 * UI elements. Part and UiObject are the bases of the larger builders: AddCarBody goes through
 * Part, Label through UiObject. Objects are created at once and nothing is cached, so a second
 * call makes a second set.
 */
#include "content/art/SceneArt.h"

#include <algorithm>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace content::art {

using namespace engine;

const Color kTileColors[6] = {
    {0.22f, 0.23f, 0.25f},  // asphalt
    {0.55f, 0.38f, 0.22f},  // dirt
    {0.70f, 0.88f, 0.95f},  // ice
    {0.95f, 0.96f, 0.98f},  // snow
    {0.90f, 0.33f, 0.08f},  // lava
    {0.15f, 0.45f, 0.80f},  // water
};

GameObject& Part(PrimitiveType type, const char* name, Transform& parent, const Vector3& pos, const Vector3& scale,
                 const Color& color, const Vector3& euler) {
    // The parent is given at creation, so the three local setters below are relative to it, and a
    // scaled or turned parent scales and turns the part as well.
    GameObject& go = Primitives::Create(type, name, color, "Lit", &parent);
    go.GetTransform().SetLocalPosition(pos);
    go.GetTransform().SetLocalScale(scale);
    go.GetTransform().SetLocalEulerAngles(euler);
    return go;
}

void AddCarBody(GameObject& car, const Color& body) {
    Transform& t = car.GetTransform();
    Part(PrimitiveType::Cube, "Body", t, {0, 0.55f, 0}, {1.5f, 0.5f, 3.0f}, body);
    // The factor scales alpha along with the colour; adding 0.3 brings an opaque body back to 0.7
    // + 0.3 = 1.
    Part(PrimitiveType::Cube, "Cabin", t, {0, 1.0f, -0.25f}, {1.2f, 0.45f, 1.5f}, body * 0.7f + Color(0, 0, 0, 0.3f));
    Part(PrimitiveType::Cube, "Windshield", t, {0, 1.0f, 0.52f}, {1.1f, 0.35f, 0.05f}, Color(0.2f, 0.3f, 0.4f));
    const float wx = 0.8f, wz = 1.05f;
    const Vector3 wheelPos[4] = {{-wx, 0.35f, wz}, {wx, 0.35f, wz}, {-wx, 0.35f, -wz}, {wx, 0.35f, -wz}};
    // FirstLookDrive picks the wheels to spin by the prefix "Wheel" among the car's direct
    // children, so renaming or nesting them would stop them turning.
    const char* wheelNames[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (int i = 0; i < 4; ++i) {
        // Cylinders stand along y: turned 90 degrees about z they become axles along x.
        GameObject& w = Part(PrimitiveType::Cylinder, wheelNames[i], t, wheelPos[i], {0.7f, 0.3f, 0.7f},
                             Color(0.08f, 0.08f, 0.09f), {0, 0, 90});
        // The hub inherits the wheel's scale: 0.5 across becomes 0.7 * 0.5 = 0.35 units, and the
        // 0.02 offset becomes 0.02 * 0.3 = 0.006 units along the axle, which keeps its end face
        // from coinciding with the wheel's on that side.
        Part(PrimitiveType::Cylinder, "Hub", w.GetTransform(), {0, 0.02f, 0}, {0.5f, 1.0f, 0.5f},
             Color(0.7f, 0.7f, 0.72f));
    }
}

// `kinds` must hold `count` entries, none negative: % 6 folds large values back into the colour
// table but keeps a minus sign.
void BuildTrack(const int* kinds, int count, float startZ) {
    for (int i = 0; i < count; ++i) {
        GameObject& tile = Primitives::Create(PrimitiveType::Cube, "Tile", kTileColors[kinds[i] % 6], "Lit");
        // With startZ = -10, tile 0 is centred at z = 10 and tile 1 at z = 50. A centre at y =
        // -0.1 and a height of 0.2 put the road surface at y = 0.
        tile.GetTransform().SetPosition({0, -0.1f, startZ + kTileLength * i + kTileLength * 0.5f});
        tile.GetTransform().SetLocalScale({7.0f, 0.2f, kTileLength - 0.4f});
    }
    GameObject& grass = Primitives::Create(PrimitiveType::Plane, "Ground", Color(0.35f, 0.6f, 0.3f), "Lit");
    // Centred on the track, so the extra length below is split between both ends: 18 tiles give
    // 720 / 10 + 6 = 78, a 780-unit plane reaching 30 units past each end.
    grass.GetTransform().SetPosition({0, -0.25f, startZ + kTileLength * count * 0.5f});
    // A plane is 10 units a side: wide enough for the view, long enough for the track.
    grass.GetTransform().SetLocalScale({30, 1, std::max(30.0f, kTileLength * count / 10.0f + 6.0f)});
    auto stripe = Material::Create("Unlit");
    stripe->SetMainColor(Color(1, 1, 1, 1));
    // One stripe every 4 units, each 2 long, so marks and gaps are equal: 240 units of track get
    // 60. The cast drops an incomplete last one.
    const int stripes = static_cast<int>(kTileLength * count / 4.0f);
    for (int i = 0; i < stripes; ++i) {
        GameObject& s = Primitives::Create(PrimitiveType::Cube, "Stripe");
        s.GetComponent<MeshRenderer>()->SetSharedMaterial(stripe);
        s.GetTransform().SetPosition({0, 0.01f, startZ + 2.0f + i * 4.0f});
        s.GetTransform().SetLocalScale({0.15f, 0.02f, 2.0f});
    }
}

void BuildGround() {
    GameObject& grass = Primitives::Create(PrimitiveType::Plane, "Ground", Color(0.35f, 0.6f, 0.3f), "Lit");
    grass.GetTransform().SetPosition({0, -0.3f, 250});
    grass.GetTransform().SetLocalScale({30, 1, 70});  // 300 x 700 units: past the finish run-off
}

void BuildSkyAndSun() {
    // These settings are global, so the reset has to come before this scene's values, not after
    // them.
    RenderSettings::Reset();
    RenderSettings::SetAmbientLight(Color(0.45f, 0.47f, 0.55f));
    RenderSettings::SetFog(true);
    // The same colour the camera clears to: distant tiles fade into the sky by 160 units, well
    // before the camera's far plane at 400 cuts them off.
    RenderSettings::SetFogColor(kSky);
    RenderSettings::SetFogDistances(40, 160);
    GameObject& sun = GameObject::Create("Directional Light");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    Light& light = sun.AddComponent<Light>();
    light.color = Color(1, 0.96f, 0.88f);
    light.intensity = 0.85f;
}

GameObject& BuildCamera(const Vector3& position, const Vector3& target) {
    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.SetTag("MainCamera");
    Camera& cam = camGo.AddComponent<Camera>();
    cam.fieldOfView = 60;
    cam.farClipPlane = 400;
    cam.backgroundColor = kSky;
    camGo.GetTransform().SetPosition(position);
    // The direction is worked out from the current position, so the camera has to be moved first.
    camGo.GetTransform().LookAt(target);
    return camGo;
}

GameObject& BuildCanvas(const char* name) {
    GameObject& canvasGo = GameObject::CreateWith<RectTransform>(name);
    canvasGo.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasGo.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0;
    return canvasGo;
}

GameObject& UiObject(const char* name, Transform& parent, const Vector2& anchor, const Vector2& pos,
                     const Vector2& size) {
    GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent);
    // The cast holds because CreateWith<RectTransform> gave the object that type of transform.
    auto& rt = static_cast<RectTransform&>(go.GetTransform());
    // With both anchors on one point the element does not stretch with its parent, so the size
    // delta below is its actual size.
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    return go;
}

Text& Label(const char* name, Transform& parent, const Vector2& anchor, const Vector2& pos, const Vector2& size,
            const std::string& text, int fontSize, const Color& color) {
    GameObject& go = UiObject(name, parent, anchor, pos, size);
    Text& t = go.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetAlignment(TextAnchor::MiddleCenter);
    t.SetColor(color);
    // Lets a press on a button's caption reach the button underneath.
    t.SetRaycastTarget(false);
    return t;
}

}  // namespace content::art
