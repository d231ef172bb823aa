/*
 * Keeps the registered templates and builds object hierarchies from them. Lookups compare paths
 * one by one, and Load and LoadAll return copies, so a Template already held is unaffected by a
 * later Register or Clear. Both Instantiate overloads go through Build, which runs the builder and
 * then a placement step inside one build scope. A standard or unknown exception from either step
 * is logged, the partial copy is discarded and the caller gets an empty Ref.
 */
#include "engine/core/Resources.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/internal/WorldImpl.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct Registry {
    std::vector<Template> templates;  // registration order
};

Registry& Reg() {
    static Registry r;
    return r;
}

// The pointer leads into the registry's vector, so use it before anything is registered or
// cleared.
Template* FindTemplate(std::string_view path) {
    for (auto& t : Reg().templates) {
        if (t.Path() == path) return &t;
    }
    return nullptr;
}

}  // namespace

std::string Template::Name() const {
    // For "Tiles/Finish" the slash is at 5 and the name starts at 6; a path without a slash is its
    // own name.
    size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

namespace {
void Put(std::string path, TemplateBuilder builder, std::optional<TemplateInfo> info) {
    // Replacing in place keeps the entry's position in registration order. The whole entry is
    // overwritten, so registering again without a TemplateInfo drops the earlier declaration.
    if (Template* t = FindTemplate(path)) {
        *t = Template(std::move(path), std::move(builder), info);
        return;
    }
    Reg().templates.emplace_back(std::move(path), std::move(builder), info);
}
}  // namespace

void Resources::Register(std::string path, TemplateBuilder builder) {
    Put(std::move(path), std::move(builder), std::nullopt);
}

void Resources::Register(std::string path, TemplateBuilder builder, const TemplateInfo& info) {
    Put(std::move(path), std::move(builder), info);
}

void Resources::Clear() { Reg().templates.clear(); }

Template Resources::Load(std::string_view path) {
    if (Template* t = FindTemplate(path)) return *t;
    Log::Error("Resources.Load: no template at '" + std::string(path) + "'");
    return {};
}

std::vector<Template> Resources::LoadAll(std::string_view folder) {
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    // Exactly one slash ends the prefix: "Shop" and "Shop//" both become "Shop/", which matches
    // "Shop/Red" but not "Shopping/Bag".
    prefix += '/';
    std::vector<Template> out;
    for (auto& t : Reg().templates) {
        // An empty folder or "/" leaves the prefix as "/", which selects all templates. Otherwise
        // rfind with position 0 tests the start of the path alone.
        if (prefix == "/" || t.Path().rfind(prefix, 0) == 0) out.push_back(t);
    }
    return out;
}

bool Resources::Exists(std::string_view path) { return FindTemplate(path) != nullptr; }

std::optional<TemplateInfo> Resources::Info(std::string_view path) {
    const Template* t = FindTemplate(path);
    return t ? t->Info() : std::nullopt;
}

namespace {

// Runs the builder inside a build scope, so Awake/OnEnable of the copy run
// once it is complete and placed; `place` puts the root where it belongs.
template <class Place>
Ref<GameObject> Build(const Template& tpl, Place&& place) {
    // A template counts as empty when it has no builder, even if it carries a path, which is then
    // added to the message.
    if (!tpl) {
        Log::Error("Instantiate: the template is empty" +
                   (tpl.Path().empty() ? std::string() : " ('" + tpl.Path() + "')"));
        return {};
    }
    // Declared outside the inner braces so that it outlives the build scope, which closes before
    // the return.
    Ref<GameObject> result;
    {
        WorldImpl::BuildScope scope;
        WorldImpl& world = WorldImpl::Current();
        // Taken before the builder runs, so a failure discards what this build made and leaves
        // objects from an enclosing build alone.
        const size_t mark = world.BuildMark();
        try {
            GameObject& root = tpl.Builder()();
            place(root.GetTransform());
            result = Ref<GameObject>(&root);
        } catch (const std::exception& e) {
            Log::Exception(e.what(), "building template '" + tpl.Path() + "'");
            // Half a copy is worse than none: it would wake and play.
            world.DiscardBuiltSince(mark);
            result = {};
        } catch (...) {
            Log::Exception("unknown exception", "building template '" + tpl.Path() + "'");
            world.DiscardBuiltSince(mark);
            result = {};
        }
    }
    return result;
}

}  // namespace

Ref<GameObject> Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation,
                            Transform* parent) {
    return Build(tpl, [&](Transform& t) {
        // Parenting must come first because it keeps local values. Under an unrotated, unscaled
        // parent at x = 10, a requested world x of 12 would end up at 22 if the parent were set
        // last.
        if (parent) t.SetParent(parent, false);
        t.SetPosition(position);
        t.SetRotation(rotation);
    });
}

Ref<GameObject> Instantiate(const Template& tpl, Transform* parent) {
    // Keeps the template's own local placement under the parent.
    return Build(tpl, [&](Transform& t) {
        // Without a parent the root stays where the builder put it.
        if (parent) t.SetParent(parent, false);
    });
}

}  // namespace engine
