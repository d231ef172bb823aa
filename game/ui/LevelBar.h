#pragma once
// The level bar: current and next level numbers, a caption, best and
// current progress fills with pointers, or a row of stage markers.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MB.h"
#include "game/track/StageState.h"

class LevelBar : public MB {
public:
    engine::Ref<engine::Image> bgImg;      // background; its width places the pointers
    engine::Ref<engine::Image> bstImg;     // best-progress fill
    engine::Ref<engine::Image> scrImg;     // current-progress fill
    engine::Ref<engine::Image> scrPtrImg;  // pointer at the current progress
    engine::Ref<engine::Image> bstPtrImg;  // pointer at the best progress
    engine::Ref<engine::Image> nxtLvlImg;  // next-level badge, tinted when full
    engine::Ref<engine::Text> curLvlTxt;
    engine::Ref<engine::Text> nxtLvlTxt;
    engine::Ref<engine::Text> lvlTxt;
    engine::Ref<engine::Text> dataTxt;
    std::string format = "LEVEL (data)";
    bool isStage = false;
    engine::Template stgLvlPf;  // marker of the current and next level (carries a Stage)
    engine::Template stgPf;     // marker of one stage (carries a Stage)
    bool isCurNxtLvl = true;
    float dSpc = 95;  // gap between a level marker and the nearest stage marker
    float spc = 80;   // spacing of stage markers

    // Progress values are fractions 0..1.
    void Data(int level, float progressScore, float progressBest, const std::string& progressText, int stage);

private:
    void BarData(int level, float progressScore, float progressBest, const std::string& progressText);
    void StageData(int level, float progressScore, int stage);
};

// Where the markers of a stage row go and what state each takes.
struct StageRow {
    float curX = 0, nxtX = 0;           // level markers at both ends
    std::vector<float> xs;              // stage markers, in order
    std::vector<StageState> states;     // one per stage marker
    StageState nxtState = StageState::None;
};
StageRow PlanStageRow(int stage, float progressScore, float spc, float dSpc);
