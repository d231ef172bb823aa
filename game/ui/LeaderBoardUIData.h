#pragma once
// One row of a leaderboard panel: the row's image (also the object shown or
// hidden) and its three texts, each of which may be absent.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LeaderBoardUIData {
public:
    engine::Ref<engine::Image> bgImg;
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::Text> scoreTxt;
    engine::Ref<engine::Text> score2Txt;

    LeaderBoardUIData() = default;
    LeaderBoardUIData(engine::Ref<engine::Image> bgImg, engine::Ref<engine::Text> nameTxt,
                      engine::Ref<engine::Text> scoreTxt, engine::Ref<engine::Text> score2Txt)
        : bgImg(bgImg), nameTxt(nameTxt), scoreTxt(scoreTxt), score2Txt(score2Txt) {}

    // For logs: "bgImg:..., nameTxt:..., " with the parts that exist.
    std::string ToString() const;
};
