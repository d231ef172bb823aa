/*
 * Holds a pose as position, rotation and scale relative to a parent, and works out world values by
 * climbing the parent chain when they are read. World setters first convert their input into the
 * parent's space, then store it as local values. Changes to the pose, the parent or the sibling
 * order end in MarkChanged, which carries the change marks down the hierarchy and makes the cached
 * world rotation stale. Changing parent also moves the watch counts, the scene and the active
 * state along with the subtree.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/internal/WorldImpl.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

Vector3 Mul(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Division that treats a zero scale as collapsing the axis instead of
// producing infinities.
Vector3 SafeDiv(const Vector3& a, const Vector3& b) {
    return {b.x != 0 ? a.x / b.x : 0.0f, b.y != 0 ? a.y / b.y : 0.0f, b.z != 0 ? a.z / b.z : 0.0f};
}

}  // namespace

Transform::~Transform() = default;

// Every frame moves whole cars: a walk down the hierarchy, no heap.
void Transform::MarkChanged() {
    // The new count differs from the stored rotation stamps, so the next Rotation() under a parent
    // multiplies again.
    ++changes_;
    hasChanged_ = true;
    if (watchers_ > 0) ++watchedChanges_;
    // A car's parts are marked already and watched by nobody: only the paths
    // to its colliders are walked again.
    for (Transform* c : children_)
        if (!c->subtreeChanged_ || c->watchedBelow_ > 0) c->MarkChanged();
    // A parent's walk skips a child with this flag set and nothing watched below it, so it may
    // only be set once the children have been marked.
    subtreeChanged_ = true;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalizing on each store keeps rounding errors from building up when small rotations are
    // applied again and again.
    localRotation_ = q.Normalized();
    MarkChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkChanged();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

// Only the parent chain transforms the position; the object's own rotation and scale have no part
// in it.
Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    if (!parent_) return localRotation_;
    // The same product as long as no transform anywhere changed: wheels and
    // cameras ask many times a frame through deep hierarchies.
    if (rotationStamp_ != changes_) {
        // The recursive call refreshes the parents' caches too, so siblings asked afterwards need
        // one product each. A root skips the cache because its local rotation is already the world
        // one.
        worldRotation_ = (parent_->Rotation() * localRotation_).Normalized();
        rotationStamp_ = changes_;
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left to leave the
    // local part.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q);
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

// Both from the parent as it is, so the hierarchy is marked once.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q).Normalized();
    MarkChanged();
}

// A product per axis that ignores rotation: under a parent scaled (2, 1, 1), a unit child turned
// 90 degrees about z still reports (2, 1, 1), although its own y axis is the one stretched.
Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Mul(s, t->localScale_);
    return s;
}

Vector3 Transform::Forward() const { return Rotation() * Vector3::forward; }
Vector3 Transform::Right() const { return Rotation() * Vector3::right; }
Vector3 Transform::Up() const { return Rotation() * Vector3::up; }

void Transform::SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

// Scale first, then rotation, then position, level by level up to the root; InverseTransformPoint
// undoes the steps in the opposite order.
Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 local = localPosition_ + localRotation_ * Mul(localScale_, p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Rotation only, so the length is kept; TransformVector applies scale as well, and neither adds
// the position.
Vector3 Transform::TransformDirection(const Vector3& d) const { return Rotation() * d; }

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 local = localRotation_ * Mul(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    // The recursion has already undone the ancestors. With position (10, 0, 0), scale 2 and no
    // rotation, the point (14, 0, 0) becomes (4, 0, 0) and then (2, 0, 0). An axis with zero scale
    // gives 0.
    return SafeDiv(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(Rotation()) * d; }

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    return SafeDiv(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // Self follows the object's axes but not its scale: a delta of length 3 moves it 3 world units
    // even at scale 2.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Translate(const Vector3& delta, const Transform& relativeTo) {
    SetPosition(Position() + relativeTo.TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // on the left of the world rotation, which turns about the world's axes.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the pivot: 180 degrees about y around (1, 0, 0) takes (3, 0, 0),
    // offset (2, 0, 0), to (-1, 0, 0). The object itself is then turned by the same amount.
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - Position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation is
    // left as it was.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.Position(), worldUp); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Transform '" + Name() + "': cannot be parented under itself or its own child");
        return;
    }
    GameObject& go = GetGameObject();
    // Active state and world pose depend on the parent chain, so they are read before parent_
    // changes.
    bool wasActive = go.ActiveInHierarchy();
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();

    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // The count of watched transforms moves with the subtree: RemoveChild took it off the old
        // parent, and MarkChanged needs it here to find paths it may not skip.
        if (watchedBelow_ > 0) parent_->AddWatchedBelow(watchedBelow_);
    }

    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? (Quaternion::Inverse(parent_->Rotation()) * worldRot).Normalized() : worldRot;
        // A world scale of 6 under a parent of 2 is stored as 3; a parent axis scaled to zero
        // stores 0.
        localScale_ = parent_ ? SafeDiv(worldScale, parent_->LossyScale()) : worldScale;
    }
    // Needed even when the local values were kept, because the same values under another parent
    // give another world pose.
    MarkChanged();

    // A part follows its new parent's scene (persistent or not).
    int scene = parent_ ? parent_->GetGameObject().sceneHandle_ : go.sceneHandle_;
    // With no parent, go keeps the scene it was in.
    go.VisitHierarchy(true, [scene](GameObject& g) {
        g.sceneHandle_ = scene;
        return true;
    });
    // Comes last, so the refresh sees the final parent, pose and scene. It runs only if the
    // effective state flipped, as when an active object goes under an inactive parent.
    if (go.ActiveInHierarchy() != wasActive) WorldImpl::Current().RefreshSubtree(go);
}

void Transform::RemoveChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    if (child->watchedBelow_ > 0) AddWatchedBelow(-child->watchedBelow_);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // Roots: order among the roots of the same scene, by creation.
        int i = 0;
        for (auto& go : WorldImpl::Current().Objects()) {
            if (&go->GetTransform() == this) return i;
            if (!go->GetTransform().parent_ && go->sceneHandle_ == GetGameObject().sceneHandle_) ++i;
        }
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C, and
    // any index above 2 puts it last. SetAsLastSibling relies on this clamp.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    MarkChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// The walk starts at this, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Matches one path segment per level among direct children, the first of equal names winning.
// "A/B" looks for A here, then for B under A. A trailing slash is ignored, and an empty path gives
// null.
Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* current = this;
    while (!nameOrPath.empty()) {
        size_t slash = nameOrPath.find('/');
        std::string_view part = nameOrPath.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->GetGameObject().Name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        nameOrPath = nameOrPath.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(std::string_view name) const {
    std::vector<const Transform*> stack;
    // Children are pushed in reverse so that the first is popped first. The search is depth first:
    // a match below the first child wins over the second child itself. This transform is not
    // tested.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        if (t->GetGameObject().Name() == name) return const_cast<Transform*>(t);
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

void Transform::DetachChildren() {
    // Iterates over a copy, because SetParent erases each child from children_ during the loop.
    auto children = children_;
    for (Transform* c : children) c->SetParent(nullptr, true);
}

}  // namespace engine
