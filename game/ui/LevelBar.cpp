/*
 * Shows level progress either as a filled bar or as a row of stage markers, with isStage choosing
 * between them. The bar form updates widgets already in the scene and skips those missing or
 * switched off. The stage form destroys its old markers and spawns new ones on each call, placed
 * and coloured from PlanStageRow, which does the arithmetic without touching the scene.
 */
#include "game/ui/LevelBar.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/A.h"
#include "game/track/Stage.h"

namespace {

template <class T>
bool On(const engine::Ref<T>& r) {
    return r && r->GetGameObject().ActiveSelf();
}

void MovePointer(engine::Image& ptr, engine::Image& bg, float progress) {
    auto* rt = dynamic_cast<engine::RectTransform*>(&ptr.GetTransform());
    auto* bgRt = dynamic_cast<engine::RectTransform*>(&bg.GetTransform());
    if (!rt || !bgRt) return;
    engine::Vector2 p = rt->AnchoredPosition();
    // x counts from the middle of the bar: on a bar 200 wide, 0.75 gives 50 and 0 gives -100.
    p.x = (progress - 0.5f) * bgRt->Size().x;
    rt->SetAnchoredPosition(p);
}

}  // namespace

StageRow PlanStageRow(int stage, float progressScore, float spc, float dSpc) {
    StageRow row;
    const int n = stage > 0 ? stage : 0;
    // Centres the row on 0. Three stages with spc 100 sit at -100, 0 and 100; with dSpc 120 the
    // level markers go outside them at -220 and 220.
    const float x0 = (1.0f - static_cast<float>(n)) * 0.5f * spc;
    row.curX = x0 - dSpc;
    row.nxtX = x0 + spc * static_cast<float>(n - 1) + dSpc;
    // Number of whole stages passed. Four stages at 0.5 give 2: stages 0 and 1 are Done, 2 is
    // Selected, 3 is None. At 1 it is 4, so all are Done and none is Selected.
    const float c = std::trunc(static_cast<float>(n) * progressScore);
    for (int i = 0; i < n; ++i) {
        row.xs.push_back(x0 + spc * static_cast<float>(i));
        const float fi = static_cast<float>(i);
        row.states.push_back(fi < c ? StageState::Done : fi == c ? StageState::Selected : StageState::None);
    }
    row.nxtState = c < static_cast<float>(n) ? StageState::None : StageState::Done;
    return row;
}

void LevelBar::Data(int level, float progressScore, float progressBest, const std::string& progressText, int stage) {
    if (isStage) {
        StageData(level, progressScore, stage);
    } else {
        BarData(level, progressScore, progressBest, progressText);
    }
}

void LevelBar::BarData(int level, float progressScore, float progressBest, const std::string& progressText) {
    if (On(curLvlTxt)) curLvlTxt->SetText(std::to_string(level));
    if (On(nxtLvlTxt)) nxtLvlTxt->SetText(std::to_string(level + 1));
    if (On(lvlTxt)) lvlTxt->SetText(A::Format(format, {"(data)", std::to_string(level)}));
    if (On(dataTxt)) dataTxt->SetText(progressText);
    if (On(bstImg)) bstImg->SetFillAmount(progressBest);
    if (On(scrImg)) scrImg->SetFillAmount(progressScore);
    if (On(scrPtrImg) && On(bgImg)) MovePointer(*scrPtrImg, *bgImg, progressScore);
    if (On(bstPtrImg) && On(bgImg)) MovePointer(*bstPtrImg, *bgImg, progressBest);
    // The next level takes the bar's colour once the bar is full, with 0.999 leaving room for
    // rounding.
    if (progressScore >= 0.999f && On(nxtLvlImg) && On(scrImg)) nxtLvlImg->SetColor(scrImg->GetColor());
}

void LevelBar::StageData(int level, float progressScore, int stage) {
    engine::Transform& bar = tf();
    // Markers from the previous call must go or they would pile up; children without a Stage stay.
    for (int i = 0; i < bar.ChildCount(); ++i) {
        engine::Transform* child = bar.GetChild(i);
        if (child && child->GetGameObject().GetComponent<Stage>()) engine::Object::Destroy(&child->GetGameObject());
    }
    const StageRow row = PlanStageRow(stage, progressScore, spc, dSpc);
    // Gives null when nothing was created or the template has no Stage, so each use below checks
    // for it.
    auto spawn = [&](const engine::Template& pf, float x) -> Stage* {
        engine::Ref<engine::GameObject> go = engine::Instantiate(pf, &bar);
        if (!go) return nullptr;
        go->GetTransform().SetLocalRotation(engine::Quaternion::identity);
        // UI objects are placed relative to their anchors, others by local position.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&go->GetTransform())) {
            rt->SetAnchoredPosition({x, 0});
        } else {
            go->GetTransform().SetLocalPosition({x, 0, 0});
        }
        return go->GetComponent<Stage>();
    };
    Stage* cur = nullptr;
    Stage* nxt = nullptr;
    if (isCurNxtLvl && stgLvlPf) {
        cur = spawn(stgLvlPf, row.curX);
        if (cur) cur->SetState(StageState::Done);
        nxt = spawn(stgLvlPf, row.nxtX);
    } else if (!isCurNxtLvl && On(lvlTxt)) {
        lvlTxt->SetText(A::Format(format, {"(data)", std::to_string(level)}));
    }
    std::vector<Stage*> stages;
    if (stgPf) {
        // Failed spawns stay in the list as null, keeping its indices in step with row.states.
        for (float x : row.xs) stages.push_back(spawn(stgPf, x));
    }
    if (cur && cur->levelTxt) cur->levelTxt->SetText(std::to_string(level));
    if (nxt && nxt->levelTxt) nxt->levelTxt->SetText(std::to_string(level + 1));
    if (cur) cur->SetState(StageState::Done);
    for (size_t i = 0; i < stages.size(); ++i) {
        if (stages[i]) stages[i]->SetState(row.states[i]);
    }
    // Done only when every stage has been passed.
    if (nxt) nxt->SetState(row.nxtState);
}
