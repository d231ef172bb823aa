#pragma once
// What a surface looks like: a shader plus named properties. The main colour
// is the colour property "_Color" and the main texture the texture property
// "_MainTex" (with its offset and scale), so both ways of setting them agree.
// Blend overrides follow the integer properties "_SrcBlend", "_DstBlend" and
// "_ZWrite" when set (0 zero, 1 one, 5 source alpha, 10 one minus source alpha).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialState.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Material : public Object {
public:
    // An unknown or empty shader falls back to "Lit" (logged by Shader::Find).
    explicit Material(std::shared_ptr<Shader> shader);
    explicit Material(const std::string& shaderName = "Lit");
    ~Material() override;
    // Materials alive now (for leak checks over many races).
    static int LiveCount();
    static std::shared_ptr<Material> Create(const std::string& shaderName = "Lit");
    // A copy with the same shader, properties and keywords (name + " (Instance)").
    std::shared_ptr<Material> Clone() const;

    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }
    Vector2 MainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }

    // Named properties; a getter of a property never set gives 0, black
    // (white for "_Color"), zero or null.
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int v);
    int GetInt(const std::string& name) const;
    void SetColor(const std::string& name, const Color& c);
    Color GetColor(const std::string& name) const;
    void SetVector(const std::string& name, const Vector4& v);
    Vector4 GetVector(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    void SetTextureOffset(const std::string& name, const Vector2& offset);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureScale(const std::string& name, const Vector2& scale);
    Vector2 GetTextureScale(const std::string& name) const;  // (1, 1) by default
    bool HasProperty(const std::string& name) const;
    bool HasInt(const std::string& name) const { return ints_.count(name) != 0; }
    // Every property of a kind, by name (what a backend binds to uniforms).
    const std::map<std::string, float>& Floats() const { return floats_; }
    const std::map<std::string, int>& Ints() const { return ints_; }
    const std::map<std::string, Color>& Colors() const { return colors_; }
    const std::map<std::string, Vector4>& Vectors() const { return vectors_; }
    const std::map<std::string, std::shared_ptr<Texture>>& Textures() const { return textures_; }

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    std::vector<std::string> Keywords() const { return {keywords_.begin(), keywords_.end()}; }

    // -1 means the shader's own queue; RenderQueue() resolves it.
    void SetRenderQueue(int queue) {
        renderQueue_ = queue;
        ++version_;
    }
    int RenderQueue() const;
    int RawRenderQueue() const { return renderQueue_; }

    // Blend state as the backend applies it: the shader's default unless the
    // blend integer properties override it.
    bool IsTransparent() const;

    // The drawing state, resolved from the properties on the first call
    // after a change and kept until the next one.
    const MaterialState& State() const;
    // Bumped by every change.
    uint64_t Version() const { return version_; }

private:
    void ResolveState() const;

    std::shared_ptr<Shader> shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, Vector2> offsets_;
    std::map<std::string, Vector2> scales_;
    std::set<std::string> keywords_;
    int renderQueue_ = -1;
    uint64_t version_ = 1;
    mutable uint64_t stateVersion_ = 0;
    mutable MaterialState state_;
};

}  // namespace engine
