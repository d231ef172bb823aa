#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy.
// Local values are stored; world values are derived through the parents.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { Self, World };

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // --- local placement (relative to the parent) ---
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees);

    // --- world placement ---
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees);
    // Product of the scales up the chain (exact without rotated non-uniform scale).
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void SetForward(const Vector3& forward);

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    // Local -> world: points get position, rotation and scale; directions only
    // rotation; vectors rotation and scale. The Inverse forms go back.
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    // Moves by delta along the axes of another transform (its rotation only).
    void Translate(const Vector3& delta, const Transform& relativeTo);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up);

    // --- hierarchy ---
    Transform* Parent() const { return parent_; }
    // Keeps the world placement by default, as moving a part under a new
    // parent usually should; pass false to keep the local values instead.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // A direct child by name, or a slash path of names ("Body/Wheel FL").
    Transform* Find(std::string_view nameOrPath) const;
    // Any descendant by name, depth first.
    Transform* FindDeep(std::string_view name) const;
    void DetachChildren();

    // Set whenever this transform or a parent changes; users clear it.
    bool HasChanged() const { return hasChanged_; }
    void SetHasChanged(bool changed) {
        hasChanged_ = changed;
        if (changed) return;
        // This subtree, and so every one above it, is no longer all marked.
        for (Transform* t = this; t && t->subtreeChanged_; t = t->parent_) t->subtreeChanged_ = false;
    }

    // A system that mirrors transforms elsewhere (physics) watches the ones it
    // mirrors. Every change of a watched transform, of a parent of one or of
    // its object's layer counts up WatchedChanges(), so while the count stands
    // still every mirror is still true. Watches nest (one per watcher).
    void Watch() {
        ++watchers_;
        AddWatchedBelow(1);
    }
    void Unwatch() {
        if (watchers_ == 0) return;
        --watchers_;
        AddWatchedBelow(-1);
    }
    static uint64_t WatchedChanges() { return watchedChanges_; }

private:
    friend class GameObject;
    friend class WorldImpl;
    void MarkChanged();
    void NoteLayerChange() {
        if (watchers_ > 0) ++watchedChanges_;
    }
    void RemoveChild(Transform* child);
    void AddWatchedBelow(int n) {
        for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += n;
    }

    static inline uint64_t watchedChanges_ = 0;
    // Counts every change of any transform: a cached world rotation is true
    // while the count stands where it was when it was made.
    static inline uint64_t changes_ = 0;
    mutable uint64_t rotationStamp_ = ~uint64_t{0};
    mutable Quaternion worldRotation_ = Quaternion::identity;
    int watchers_ = 0;
    // Watches on this transform and everything below it.
    int watchedBelow_ = 0;
    bool hasChanged_ = true;
    // This transform and everything below it have hasChanged set: a change
    // from above that no watcher hears has nothing left to do there.
    bool subtreeChanged_ = true;

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
