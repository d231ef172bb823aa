#include "content/scenes/HWPMarkers.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "game/ui/HWP.h"
#include "game/ui/HWPManager.h"

namespace content {
namespace {

using namespace engine;

// A soft-edged white disc with a dark rim; tinted by the racer's colour.
std::shared_ptr<Texture2D> DotIcon() {
    constexpr int n = 16;
    auto tex = std::make_shared<Texture2D>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - n / 2.0f, dy = static_cast<float>(y) + 0.5f - n / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy) / (n / 2.0f);
            const float a = std::clamp((1 - r) * 8, 0.0f, 1.0f);
            const float shade = r > 0.75f ? 0.35f : 1.0f;
            tex->SetPixel(x, y, Color{shade, shade, shade, a});
        }
    tex->Apply();
    return tex;
}

// A white wedge whose tip is at the bottom edge of the image (row 0 is the
// top on screen): the manager turns it to face the racer.
std::shared_ptr<Texture2D> ArrowIcon() {
    constexpr int n = 32;
    auto tex = std::make_shared<Texture2D>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float half = (1 - (static_cast<float>(y) + 0.5f) / n) * (n / 2.0f);  // narrows toward the tip
            const float dx = std::fabs(static_cast<float>(x) + 0.5f - n / 2.0f);
            tex->SetPixel(x, y, Color{1, 1, 1, std::clamp(half - dx, 0.0f, 1.0f)});
        }
    tex->Apply();
    return tex;
}

void Mark(Player& car, const std::shared_ptr<Texture2D>& icon, const std::shared_ptr<Texture2D>& arrow) {
    HWP& hwp = car.GetGameObject().AddComponent<HWP>();
    hwp.info->m_Icon = icon;
    hwp.info->arrow.ArrowIcon = arrow;
    hwp.info->Offset = {0, 3.2f, 0};  // above the car's own name label
}

}  // namespace

void BuildMarkers(GameController& gc, Player& player, Player& rival) {
    gc.followType = FollowType::HudPointer;
    HWPManager& m = GameObject::Create("HWPManager").AddComponent<HWPManager>();
    if (Camera* cam = Camera::Main()) m.LocalPlayer = Ref<Transform>(&cam->GetGameObject().GetTransform());
    m.TextStyle.alignment = TextAnchor::MiddleCenter;
    const auto icon = DotIcon(), arrow = ArrowIcon();
    // The player's own car carries "YOU" and needs no marker; the rival's
    // shows from afar, where its own name label is too small to read.
    (void)player;
    Mark(rival, icon, arrow);
    rival.GetGameObject().GetComponent<HWP>()->info->HideOnCloseDistance = 45;
}

void KeepMarkersClearOf(const char* panel) {
    HWPManager* m = FindObjectOfType<HWPManager>(true);
    GameObject* go = GameObject::Find(panel);
    RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (m && rt) m->keepClear.emplace_back(rt);
}

}  // namespace content
