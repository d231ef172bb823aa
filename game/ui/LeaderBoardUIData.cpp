/*
 * Builds the log text by appending each part that exists. Every part ends with a comma and a
 * blank, the last one too, and a row without parts gives an empty string.
 */
#include "game/ui/LeaderBoardUIData.h"

#include "engine/core/GameObject.h"

namespace {
std::string Describe(const engine::Component& c) {
    return c.GetGameObject().Name() + " (" + engine::ShortTypeName(typeid(c)) + ")";
}
}  // namespace

std::string LeaderBoardUIData::ToString() const {
    std::string s;
    if (bgImg) s += "bgImg:" + Describe(*bgImg) + ", ";
    if (nameTxt) s += "nameTxt:" + nameTxt->GetText() + ", ";
    if (scoreTxt) s += "scoreTxt:" + scoreTxt->GetText() + ", ";
    if (score2Txt) s += "score2Txt:" + score2Txt->GetText() + ", ";
    return s;
}
