#pragma once
// The scene's markers: keeps the registered list and draws every marker
// from OnGUI, over the racer while in view and pinned to the screen edge
// with an arrow toward it while out of view.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/gui/GUIStyle.h"
#include "game/core/MB.h"
#include "game/ui/HWPInfo.h"

class HWPManager : public MB {
public:
    std::vector<std::shared_ptr<HWPInfo>> Huds;  // in registration order
    engine::Ref<engine::Transform> LocalPlayer;  // the viewer: distances and the in-front test
    // A HUD panel (the wheel tray) that edge names keep clear of, so they never
    // sit over a button.
    std::vector<engine::Ref<engine::RectTransform>> keepClear;  // HUD panels marker texts stay off
    float offScreenArrowDis = 0;
    float offScreenNameDis = 100;
    float clampBorder = 12;
    bool useGizmos = true;
    float IconSize = 50;
    float OffScreenIconSize = 25;
    engine::Vector2 m_ReferenceResolution{800, 600};
    float m_MatchWidthOrHeight = 0;
    bool AutoScale = true;
    engine::GUIStyle TextStyle;

    // The scene's manager (the first found, looked up on first use); null when there is none.
    static HWPManager* instance();

    void CreateHud(std::shared_ptr<HWPInfo> info);
    void RemoveHud(int i);
    void RemoveHud(const std::shared_ptr<HWPInfo>& hud);
    void HideStateHud(int i, bool hide);
    void HideStateHud(const std::shared_ptr<HWPInfo>& hud, bool hide);
    // Distance from LocalPlayer to the target plus Offset; 0 for an entry
    // whose target is gone (dropped from the list, after the draw pass when drawing).
    float GetHudDistance(int i);

    // Which parts the pass draws for a marker now. A racer off screen gets
    // the edge pointer only: its over-the-racer label would be drawn too,
    // half cut at the edge, and the name would show twice.
    struct Parts {
        bool onScreen = false, offScreen = false;
    };
    Parts PartsOf(const HWPInfo& hud) const;

    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    static engine::Ref<HWPManager>& instance_;  // a slot of GameWorld
    bool drawing_ = false;
    std::vector<engine::Rect> labels_;  // on-screen labels drawn so far this pass

    static bool Gone(const std::shared_ptr<HWPInfo>& hud);
    void DropGone();
    void OnScreen(HWPInfo& hud);
    void OffScreen(HWPInfo& hud);
    // A text rectangle (GUI coordinates) moved off every kept-clear panel.
    engine::Rect ClearOfPanels(engine::Rect at) const;
};
