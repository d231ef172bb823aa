#pragma once
// Group opacity over a recorded set of UI elements and world texts, plus two
// scene-wide edits used while dressing scenes: one colour replaced by
// another, and every text's font swapped.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Font.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MB.h"

class UIChange : public MB {
public:
    float alpha = 1;
    engine::Color color = engine::Color::white;
    engine::Color color2 = engine::Color::white;
    std::shared_ptr<engine::Font> font;     // texts and 3D text meshes
    std::shared_ptr<engine::Font> tmpFont;  // world-space text labels
    std::vector<engine::Ref<engine::TextLabel>> tmpLis;
    std::vector<engine::Ref<engine::TextMesh>> tmLis;
    std::vector<engine::Ref<engine::Text>> txtLis;
    std::vector<engine::Ref<engine::Image>> imgLis;
    // Each element's alpha when recorded, in the same order.
    std::vector<float> tmpALis, tmALis, txtALis, imgALis;

    void Update() override;
    // Writes the group opacity over the recorded elements now (Update does
    // it each frame).
    void Apply();
    // Records the elements of this object and its descendants with their alpha.
    void Alpha();
    // Forgets what was recorded, then records it as it is now.
    void Rerecord();
    // Every active element coloured exactly `color` becomes `color2`.
    void Color();
    // Every active text label gets tmpFont; every text mesh and text gets font.
    void Font();
};
