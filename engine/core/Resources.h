#pragma once
// Templates: named builders of a fresh object hierarchy, registered under a
// resource path ("Tiles/Finish"). Instantiate builds a new copy each time.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

using TemplateBuilder = std::function<GameObject&()>;

// What a template declares about the root it builds, read without building
// it: spawners that pack copies side by side ask for the size first. A
// template registered with one declares all of it: its scale and rotation
// are the root's, its box only when hasBounds.
struct TemplateInfo {
    bool hasBounds = false;
    Vector3 boundsCenter{0, 0, 0};  // local box of the root, before its scale
    Vector3 boundsSize{0, 0, 0};
    Vector3 scale{1, 1, 1};  // the root's local scale
    Quaternion rotation = Quaternion::identity;  // the root's own rotation

    static TemplateInfo Box(const Vector3& center, const Vector3& size) {
        TemplateInfo info;
        info.hasBounds = true;
        info.boundsCenter = center;
        info.boundsSize = size;
        return info;
    }
    // The box's size after the root's scale (the footprint).
    Vector3 ScaledSize() const { return Vector3::Scale(boundsSize, scale); }
};

class Template {
public:
    Template() = default;
    Template(std::string path, TemplateBuilder builder, std::optional<TemplateInfo> info = std::nullopt)
        : path_(std::move(path)), builder_(std::move(builder)), info_(info) {}

    explicit operator bool() const { return static_cast<bool>(builder_); }
    const std::string& Path() const { return path_; }
    // Last segment of the path ("Finish" for "Tiles/Finish").
    std::string Name() const;
    const TemplateBuilder& Builder() const { return builder_; }
    // What it declares; nothing when registered without a declaration.
    const std::optional<TemplateInfo>& Info() const { return info_; }

private:
    std::string path_;
    TemplateBuilder builder_;
    std::optional<TemplateInfo> info_;
};

class Resources {
public:
    // Registers (or replaces) a template under a path.
    static void Register(std::string path, TemplateBuilder builder);
    // The same, with what the builder makes declared beside it.
    static void Register(std::string path, TemplateBuilder builder, const TemplateInfo& info);
    static void Clear();
    // The template at `path`; an empty one, with a logged error, when unknown.
    static Template Load(std::string_view path);
    // Every template whose path lies under `folder` ("Shop" finds "Shop/Red"),
    // in registration order.
    static std::vector<Template> LoadAll(std::string_view folder);
    static bool Exists(std::string_view path);
    // What the template at `path` declares, without building anything;
    // nothing (no error logged) when it declares nothing or is unknown.
    static std::optional<TemplateInfo> Info(std::string_view path);
};

// Builds a copy of the template at a world position and rotation (under
// `parent` when given), then runs Awake/OnEnable on it; Start follows before
// its first update. An empty template logs an error and gives an empty Ref.
Ref<GameObject> Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
Ref<GameObject> Instantiate(const Template& tpl, Transform* parent = nullptr);

}  // namespace engine
