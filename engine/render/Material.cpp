/*
 * Stores shader properties by name in one map per type and boils them down to a flat MaterialState
 * for drawing. Setters here raise version_ when they store something; State() compares it with the
 * version last resolved and rebuilds only on a difference. Code that changes a property without
 * raising version_ would leave the cached state stale.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine {
namespace {
// A null shader is replaced by "Lit", both at construction and in SetShader.
std::shared_ptr<Shader> OrLit(std::shared_ptr<Shader> s) {
    if (s) return s;
    return Shader::Find("Lit");
}
float Finite(float v) { return Mathf::IsFinite(v) ? v : 0.0f; }
std::atomic<int> liveMaterials{0};
}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader_(OrLit(std::move(shader))) {
    SetName(shader_->Name());
    ++liveMaterials;
}

Material::~Material() { --liveMaterials; }

int Material::LiveCount() { return liveMaterials.load(); }

Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}

std::shared_ptr<Material> Material::Create(const std::string& shaderName) {
    return std::make_shared<Material>(shaderName);
}

// The copy gets its own property maps, so later changes stay separate, but shader and textures are
// shared through their pointers. Members are copied by hand: a new one must be added here too.
// "Wood" becomes "Wood (Instance)".
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(shader_);
    m->SetName(Name() + " (Instance)");
    m->floats_ = floats_;
    m->ints_ = ints_;
    m->colors_ = colors_;
    m->vectors_ = vectors_;
    m->textures_ = textures_;
    m->offsets_ = offsets_;
    m->scales_ = scales_;
    m->keywords_ = keywords_;
    m->renderQueue_ = renderQueue_;
    return m;
}

// Properties are kept, so values set under the old shader are still there for the new one.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = OrLit(std::move(shader));
    ++version_;
}

void Material::SetFloat(const std::string& name, float v) {
    floats_[name] = v;
    ++version_;
}
// Uses find rather than [], which would insert the name and make HasProperty report it.
float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetInt(const std::string& name, int v) {
    ints_[name] = v;
    ++version_;
}
int Material::GetInt(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}
void Material::SetColor(const std::string& name, const Color& c) {
    // A NaN colour would tint everything drawn with it black or worse: refused.
    if (!Mathf::IsFinite(c.r) || !Mathf::IsFinite(c.g) || !Mathf::IsFinite(c.b) || !Mathf::IsFinite(c.a)) return;
    colors_[name] = c;
    ++version_;
}
Color Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    if (it != colors_.end()) return it->second;
    // An unset "_Color" reads as white, which leaves colours unchanged when multiplied.
    return name == "_Color" ? Color::white : Color::clear;
}
void Material::SetVector(const std::string& name, const Vector4& v) {
    vectors_[name] = v;
    ++version_;
}
Vector4 Material::GetVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4::zero : it->second;
}
void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
    textures_[name] = std::move(t);
    ++version_;
}
std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}
void Material::SetTextureOffset(const std::string& name, const Vector2& o) {
    // NaN or infinite parts become 0 instead of reaching the texture coordinates.
    offsets_[name] = {Finite(o.x), Finite(o.y)};
    ++version_;
}
Vector2 Material::GetTextureOffset(const std::string& name) const {
    auto it = offsets_.find(name);
    return it == offsets_.end() ? Vector2{0, 0} : it->second;
}
void Material::SetTextureScale(const std::string& name, const Vector2& s) {
    scales_[name] = {Finite(s.x), Finite(s.y)};
    ++version_;
}
Vector2 Material::GetTextureScale(const std::string& name) const {
    auto it = scales_.find(name);
    return it == scales_.end() ? Vector2{1, 1} : it->second;
}

// "_Color" and "_MainTex" count even when unset; offsets, scales and keywords are not looked at.
bool Material::HasProperty(const std::string& name) const {
    return floats_.count(name) || ints_.count(name) || colors_.count(name) || vectors_.count(name) ||
           textures_.count(name) || name == "_Color" || name == "_MainTex";
}

void Material::EnableKeyword(const std::string& keyword) {
    keywords_.insert(keyword);
    ++version_;
}
void Material::DisableKeyword(const std::string& keyword) {
    keywords_.erase(keyword);
    ++version_;
}
bool Material::IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }

// A negative renderQueue_ means the shader's queue applies; 0 is already an override.
int Material::RenderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->RenderQueue(); }

// An explicit "_DstBlend" outranks the shader: 0 makes the material opaque even if the shader
// blends.
bool Material::IsTransparent() const {
    if (HasInt("_DstBlend")) return GetInt("_DstBlend") != 0;
    return shader_->Blend() != BlendMode::Opaque;
}

// Values outside 0 to 10, such as -1 or 11, fall back to One, so no invalid enum value is made.
BlendFactor BlendFactorFromInt(int n) { return n >= 0 && n <= 10 ? static_cast<BlendFactor>(n) : BlendFactor::One; }

// The reference is to the cached member, so its contents change with the next rebuild. Being const
// does not make this read-only: a call after a change writes state_.
const MaterialState& Material::State() const {
    if (stateVersion_ != version_) ResolveState();
    return state_;
}

void Material::ResolveState() const {
    MaterialState s;
    s.lit = shader_->Lighting() == ShaderLighting::Lit;
    s.queue = RenderQueue();
    // A queue above 2500 forces transparency whatever the blend: 2501 does, 2500 leaves it to
    // IsTransparent().
    s.transparent = s.queue > 2500 || IsTransparent();
    // The shader's blend mode is applied first so that the material's own blend integers below can
    // override it.
    if (shader_->Blend() == BlendMode::Additive) s.dstBlend = BlendFactor::One;
    if (HasInt("_SrcBlend")) s.srcBlend = BlendFactorFromInt(GetInt("_SrcBlend"));
    if (HasInt("_DstBlend")) s.dstBlend = BlendFactorFromInt(GetInt("_DstBlend"));
    if (HasInt("_ZWrite")) s.zWrite = GetInt("_ZWrite") != 0 ? 1 : 0;
    if (HasInt("_Cull")) {
        const int c = GetInt("_Cull");
        // 0 is Off, 1 is Front, and any other number means Back.
        s.cull = c == 0 ? CullMode::Off : c == 1 ? CullMode::Front : CullMode::Back;
    }
    // The map is checked directly because GetFloat returns 0 for an unset name. An explicit cutoff
    // of 0 is thus kept, and only a missing one becomes 0.5.
    if (IsKeywordEnabled("_ALPHATEST_ON")) s.alphaCutoff = floats_.count("_Cutoff") ? GetFloat("_Cutoff") : 0.5f;
    s.color = GetMainColor();
    const Vector2 scale = MainTextureScale(), offset = MainTextureOffset();
    // Scale goes in the first two parts, offset in the last two: scale (2, 2) with offset (0.5, 0)
    // gives {2, 2, 0.5, 0}.
    s.mainST = {scale.x, scale.y, offset.x, offset.y};
    s.mainTexture = MainTexture();
    state_ = std::move(s);
    stateVersion_ = version_;
}

}  // namespace engine
