#pragma once
// Small helpers the files of Player share (not part of any interface).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
#include "game/track/LevelSpawner.h"

namespace player_parts {

inline const std::string kNone;

inline void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// A wheel-set level (not a bumper level).
inline bool WheelLevel() {
    LevelSpawner* ls = A::LS();
    return GameController::Level % 5 != 0 || !ls->isBumperMode;
}

}  // namespace player_parts
