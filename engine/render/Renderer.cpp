/*
 * Keeps a material list and, slot for slot, a flag telling whether this renderer owns that
 * material. Shared setters clear the flag; GetMaterial and GetMaterials replace unowned entries
 * with clones and set it, so later calls return the same instances. The two vectors must stay
 * equal in length.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnableState();
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        owned_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (materials_.empty()) {
        materials_.push_back(Material::Create("Lit"));
        owned_.push_back(true);
    }
    // Makes every slot this renderer's own, not just the first.
    GetMaterials();
    return materials_.front();
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (owned_[i]) continue;
        // The clone takes the shared material's place, so SharedMaterial returns the clone from
        // now on.
        materials_[i] = materials_[i] ? materials_[i]->Clone() : Material::Create("Lit");
        owned_[i] = true;
    }
    return materials_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    // Must follow SetSharedMaterial, which ensures slot 0 exists but marks it as shared.
    owned_[0] = true;
}

}  // namespace engine
