/*
 * Reduces every receiver to one plain GameObject pointer and does the rest on that pointer. A call
 * converts its argument to Target<R>, which asks Receiver<R> for the object; the member then works
 * through the impl helpers or the object's own methods. Text paths are parsed into index lists, so
 * both forms share one walk, and typed variants pass the transform they found to GcOf. The
 * rigid-body and transparent-material members are defined after the struct, because the helpers
 * they call are declared there.
 */
#pragma once
// The scene-graph shortcuts shared by the four extension families: the same
// operation set on a scene object, a component, a 3D contact record and a 2D
// one, each applied to the scene object the receiver stands for (the
// component's own object, the other party of a contact). One template keeps
// the four sets identical; ExtensionSceneObject.h and its siblings name them.
//
// Receivers may be missing (null, a Ref whose object is gone): getters then
// give none / zero, setters do nothing, and a logged error names the call,
// instead of a crash deep in the scene graph.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace ext {

// How a receiver names its scene object. Specialised per receiver type.
template <class R>
struct Receiver;

template <>
struct Receiver<engine::GameObject> {
    // Drops const so that one pointer type serves getters and setters. A const reference is
    // therefore no protection against changes made through a family, and the object itself must
    // not have been defined const.
    static engine::GameObject* Of(const engine::GameObject& a) { return const_cast<engine::GameObject*>(&a); }
};
// Derived component types need no specialisation of their own: Target accepts any U that has
// Component as a base and passes it here.
template <>
struct Receiver<engine::Component> {
    static engine::GameObject* Of(const engine::Component& a) { return &a.GetGameObject(); }
};

// A possibly missing receiver, made from a reference, a pointer or a Ref.
template <class R>
class Target {
public:
    // A literal nullptr needs its own constructor, because U cannot be deduced from it in the
    // pointer version.
    Target(std::nullptr_t) {}
    // Not explicit, so callers pass the object itself where a Target is expected. U is deduced,
    // and is_base_of ignores const, so const objects fit as well. A non-const temporary does not
    // bind to U&.
    template <class U>
        requires std::is_base_of_v<R, U>
    Target(U& a) : go_(Receiver<R>::Of(a)) {}
    // The pointer is tested before it is dereferenced, so a null component pointer becomes a
    // missing receiver.
    template <class U>
        requires std::is_base_of_v<R, U>
    Target(U* a) : go_(a ? Receiver<R>::Of(*a) : nullptr) {}
    template <class U>
        requires std::is_base_of_v<R, U>
    Target(const engine::Ref<U>& a) : go_(a ? Receiver<R>::Of(*a) : nullptr) {}

    // Null means missing. The object is looked up once, when the Target is built, so a Target
    // should live for one call and not be kept while the object may be destroyed.
    engine::GameObject* Go() const { return go_; }

private:
    engine::GameObject* go_ = nullptr;
};

// Index path from text: each run of digits is one child index ("0/2/1",
// "0 2 1" and "c0c2c1" are the same path).
std::vector<int> ParsePath(std::string_view path);

// The implementation of every family, over plain scene objects.
namespace impl {
engine::GameObject* Need(engine::GameObject* go, const char* member);
engine::Transform* ParentTf(engine::GameObject* go, int levels);
engine::Transform* ChildTf(engine::Transform* from, const std::vector<int>& path);
engine::Transform* SiblingTf(engine::GameObject* go, int sibling);
std::vector<engine::Transform*> ChildTfs(engine::GameObject* go);
// Takes null for tf, since that is what a failed lookup hands over; member is the name used in the
// log entry.
void SetActive(engine::Transform* tf, bool active, const char* member);
std::vector<std::shared_ptr<engine::Material>> MatLis(engine::GameObject* go);
engine::Color UiCol(engine::GameObject* go, const engine::Color& fallback);
// gos is a finished list of pointers, so destroying one object does not shift the indices of the
// others.
void DestroyAt(const std::vector<engine::GameObject*>& gos, int sta, int end);
engine::Rigidbody* Rb(engine::GameObject* go);
void TfLookAt(engine::GameObject* go, const engine::Vector3& pos, const engine::Vector3& up);
}  // namespace impl

template <class T>
T* GcOf(engine::GameObject* go) {
    if (!go) return nullptr;
    // Lets one template argument name the object itself, its transform or a component. The
    // branches must be if constexpr: the ones not taken are not instantiated, so GetComponent is
    // not asked for GameObject or Transform.
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return go;
    else if constexpr (std::is_same_v<T, engine::Transform>)
        return &go->GetTransform();
    else
        return go->GetComponent<T>();
}

// Takes the result of a lookup directly, so a failed lookup becomes a null T without a check in
// between.
template <class T>
T* GcOf(engine::Transform* tf) {
    return tf ? GcOf<T>(&tf->GetGameObject()) : nullptr;
}

// The counterpart of GcOf for the members ending in Go. It must be inline, as the header is
// included by several units.
inline engine::GameObject* GoOf(engine::Transform* tf) { return tf ? &tf->GetGameObject() : nullptr; }

// The operation set. R is the receiver type; every member takes Target<R>.
template <class R>
struct Family {
    using Go = engine::GameObject;
    using Tf = engine::Transform;
    using V3 = engine::Vector3;
    using A = Target<R>;
    using Path = std::vector<int>;

    // ---- components and relatives ------------------------------------------
    template <class T> static T* Gc(A a) { return GcOf<T>(a.Go()); }
    // The component getters, from Gc to Contains, do not call Need: a missing receiver gives null,
    // an empty list or false without a log entry. The word template after the arrow is required
    // because the type of a.Go() depends on R.
    template <class T> static T* Gcic(A a) { return a.Go() ? a.Go()->template GetComponentInChildren<T>() : nullptr; }
    template <class T> static T* Gcip(A a) { return a.Go() ? a.Go()->template GetComponentInParent<T>() : nullptr; }
    template <class T> static std::vector<T*> Gcs(A a) {
        return a.Go() ? a.Go()->template GetComponents<T>() : std::vector<T*>{};
    }
    template <class T> static std::vector<T*> Gcsic(A a) {
        return a.Go() ? a.Go()->template GetComponentsInChildren<T>() : std::vector<T*>{};
    }
    template <class T> static std::vector<T*> Gcsip(A a) {
        return a.Go() ? a.Go()->template GetComponentsInParent<T>(true) : std::vector<T*>{};
    }
    // Own components first, then the in-children search (which lists the
    // own ones again, as the composition says).
    template <class T> static std::vector<T*> Gca(A a) {
        // With one T on the object and two below it, the first list has 1 entry and the second 3,
        // so the result has 4. Code that counts or changes entries must allow for the repeat.
        std::vector<T*> own = Gcs<T>(a);
        std::vector<T*> below = Gcsic<T>(a);
        if (own.empty()) return below;
        own.insert(own.end(), below.begin(), below.end());
        return own;
    }
    // Looks at the object itself, not at its children.
    template <class T> static bool Contains(A a) { return Gc<T>(a) != nullptr; }

    // An int as second argument asks for an ancestor, 0 being the direct parent. The overloads
    // further down that take a Tf pointer or reference set the parent instead.
    static Tf* Parent(A a, int parent) { return impl::ParentTf(impl::Need(a.Go(), "Parent"), parent); }
    static Go* ParentGo(A a, int parent) { return GoOf(Parent(a, parent)); }
    // The inner call has no <T>, and T cannot be deduced, so it picks the plain overload and does
    // not call itself. The typed forms of Child, Sibling, Childs and Find rely on the same rule.
    template <class T> static T* Parent(A a, int parent) { return GcOf<T>(Parent(a, parent)); }

    // An empty path gives the receiver's own transform. A step that does not exist is logged by
    // ChildTf and gives null.
    static Tf* Child(A a, const Path& childs) {
        Go* go = impl::Need(a.Go(), "Child");
        return go ? impl::ChildTf(&go->GetTransform(), childs) : nullptr;
    }
    static Tf* Child(A a, std::string_view childs) { return Child(a, ParsePath(childs)); }
    // Makes a text literal a direct match for this overload. childs must not be null, because
    // building the string_view reads up to the terminating zero.
    static Tf* Child(A a, const char* childs) { return Child(a, ParsePath(childs)); }
    static Go* ChildGo(A a, const Path& childs) { return GoOf(Child(a, childs)); }
    static Go* ChildGo(A a, std::string_view childs) { return GoOf(Child(a, childs)); }
    static Go* ChildGo(A a, const char* childs) { return GoOf(Child(a, childs)); }
    template <class T> static T* Child(A a, const Path& childs) { return GcOf<T>(Child(a, childs)); }
    template <class T> static T* Child(A a, std::string_view childs) { return GcOf<T>(Child(a, childs)); }
    template <class T> static T* Child(A a, const char* childs) { return GcOf<T>(Child(a, childs)); }

    // Goes up first, then down: parent = 1 with {0, 2} is the grandparent's child 0, then child 2
    // of that. If the climb runs past the root, ChildTf receives null and returns null.
    static Tf* ParentChild(A a, int parent, const Path& childs) {
        return impl::ChildTf(Parent(a, parent), childs);
    }
    static Tf* ParentChild(A a, int parent, std::string_view childs) {
        return ParentChild(a, parent, ParsePath(childs));
    }
    static Go* ParentChildGo(A a, int parent, const Path& childs) { return GoOf(ParentChild(a, parent, childs)); }
    static Go* ParentChildGo(A a, int parent, std::string_view childs) {
        return GoOf(ParentChild(a, parent, childs));
    }
    template <class T> static T* ParentChild(A a, int parent, const Path& childs) {
        return GcOf<T>(ParentChild(a, parent, childs));
    }
    template <class T> static T* ParentChild(A a, int parent, std::string_view childs) {
        return GcOf<T>(ParentChild(a, parent, childs));
    }

    static Tf* Sibling(A a, int sibling) { return impl::SiblingTf(impl::Need(a.Go(), "Sibling"), sibling); }
    static Go* SiblingGo(A a, int sibling) { return GoOf(Sibling(a, sibling)); }
    template <class T> static T* Sibling(A a, int sibling) { return GcOf<T>(Sibling(a, sibling)); }

    static std::vector<Tf*> Childs(A a) { return impl::ChildTfs(impl::Need(a.Go(), "Childs")); }
    // Direct children, in the order Childs gives them, so a position in this list is the child
    // index.
    static std::vector<Go*> ChildGos(A a) {
        std::vector<Go*> out;
        for (Tf* tf : Childs(a)) out.push_back(&tf->GetGameObject());
        return out;
    }
    template <class T> static std::vector<T*> Childs(A a) {
        std::vector<T*> out;
        // Children without a T are left out, so positions in this list can differ from child
        // indices. If just children 1 and 3 have a T, they end up at 0 and 1.
        for (Tf* tf : Childs(a))
            if (T* c = GcOf<T>(tf)) out.push_back(c);
        return out;
    }

    // Here just a missing receiver is logged; a null from the transform's own search is passed on
    // silently.
    static Tf* Find(A a, std::string_view name) {
        Go* go = impl::Need(a.Go(), "Find");
        return go ? go->GetTransform().Find(name) : nullptr;
    }
    static Go* FindGo(A a, std::string_view name) { return GoOf(Find(a, name)); }
    template <class T> static T* Find(A a, std::string_view name) { return GcOf<T>(Find(a, name)); }

    // ---- activity -----------------------------------------------------------
    static void Active(A a, bool active) {
        if (Go* go = impl::Need(a.Go(), "Active")) go->SetActive(active);
    }
    // A failed lookup arrives in SetActive as null and is logged there under this member's name,
    // after whatever the lookup itself logged. The parent and child versions work the same way.
    static void SiblingActive(A a, bool active, int sibling) {
        impl::SetActive(Sibling(a, sibling), active, "SiblingActive");
    }
    static void ParentActive(A a, bool active, int parent) {
        impl::SetActive(Parent(a, parent), active, "ParentActive");
    }
    static void ChildActive(A a, bool active, const Path& childs) {
        impl::SetActive(Child(a, childs), active, "ChildActive");
    }
    static void ChildActive(A a, bool active, std::string_view childs) { ChildActive(a, active, ParsePath(childs)); }
    static void ParentChildActive(A a, bool active, int parent, const Path& childs) {
        impl::SetActive(ParentChild(a, parent, childs), active, "ParentChildActive");
    }
    static void ParentChildActive(A a, bool active, int parent, std::string_view childs) {
        ParentChildActive(a, active, parent, ParsePath(childs));
    }
    // The Hide and Show members forward to the matching Active member with a fixed flag, which
    // keeps the null handling in one place. The log therefore names the Active member, even when
    // Hide or Show was called.
    static void Hide(A a) { Active(a, false); }
    static void Show(A a) { Active(a, true); }
    static void SiblingHide(A a, int sibling) { SiblingActive(a, false, sibling); }
    static void SiblingShow(A a, int sibling) { SiblingActive(a, true, sibling); }
    static void ParentHide(A a, int parent) { ParentActive(a, false, parent); }
    static void ParentShow(A a, int parent) { ParentActive(a, true, parent); }
    static void ChildHide(A a, const Path& childs) { ChildActive(a, false, childs); }
    static void ChildHide(A a, std::string_view childs) { ChildActive(a, false, childs); }
    static void ChildShow(A a, const Path& childs) { ChildActive(a, true, childs); }
    static void ChildShow(A a, std::string_view childs) { ChildActive(a, true, childs); }
    static void ParentChildHide(A a, int parent, const Path& childs) { ParentChildActive(a, false, parent, childs); }
    static void ParentChildHide(A a, int parent, std::string_view childs) {
        ParentChildActive(a, false, parent, childs);
    }
    static void ParentChildShow(A a, int parent, const Path& childs) { ParentChildActive(a, true, parent, childs); }
    static void ParentChildShow(A a, int parent, std::string_view childs) {
        ParentChildActive(a, true, parent, childs);
    }
    // No log entry here or in Tag: a missing receiver counts as not enabled and as not having the
    // tag.
    static bool Enabled(A a) { return a.Go() && a.Go()->ActiveSelf(); }
    static bool Tag(A a, std::string_view tag) { return a.Go() && a.Go()->CompareTag(tag); }

    // ---- transform fields ---------------------------------------------------
    // Full setter set of one 3-vector field: whole value, named components
    // replaced, whole value added, named components added.
#define TREAD_EXT_FIELD(F, GET, SET)                                                          \
    static V3 F(A a) {                                                                        \
        Go* go = impl::Need(a.Go(), #F);                                                      \
        return go ? go->GetTransform().GET() : V3(0, 0, 0);                                   \
    }                                                                                         \
    static void F(A a, const V3& v) {                                                         \
        if (Go* go = impl::Need(a.Go(), #F)) go->GetTransform().SET(v);                       \
    }                                                                                         \
    static void F(A a, float x, float y, float z) { F(a, V3(x, y, z)); }                      \
    static void F##X(A a, float x) { V3 v = F(a); v.x = x; F(a, v); }                         \
    static void F##Y(A a, float y) { V3 v = F(a); v.y = y; F(a, v); }                         \
    static void F##Z(A a, float z) { V3 v = F(a); v.z = z; F(a, v); }                         \
    static void F##Xy(A a, float x, float y) { V3 v = F(a); v.x = x, v.y = y; F(a, v); }      \
    static void F##Xz(A a, float x, float z) { V3 v = F(a); v.x = x, v.z = z; F(a, v); }      \
    static void F##Yz(A a, float y, float z) { V3 v = F(a); v.y = y, v.z = z; F(a, v); }      \
    static void F##D(A a, const V3& d) { F(a, F(a) + d); }                                    \
    static void F##D(A a, float x, float y, float z) { F##D(a, V3(x, y, z)); }                \
    static void F##Dx(A a, float x) { F##D(a, V3(x, 0, 0)); }                                 \
    static void F##Dy(A a, float y) { F##D(a, V3(0, y, 0)); }                                 \
    static void F##Dz(A a, float z) { F##D(a, V3(0, 0, z)); }                                 \
    static void F##Dxy(A a, float x, float y) { F##D(a, V3(x, y, 0)); }                       \
    static void F##Dxz(A a, float x, float z) { F##D(a, V3(x, 0, z)); }                       \
    static void F##Dyz(A a, float y, float z) { F##D(a, V3(0, y, z)); }

    // Each line creates the whole setter set under one prefix, such as Tp, TpX, TpXy, TpD and
    // TpDx. From position (1, 2, 3), TpY(a, 5) gives (1, 5, 3) and TpDy(a, 5) gives (1, 7, 3).
    // Component setters read the whole vector and write it back, so on a missing receiver both the
    // read and the write log an error.
    TREAD_EXT_FIELD(Tp, Position, SetPosition)
    TREAD_EXT_FIELD(Tlp, LocalPosition, SetLocalPosition)
    TREAD_EXT_FIELD(Te, EulerAngles, SetEulerAngles)
    TREAD_EXT_FIELD(Tle, LocalEulerAngles, SetLocalEulerAngles)
    TREAD_EXT_FIELD(Tls, LocalScale, SetLocalScale)
#undef TREAD_EXT_FIELD

    static engine::Quaternion Tr(A a) {
        // A missing receiver gives the identity and not an all-zero quaternion, so the result is
        // still a valid rotation to compute with.
        Go* go = impl::Need(a.Go(), "Tr");
        return go ? go->GetTransform().Rotation() : engine::Quaternion::identity;
    }
    static void Tr(A a, const engine::Quaternion& q) {
        if (Go* go = impl::Need(a.Go(), "Tr")) go->GetTransform().SetRotation(q);
    }
    static engine::Quaternion Tlr(A a) {
        Go* go = impl::Need(a.Go(), "Tlr");
        return go ? go->GetTransform().LocalRotation() : engine::Quaternion::identity;
    }
    static void Tlr(A a, const engine::Quaternion& q) {
        if (Go* go = impl::Need(a.Go(), "Tlr")) go->GetTransform().SetLocalRotation(q);
    }
    // Has no setter beside it; scale is changed through Tls, the local one.
    static V3 Ts(A a) {
        Go* go = impl::Need(a.Go(), "Ts");
        return go ? go->GetTransform().LossyScale() : V3(0, 0, 0);
    }

    // ---- transform operations -------------------------------------------------
#define TREAD_EXT_MAP(F, CALL)                                                \
    static V3 F(A a, const V3& p) {                                           \
        Go* go = impl::Need(a.Go(), #F);                                      \
        return go ? go->GetTransform().CALL(p) : V3(0, 0, 0);                 \
    }                                                                         \
    static V3 F(A a, float x, float y, float z) { return F(a, V3(x, y, z)); }

    // Each line creates a vector and an x, y, z overload. A missing receiver gives (0, 0, 0),
    // which looks like a point mapped to the origin, so callers that care must check the receiver
    // first.
    TREAD_EXT_MAP(TfPnt, TransformPoint)
    TREAD_EXT_MAP(TfInvPnt, InverseTransformPoint)
    TREAD_EXT_MAP(TfDir, TransformDirection)
    TREAD_EXT_MAP(TfInvDir, InverseTransformDirection)
    TREAD_EXT_MAP(TfVec, TransformVector)
    TREAD_EXT_MAP(TfInvVec, InverseTransformVector)
#undef TREAD_EXT_MAP

    static void TfLookAt(A a, const Tf& tf) { impl::TfLookAt(a.Go(), tf.Position(), V3::up); }
    static void TfLookAt(A a, const Tf& tf, const V3& up) { impl::TfLookAt(a.Go(), tf.Position(), up); }
    // The LookAt overloads pass a.Go() on unchecked because impl::TfLookAt calls Need itself.
    // Given a transform, they read its position at the time of the call and do not follow it
    // afterwards.
    static void TfLookAt(A a, const V3& pos) { impl::TfLookAt(a.Go(), pos, V3::up); }
    static void TfLookAt(A a, const V3& pos, const V3& up) { impl::TfLookAt(a.Go(), pos, up); }

    // Three floats are packed into one rotation vector. A vector followed by a float is something
    // else: the overload below that takes an axis and an angle.
    static void TfRot(A a, float x, float y, float z, engine::Space space = engine::Space::Self) {
        TfRot(a, V3(x, y, z), space);
    }
    static void TfRot(A a, const V3& rot, engine::Space space = engine::Space::Self) {
        if (Go* go = impl::Need(a.Go(), "TfRot")) go->GetTransform().Rotate(rot, space);
    }
    static void TfRot(A a, const V3& axis, float ang, engine::Space space = engine::Space::Self) {
        if (Go* go = impl::Need(a.Go(), "TfRot")) go->GetTransform().Rotate(axis, ang, space);
    }
    static void TfRotAround(A a, const V3& pnt, const V3& axis, float ang) {
        if (Go* go = impl::Need(a.Go(), "TfRotAround")) go->GetTransform().RotateAround(pnt, axis, ang);
    }
    // The default space is Self, so the step follows the object's own axes, while TpD adds its
    // step to the position as it stands.
    static void TfTra(A a, float x, float y, float z, engine::Space space = engine::Space::Self) {
        TfTra(a, V3(x, y, z), space);
    }
    static void TfTra(A a, const V3& tra, engine::Space space = engine::Space::Self) {
        if (Go* go = impl::Need(a.Go(), "TfTra")) go->GetTransform().Translate(tra, space);
    }
    // Moves along the axes of `relativeTo`.
    static void TfTra(A a, float x, float y, float z, const Tf& relativeTo) { TfTra(a, V3(x, y, z), relativeTo); }
    static void TfTra(A a, const V3& tra, const Tf& relativeTo) {
        if (Go* go = impl::Need(a.Go(), "TfTra")) go->GetTransform().Translate(tra, relativeTo);
    }

    // With an index it sets the place among the siblings, without one it reads it.
    static void SibIdx(A a, int i) {
        if (Go* go = impl::Need(a.Go(), "SibIdx")) go->GetTransform().SetSiblingIndex(i);
    }
    static int SibIdx(A a) {
        Go* go = impl::Need(a.Go(), "SibIdx");
        // -1 cannot be a real index, so it marks the missing receiver.
        return go ? go->GetTransform().GetSiblingIndex() : -1;
    }
    static void SibFirst(A a) {
        if (Go* go = impl::Need(a.Go(), "SibFirst")) go->GetTransform().SetAsFirstSibling();
    }
    static void SibLast(A a) {
        if (Go* go = impl::Need(a.Go(), "SibLast")) go->GetTransform().SetAsLastSibling();
    }
    // Reparents keeping the world placement.
    static void Parent(A a, Tf* parTf) {
        if (Go* go = impl::Need(a.Go(), "Parent")) go->GetTransform().SetParent(parTf, true);
    }
    static void Parent(A a, Tf& parTf) { Parent(a, &parTf); }
    // t is a delay in seconds; with the default 0 no delay is asked for.
    static void Destroy(A a, float t = 0) {
        if (Go* go = impl::Need(a.Go(), "Destroy")) engine::Object::Destroy(go, t);
    }
    // Destroys the objects of Childs<T> at sta .. end-1 (end < 0: to the end).
    template <class T> static void DestroyChilds(A a, int sta = 0, int end = -1) {
        // GcOf would also accept GameObject or Transform for T; the assert stops those at compile
        // time with a readable message.
        static_assert(std::is_base_of_v<engine::Behaviour, T>, "DestroyChilds<T> lists behaviours");
        std::vector<Go*> gos;
        // Collects the full list before anything is destroyed. sta and end count in this filtered
        // list: if children 1 and 2 have a T and child 0 does not, sta = 1 spares child 1 and
        // destroys child 2.
        for (T* c : Childs<T>(a)) gos.push_back(&c->GetGameObject());
        impl::DestroyAt(gos, sta, end);
    }
    // Without T the list holds every direct child, so sta and end are child indices here.
    static void DestroyChilds(A a, int sta = 0, int end = -1) { impl::DestroyAt(ChildGos(a), sta, end); }

    // ---- rendering and physics ----------------------------------------------
    static std::shared_ptr<engine::Material> RenMat(A a) {
        // GcOf accepts the null that Need may return. Just the missing object is logged; an object
        // without a renderer gives null silently.
        auto* r = GcOf<engine::Renderer>(impl::Need(a.Go(), "RenMat"));
        return r ? r->GetMaterial() : nullptr;
    }
    static std::vector<std::shared_ptr<engine::Material>> RenMats(A a) {
        auto* r = GcOf<engine::Renderer>(impl::Need(a.Go(), "RenMats"));
        return r ? r->GetMaterials() : std::vector<std::shared_ptr<engine::Material>>{};
    }
    static void RenMatCol(A a, const engine::Color& col) {
        // Does nothing when there is no renderer or no material, so a colour that does not change
        // is not always accompanied by a log entry.
        if (auto m = RenMat(a)) m->SetMainColor(col);
    }
    static void RenMatCol(A a, const std::string& name, const engine::Color& col) {
        if (auto m = RenMat(a)) m->SetColor(name, col);
    }
    static engine::Color RenMatCol(A a) {
        auto m = RenMat(a);
        // The all-zero colour means there was no material to read.
        return m ? m->GetMainColor() : engine::Color(0, 0, 0, 0);
    }
    static engine::Color RenMatCol(A a, const std::string& name) {
        auto m = RenMat(a);
        return m ? m->GetColor(name) : engine::Color(0, 0, 0, 0);
    }
    // Does not call Need, so a missing receiver gives an empty list without a log entry.
    static std::vector<std::shared_ptr<engine::Material>> MatLis(A a) { return impl::MatLis(a.Go()); }
    static std::vector<std::shared_ptr<engine::Material>> MatLisTransparent(A a);
    // col is the fallback, returned when the object is missing or has none of the UI components
    // that impl::UiCol looks for.
    static engine::Color UiCol(A a, const engine::Color& col) { return impl::UiCol(a.Go(), col); }

    // Logs a missing object but returns null silently for an object without a body. The Rb setters
    // below pass that null on, and the impl functions log it.
    static engine::Rigidbody* Rb(A a) { return impl::Rb(impl::Need(a.Go(), "Rb")); }
    // The flags run position x, y, z, then rotation x, y, z; as all six are bool, the compiler
    // does not notice a swapped pair.
    static void RbConstraints(A a, bool isFrzPosX, bool isFrzPosY, bool isFrzPosZ, bool isFrzRotX, bool isFrzRotY,
                              bool isFrzRotZ);
    static void RbFreezeAll(A a);
    static void RbFreezePos(A a);
    static void RbFreezeRot(A a);
    static void RbNone(A a);
    static void RbV0(A a);
    static void RbUseG(A a, bool useGravity);
    static void RbNoG(A a);
};

// Rigid-body shortcuts and the transparent list, out of line: they need the
// rigid-body helpers and the material modes.
namespace impl {
std::vector<std::shared_ptr<engine::Material>> MatLisTransparent(engine::GameObject* go);
// These take a body that may be null and check it themselves, so the members below can pass Rb(a)
// on directly. They must be declared before those definitions, since a qualified name is looked up
// where the template is written.
void RbConstraints(engine::Rigidbody* rb, bool px, bool py, bool pz, bool rx, bool ry, bool rz);
void RbFreezeAll(engine::Rigidbody* rb);
void RbFreezePos(engine::Rigidbody* rb);
void RbFreezeRot(engine::Rigidbody* rb);
void RbNone(engine::Rigidbody* rb);
void RbV0(engine::Rigidbody* rb);
void RbUseG(engine::Rigidbody* rb, bool useGravity);
}  // namespace impl

template <class R>
std::vector<std::shared_ptr<engine::Material>> Family<R>::MatLisTransparent(A a) {
    // Changes the rendering mode of the listed materials as well as returning them, so it is not a
    // plain getter like MatLis.
    return impl::MatLisTransparent(a.Go());
}
template <class R>
void Family<R>::RbConstraints(A a, bool px, bool py, bool pz, bool rx, bool ry, bool rz) {
    impl::RbConstraints(Rb(a), px, py, pz, rx, ry, rz);
}
template <class R> void Family<R>::RbFreezeAll(A a) { impl::RbFreezeAll(Rb(a)); }
template <class R> void Family<R>::RbFreezePos(A a) { impl::RbFreezePos(Rb(a)); }
template <class R> void Family<R>::RbFreezeRot(A a) { impl::RbFreezeRot(Rb(a)); }
template <class R> void Family<R>::RbNone(A a) { impl::RbNone(Rb(a)); }
template <class R> void Family<R>::RbV0(A a) { impl::RbV0(Rb(a)); }
template <class R> void Family<R>::RbUseG(A a, bool useGravity) { impl::RbUseG(Rb(a), useGravity); }
// Shares the helper of RbUseG with a fixed false, so switching gravity on or off takes one path.
template <class R> void Family<R>::RbNoG(A a) { impl::RbUseG(Rb(a), false); }

}  // namespace ext
