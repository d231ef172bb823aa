#pragma once
// Templates: named builders of a fresh object hierarchy, registered under a
// resource path ("Tiles/Finish"). Instantiate builds a new copy each time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

using TemplateBuilder = std::function<GameObject&()>;

class Template {
public:
    Template() = default;
    Template(std::string path, TemplateBuilder builder) : path_(std::move(path)), builder_(std::move(builder)) {}

    explicit operator bool() const { return static_cast<bool>(builder_); }
    const std::string& Path() const { return path_; }
    // Last segment of the path ("Finish" for "Tiles/Finish").
    std::string Name() const;
    const TemplateBuilder& Builder() const { return builder_; }

private:
    std::string path_;
    TemplateBuilder builder_;
};

class Resources {
public:
    // Registers (or replaces) a template under a path.
    static void Register(std::string path, TemplateBuilder builder);
    static void Clear();
    // The template at `path`; an empty one, with a logged error, when unknown.
    static Template Load(std::string_view path);
    // Every template whose path lies under `folder` ("Shop" finds "Shop/Red"),
    // in registration order.
    static std::vector<Template> LoadAll(std::string_view folder);
    static bool Exists(std::string_view path);
};

// Builds a copy of the template at a world position and rotation (under
// `parent` when given), then runs Awake/OnEnable on it; Start follows before
// its first update. An empty template logs an error and gives an empty Ref.
Ref<GameObject> Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
Ref<GameObject> Instantiate(const Template& tpl, Transform* parent = nullptr);

}  // namespace engine
