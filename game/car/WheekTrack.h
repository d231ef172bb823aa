#pragma once
// One per car, on the object whose child 0 is the car: paints the wheels'
// tracks into a splat map that the snow surface's material reads as
// "_Splat", and switches the car's dust, snow, water and lava effects and its
// dirt tyre trails by terrain and wheel-set verdict (the rules: SurfaceFx).
// The splat map and the brush material belong to the car and go with it.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/TrailRenderer.h"
#include "game/car/SurfaceFx.h"
#include "game/core/MB.h"

class Player;

class WheekTrack : public MB {
public:
    static constexpr int kSplatSize = 1024;  // texels per side of the splat map
    // Bytes are enough: a stroke adds 0.8 at its centre and the map caps at 1,
    // so 256 steps of "pressed" look as floats do, in a quarter of the memory
    // (4 MB a map, and as much for its temporary copy and the GPU's scratch).
    static constexpr engine::RenderTextureFormat kSplatFormat = engine::RenderTextureFormat::RGBA8;
    static constexpr float kRayLength = 10;  // metres down from a wheel

    std::shared_ptr<engine::Shader> _drawShader;        // the brush
    engine::Ref<engine::GameObject> _terrain;           // the snow surface whose material gets the splat map
    std::shared_ptr<engine::RenderTexture> _splatMap;   // made at first activation
    std::shared_ptr<engine::Material> _snowMaterial;    // _terrain's (shared) material
    std::shared_ptr<engine::Material> _drawMaterial;    // made at first activation, with _drawShader
    std::vector<engine::Ref<engine::Transform>> _wheel;  // points the tracks are painted from
    engine::RaycastHit _groundHIt;                      // last hit
    int _layerMask = 0;                                 // layer "Snow"
    float _brushSize = 0;                               // 0..500, "_Size"
    float _brushStrength = 0;                           // 0..1, "_Stren"
    engine::Ref<engine::TrailRenderer> leftTr, rightTr;  // dirt tyre trails
    engine::Ref<engine::GameObject> leftDust, rightDust;          // dirt, right set
    engine::Ref<engine::GameObject> PlayerSnow, FullSnow, HalfSnow;  // snow: group, right, wrong set
    engine::Ref<engine::GameObject> WorngDustA, WorngDustB;       // dirt, wrong set
    engine::Ref<engine::GameObject> Water, WaterFull, WAterHalf;  // water: group, right, wrong set
    engine::Ref<engine::GameObject> Lava, LavaFull, LavaHalf;     // lava: group, right, wrong set
    engine::Ref<::Player> player;                       // the Player on child 0

    // Strokes painted since first activation (one per wheel hit on snow).
    int Strokes() const { return strokes_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Paint();
    void StartAfreshOn(const engine::RaycastHit& hit);
    void Apply(const SurfaceFx::Plan& plan);
    int strokes_ = 0;
};
