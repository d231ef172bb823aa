/*
 * Registers a builder for "Main/Effect" and runs it once per spawn. Each call assembles a sphere
 * from the shared mesh and a newly created material, then starts a one-second scale clip, so the
 * burst is already growing when the caller receives it.
 */
#include "content/templates/EffectTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimationClip.h"

namespace content {
namespace {

using namespace engine;

// A small unlit ball that swells and fades over its one second; Crt.Effect
// tints its material.
GameObject& BuildEffect() {
    GameObject& go = GameObject::Create("Effect");
    go.AddComponent<MeshFilter>(Primitives::SharedMesh(PrimitiveType::Sphere));
    // Created per burst rather than cached, so tinting one burst leaves the others alone.
    auto material = Material::Create("Unlit");
    go.AddComponent<MeshRenderer>(material);
    AnimationClip clip;
    clip.name = "burst";
    clip.length = 1.0f;
    clip.AddCurve(AnimatedProperty::LocalScale, {{0, {0.2f, 0.2f, 0.2f, 0}}, {1, {1.2f, 1.2f, 1.2f, 0}}});
    Animator& anim = go.AddComponent<Animator>();
    // The state has to exist before Play can start it by name.
    anim.AddState("burst", clip);
    anim.Play("burst");
    return go;
}

}  // namespace

void RegisterEffectTemplates() { Resources::Register("Main/Effect", &BuildEffect); }

}  // namespace content
