#include "game/car/IdBot.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/A.h"
#include "util/Rnd.h"

void IdBot::Start() {
    const int last = static_cast<int>(A::Names.size()) - 1;
    if (Text) Text->text = A::Names[static_cast<std::size_t>(std::clamp(Rnd::RngIn(0, last), 0, last))];
    if (Flags.empty()) return;
    const int i = Rnd::RngIn(0, static_cast<int>(Flags.size()) - 1);
    if (i < 0 || i >= static_cast<int>(Flags.size())) return;
    engine::SpriteRenderer* sr = sprite ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (sr) sr->texture = Flags[static_cast<std::size_t>(i)];
}

void IdBot::Update() {
    engine::Camera* cam = A::Cam();
    if (!cam || !Text) return;
    // Turned to the camera: a label reads right seen along its forward axis, so
    // that axis points from the camera through the label.
    engine::Transform& t = Text->GetTransform();
    t.LookAt(t.Position() * 2.0f - cam->GetTransform().Position());
}
