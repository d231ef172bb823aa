/*
 * Draws scene markers with immediate-mode GUI calls from a list of shared HWPInfo entries. OnGUI
 * walks the list once per pass: PartsOf picks the in-view label, the edge pointer or neither for
 * an entry, and OnScreen or OffScreen draws it with geometry from HWPUtility. While the walk runs,
 * drawing_ stops GetHudDistance from erasing entries, and labels_ collects the label rectangles
 * already placed so that later ones move aside. OnScreen and OffScreen dereference LocalPlayer,
 * the main camera and the target unchecked, so they rely on the tests OnGUI makes first.
 */
#include "game/ui/HWPManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/gui/GUI.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
#include "game/core/GameWorld.h"
#include "game/standings/Character.h"
#include "game/ui/HWPUtility.h"

using engine::GUI;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

float Sw() { return static_cast<float>(engine::Screen::Width()); }
float Sh() { return static_cast<float>(engine::Screen::Height()); }

// A racer without data counts as not live, so PartsOf gives it no parts.
bool Live(const HWPInfo& hud) {
    const Character* c = hud.character.Get();
    return c && c->data && c->data->isLive;
}

void DrawIcon(const Rect& r, const std::shared_ptr<engine::Texture>& tex) {
    if (tex) GUI::DrawTexture(r, tex);
}

}  // namespace

engine::Ref<HWPManager>& HWPManager::instance_ = GameWorld::Get().InstanceOf<HWPManager>();

HWPManager* HWPManager::instance() {
    if (!instance_) instance_ = engine::Ref<HWPManager>(engine::FindObjectOfType<HWPManager>());
    return instance_.Get();
}

void HWPManager::OnDestroy() {
    // Only the registered manager clears the slot; destroying a second one must not unregister the
    // first.
    if (instance_.Get() == this) instance_.Reset();
}

void HWPManager::CreateHud(std::shared_ptr<HWPInfo> info) {
    // Null is refused here, but duplicates are not: an entry registered twice is drawn twice and
    // needs two removals.
    if (info) Huds.push_back(std::move(info));
}

void HWPManager::RemoveHud(int i) {
    if (i >= 0 && i < static_cast<int>(Huds.size())) Huds.erase(Huds.begin() + i);
}

void HWPManager::RemoveHud(const std::shared_ptr<HWPInfo>& hud) {
    auto it = std::find(Huds.begin(), Huds.end(), hud);
    if (it == Huds.end()) {
        engine::Log::Info("Huds list don't contain this hud!");
        return;
    }
    Huds.erase(it);
}

void HWPManager::HideStateHud(int i, bool hide) {
    if (i >= 0 && i < static_cast<int>(Huds.size()) && Huds[i]) Huds[i]->Hide = hide;
}

void HWPManager::HideStateHud(const std::shared_ptr<HWPInfo>& hud, bool hide) {
    for (auto& h : Huds)
        if (h == hud) h->Hide = hide;
}

// An entry is gone when it is null or its target reference no longer resolves; OnGUI tests this
// before it dereferences either.
bool HWPManager::Gone(const std::shared_ptr<HWPInfo>& hud) { return !hud || !hud->m_Target; }

void HWPManager::DropGone() { std::erase_if(Huds, Gone); }

float HWPManager::GetHudDistance(int i) {
    if (i < 0 || i >= static_cast<int>(Huds.size())) return 0;
    if (Gone(Huds[i])) {
        // Outside a draw pass the entry is erased at once, which shifts later indices down by one,
        // so a caller looping over indices must allow for that.
        if (!drawing_) RemoveHud(i);
        return 0;
    }
    if (!LocalPlayer) return 0;
    return Vector3::Distance(LocalPlayer->Position(), Huds[i]->m_Target->Position() + Huds[i]->Offset);
}

void HWPManager::Update() {
    if (AutoScale) m_ReferenceResolution = {Sw(), Sh()};
}

void HWPManager::OnGUI() {
    if (!engine::Camera::Main() || !LocalPlayer || A::FollowType() == FollowType::None) return;
    // Only over the race itself: over the menu, pause and result panels they would cover the buttons.
    if (!A::IsPlaying()) return;
    // Entries whose target is gone are dropped after the pass: erasing while
    // indexing would skip the entry behind each dropped one.
    drawing_ = true;
    // Labels are laid out afresh in each pass; rectangles kept from the last one would push the
    // new labels away from their own old places.
    labels_.clear();
    for (int i = 0; i < static_cast<int>(Huds.size()); ++i) {
        if (Gone(Huds[i])) continue;
        HWPInfo& hud = *Huds[i];
        if (hud.Hide) continue;
        // A limit of 0 switches the test off. Both limits measure to the target plus Offset,
        // through GetHudDistance.
        if (hud.HideOnCloseDistance > 0 && GetHudDistance(i) < hud.HideOnCloseDistance) continue;
        if (hud.HideOnLargeDistance > 0 && GetHudDistance(i) > hud.HideOnLargeDistance) continue;
        const Parts parts = PartsOf(hud);
        if (parts.onScreen) OnScreen(hud);
        if (parts.offScreen) OffScreen(hud);
    }
    drawing_ = false;
    DropGone();
}

HWPManager::Parts HWPManager::PartsOf(const HWPInfo& hud) const {
    Parts parts;
    if (!hud.m_Target) return parts;
    const FollowType style = A::FollowType();
    const engine::Transform& target = *hud.m_Target;
    const bool inView = HWPUtility::isOnScreen(HWPUtility::ScreenPosition(target), target);
    if (hud.character) {
        if (!Live(hud)) return parts;
        const auto racers = static_cast<int>(A::Characters().size());
        // Edge pointers for racers wait until the kills plus the allowance reach the racer count.
        // With 20 racers and an allowance of 3, they start at 17 kills.
        const int shown = GameController::Kills + (A::GC() ? A::GC()->showFollowLive : 3);
        parts.offScreen = !inView && shown >= racers && style != FollowType::Follow && style != FollowType::Hud &&
                          style != FollowType::None;
        // This does not test inView: a racer out of view whose pointer is not yet due still goes
        // to OnScreen, which makes its own in-front test.
        parts.onScreen = !parts.offScreen && (style == FollowType::Hud || style == FollowType::HudPointer ||
                                              style == FollowType::HudPointerOff);
    } else if (A::IsPlaying()) {
        parts.onScreen = inView;
        parts.offScreen = !inView && hud.arrow.ArrowIcon && hud.arrow.ShowArrow;
    }
    return parts;
}

void HWPManager::OnScreen(HWPInfo& hud) {
    const engine::Transform& target = *hud.m_Target;
    const Vector3 w = target.Position() + hud.Offset;
    // Points behind the viewer can still project to a screen position, so they are dropped here.
    // The test uses LocalPlayer's facing, not the camera's.
    if (Vector3::Dot(LocalPlayer->Forward(), w - LocalPlayer->Position()) <= 0) return;
    Vector2 p = HWPUtility::OnScreenPoint(*engine::Camera::Main(), w, Sw(), Sh());
    if (!hud.arrow.ShowArrow) {
        // std::clamp needs its low bound not above its high one, hence the max. On a screen 20
        // wide with a border of 12 the high bound would be 8, and becomes 12.
        p.x = std::clamp(p.x, clampBorder, std::max(clampBorder, Sw() - clampBorder));
        p.y = std::clamp(p.y, clampBorder, std::max(clampBorder, Sh() - clampBorder));
    }
    const float dist = Vector3::Distance(LocalPlayer->Position(), w);
    const float r = HWPUtility::SizeFactor(hud.m_TypeHud, dist, hud.m_MaxSize, IconSize);
    const float iw = hud.m_Icon ? HWPUtility::IconSide(r, static_cast<float>(hud.m_Icon->Width()), hud.m_MaxSize) : 0;
    const float ih = hud.m_Icon ? HWPUtility::IconSide(r, static_cast<float>(hud.m_Icon->Height()), hud.m_MaxSize) : 0;
    // The alpha must step before GUI::color is set, so that this pass draws the new value. PartsOf
    // never returns both parts, so a marker pulses once per pass.
    if (hud.isPalpitin) HWPUtility::Pulse(hud, engine::Time::DeltaTime());
    GUI::color = hud.color;
    DrawIcon(Rect(p.x - iw / 2, p.y - ih / 2, iw, ih), hud.m_Icon);
    const std::string text = hud.ShowDistance ? HWPUtility::DistanceText(hud.text, dist, false) : hud.text;
    if (!text.empty()) {
        const Vector2 s = TextStyle.CalcSize(text);
        // The text is centred 10 pixels right of the point and 5 above the icon's top edge. Panels
        // are avoided first, then earlier labels, and the final rectangle is the one recorded.
        const Rect at = HWPUtility::ClearOf(
            ClearOfPanels(Rect(p.x - s.x / 2 + 10, p.y - s.y / 2 - (ih / 2 + 5), s.x, s.y)), labels_);
        labels_.push_back(at);
        GUI::Label(at, text, TextStyle);
    }
    GUI::color = engine::Color::white;
}

Rect HWPManager::ClearOfPanels(Rect at) const {
    for (const auto& ref : keepClear) {
        engine::RectTransform* keep = ref.Get();
        if (!keep || !keep->GetGameObject().ActiveInHierarchy()) continue;
        // The panel's top in GUI coordinates is the screen height minus its yMax: on a 1080-high
        // screen, a panel from y 100 to 300 starts at 780. Each panel shifts the result of the one
        // before.
        const Rect k = keep->WorldRect();  // screen pixels, y up
        at = HWPUtility::OutOf(at, Rect(k.x, Sh() - k.yMax(), k.width, k.height), Sw(), Sh());
    }
    return at;
}

void HWPManager::OffScreen(HWPInfo& hud) {
    const FollowType style = A::FollowType();
    const engine::Transform& target = *hud.m_Target;
    const engine::Camera& cam = *engine::Camera::Main();
    const float cw = static_cast<float>(cam.PixelWidth()), ch = static_cast<float>(cam.PixelHeight());
    // The aim uses the bare target position; Offset plays no part in the edge pointer or its
    // distance.
    const Vector2 aim = HWPUtility::OffScreenPoint(cam, target.Position());
    GUI::color = hud.color;
    if (hud.isPalpitin) HWPUtility::Pulse(hud, engine::Time::DeltaTime());
    GUI::color = hud.color;
    const float angle = HWPUtility::ArrowAngle(aim.x, aim.y, cw, ch);
    const Vector2 p = HWPUtility::GetPivot(aim.x, aim.y, hud.arrow.size, cw, ch);
    // The angle is in degrees; c and s form the unit vector from the screen centre toward the
    // target, and subtracting a multiple of it from p moves inward.
    const float c = std::cos(angle * 0.017453292f), s = std::sin(angle * 0.017453292f);

    const engine::Matrix4x4 saved = GUI::matrix;
    const Vector2 at{p.x - c * offScreenArrowDis, p.y - s * offScreenArrowDis};
    // Straight down is 90 degrees in ArrowAngle and gives no rotation here, so the arrow texture
    // has to point down.
    engine::GUIUtility::RotateAroundPivot(angle - 90, at);
    const float a = hud.arrow.size;
    DrawIcon(Rect(at.x - a / 2, at.y - a / 2, a, a), hud.arrow.ArrowIcon);
    // The rotation applies to everything drawn while it is set, so the saved matrix must return
    // before the upright icon and text.
    GUI::matrix = saved;

    const float is = OffScreenIconSize;
    const float left = std::clamp(p.x, 20.0f, std::max(20.0f, Sw() - is - 20));
    const float top = std::clamp(p.y, 20.0f, std::max(20.0f, Sh() - is - 20));
    DrawIcon(HWPUtility::ScalerRect(Rect(left, top, is, is)), hud.m_Icon);

    if (style != FollowType::HudPointerOff && style != FollowType::FollowPointerOff) {
        if (hud.ShowDistance) {
            const float dist = Vector3::Distance(LocalPlayer->Position(), target.Position());
            const std::string text = HWPUtility::DistanceText(hud.text, dist, true);
            const Vector2 sz = TextStyle.CalcSize(text);
            // These bounds apply to the text's centre and leave room for the icon. Text 100 wide
            // with a 25 icon stays between 155 and 1785 on a 1920-wide screen.
            const float loX = sz.x + is + 30, hiX = Sw() - is - 10 - sz.x;
            const float loY = sz.y + is + 35, hiY = Sh() - sz.y - is - 20;
            const float cx = std::clamp(p.x, loX, std::max(loX, hiX));
            const float cy = std::clamp(p.y, loY, std::max(loY, hiY));
            const Rect at = ClearOfPanels(HWPUtility::ScalerRect(Rect(cx - sz.x / 2, cy - sz.y / 2, sz.x, sz.y)));
            GUI::Label(at, text, TextStyle);
        } else if (!hud.text.empty()) {
            // Without a distance the name sits offScreenNameDis pixels inward from the edge point
            // and turns with the arrow.
            const Vector2 q{p.x - c * offScreenNameDis, p.y - s * offScreenNameDis};
            const Vector2 sz = TextStyle.CalcSize(hud.text);
            engine::GUIUtility::RotateAroundPivot(angle - 90, q);
            GUI::Label(HWPUtility::ScalerRect(Rect(q.x - sz.x / 2, q.y - sz.y / 2, sz.x, sz.y)), hud.text, TextStyle);
            GUI::matrix = saved;
        }
    }
    // The tint is global GUI state; without this reset it would colour whatever is drawn next.
    GUI::color = engine::Color::white;
}
