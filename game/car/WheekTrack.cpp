#include "game/car/WheekTrack.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/math/Vector4.h"
#include "engine/physics/Collider.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "game/car/Player.h"

using namespace engine;

void WheekTrack::Start() {
    if (Transform* car = tf().GetChild(0)) {
        if (::Player* p = car->GetGameObject().GetComponent<::Player>()) player = Ref<::Player>(p);
    }
    if (Physics::NameToLayer("Snow") >= 0) _layerMask = Physics::GetMask({"Snow"});
    if (_drawShader) _drawMaterial = std::make_shared<Material>(_drawShader);
    Renderer* r = _terrain ? _terrain->GetComponent<Renderer>() : nullptr;
    // The shared one: every snow tile draws with it, so all of them show the tracks.
    _snowMaterial = r ? r->SharedMaterial() : nullptr;
    if (!_snowMaterial) return;
    // Both cars paint one snow surface: the second finds the first one's map
    // there and paints into it too (they drive in different lanes).
    auto there = std::dynamic_pointer_cast<RenderTexture>(_snowMaterial->GetTexture("_Splat"));
    if (there && there->Width() == kSplatSize && there->Height() == kSplatSize &&
        there->Format() == kSplatFormat && there->OnGpu()) {
        _splatMap = there;
    } else {
        // On the GPU: a stroke there costs a quad, where the same stroke over
        // a million texels in memory would cost more than a whole frame.
        _splatMap = std::make_shared<RenderTexture>(kSplatSize, kSplatSize, kSplatFormat, RenderTextureMemory::Gpu);
        _snowMaterial->SetTexture("_Splat", _splatMap);
    }
}

void WheekTrack::OnDestroy() {
    // 4 MB of texels per map: nothing may keep it once its cars are gone.
    if (_snowMaterial && _splatMap) {
        const bool mine = _snowMaterial->GetTexture("_Splat").get() == _splatMap.get();
        // Held only by the material and this car: the last painter goes.
        if (mine && _splatMap.use_count() <= 2) _snowMaterial->SetTexture("_Splat", nullptr);
    }
    _splatMap.reset();
    _drawMaterial.reset();
    _snowMaterial.reset();
}

void WheekTrack::Update() {
    SurfaceFx::Inputs in;
    in.playing = IsPlaying();
    if (player) {
        in.grounded = player->isGrounded;
        in.right = player->isRightWheel;
        in.wheelType = player->WheelType;
        in.terrain = player->TileType;
    }
    in.waterOn = Water && Water->ActiveSelf();
    const SurfaceFx::Plan plan = SurfaceFx::Decide(in);
    Apply(plan);
    if (plan.paint) Paint();
}

void WheekTrack::Paint() {
    if (!_splatMap || !_drawMaterial || _layerMask == 0) return;
    for (const Ref<Transform>& w : _wheel) {
        if (!w) continue;
        if (!Physics::Raycast(w->Position(), Vector3::down, kRayLength, _layerMask, _groundHIt)) continue;
        StartAfreshOn(_groundHIt);
        _drawMaterial->SetVector("_Coordinate", Vector4(_groundHIt.textureCoord.x, _groundHIt.textureCoord.y, 0, 0));
        _drawMaterial->SetFloat("_Stren", _brushStrength);
        _drawMaterial->SetFloat("_Size", _brushSize);
        // The brush reads the map as it was and writes the stroke over it.
        std::shared_ptr<RenderTexture> temp =
            RenderTexture::GetTemporary(_splatMap->Width(), _splatMap->Height(), _splatMap->Format(),
                                        _splatMap->Memory());
        Graphics::Blit(_splatMap.get(), *temp);
        Graphics::Blit(temp.get(), *_splatMap, _drawMaterial.get());
        RenderTexture::ReleaseTemporary(temp);
        ++strokes_;
    }
}

// The last surface painted is kept on the shared snow material, so both
// cars agree on it.
void WheekTrack::StartAfreshOn(const RaycastHit& hit) {
    if (!_snowMaterial || !hit.collider) return;
    static const std::string kKey = "_SplatSurfaceZ";
    const float z = hit.collider->GetTransform().Position().z;
    std::optional<float> last;
    if (_snowMaterial->HasProperty(kKey)) last = _snowMaterial->GetFloat(kKey);
    if (SurfaceFx::FreshSnow(last, z)) _splatMap->Fill(Color(0, 0, 0, 0));
    if (!last || SurfaceFx::FreshSnow(last, z)) _snowMaterial->SetFloat(kKey, z);
}

namespace {

void Show(const Ref<GameObject>& go, bool on) {
    if (go && go->ActiveSelf() != on) go->SetActive(on);
}

void Place(const Ref<GameObject>& go, const std::optional<SurfaceFx::Place>& place) {
    if (!go || !place) return;
    Transform& t = go->GetTransform();
    Vector3 p = t.LocalPosition();
    p.y = place->y;
    if (place->z) p.z = *place->z;
    t.SetLocalPosition(p);
}

void Trail(const Ref<TrailRenderer>& tr, bool on) {
    if (tr && tr->Enabled() != on) tr->SetEnabled(on);
}

}  // namespace

void WheekTrack::Apply(const SurfaceFx::Plan& plan) {
    namespace F = SurfaceFx;
    Trail(leftTr, plan.on[F::Trails]);
    Trail(rightTr, plan.on[F::Trails]);
    const std::pair<const Ref<GameObject>*, F::Fx> objects[] = {
        {&leftDust, F::Dust},          {&rightDust, F::Dust},        {&WorngDustA, F::WrongDust},
        {&WorngDustB, F::WrongDust},   {&PlayerSnow, F::PlayerSnow}, {&FullSnow, F::FullSnow},
        {&HalfSnow, F::HalfSnow},      {&Water, F::Water},           {&WaterFull, F::WaterFull},
        {&WAterHalf, F::WaterHalf},    {&Lava, F::Lava},             {&LavaFull, F::LavaFull},
        {&LavaHalf, F::LavaHalf},
    };
    for (const auto& [go, fx] : objects) {
        Place(*go, plan.place[fx]);
        Show(*go, plan.on[fx]);
    }
}
