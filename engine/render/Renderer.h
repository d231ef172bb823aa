#pragma once
// Base of the components that draw something with materials. The shared
// material may be used by many renderers; Material() gives this renderer its
// own copy on first use, so changing it changes only this object.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool EnabledSelf() const override { return enabled_; }

    // The first shared material, or null.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);

    // This renderer's own instance of the first material (made from the
    // shared one on first call; a default "Lit" one when there is none).
    std::shared_ptr<Material> GetMaterial();
    // Own instances of every material.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();
    // Sets the first material as this renderer's own.
    void SetMaterial(std::shared_ptr<Material> m);

    // Scenery that stays where it is: drawn merged with the static
    // renderers of the same look near it (StaticBatches). It may still move
    // or change; that costs merging its cell again.
    bool IsStatic() const { return static_; }
    void SetStatic(bool on) { static_ = on; }

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
    bool enabled_ = true;
    bool static_ = false;
};

}  // namespace engine
