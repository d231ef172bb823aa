/*
 * Forwards name and tag calls to the owning object, so they need gameObject_, which is set on
 * attach and not yet in a component's constructor; an enable change without a current world is
 * dropped.
 */
#include "engine/core/Component.h"

#include "engine/core/Transform.h"
#include "engine/core/internal/WorldImpl.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::Name() const { return gameObject_->Name(); }
void Component::SetName(std::string name) { gameObject_->SetName(std::move(name)); }
const std::string& Component::Tag() const { return gameObject_->Tag(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

void Component::RefreshEnableState() {
    if (WorldImpl* w = WorldImpl::TryCurrent()) w->RefreshComponent(*this);
}

}  // namespace engine
