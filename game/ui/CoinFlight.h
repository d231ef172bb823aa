#pragma once
// Coins fly from the reward line to the coin counter when the level's result
// shows: the counter then counts them in.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/core/MB.h"

// Where coin i of a flight is `elapsed` seconds after it started: each
// coin leaves `stagger` seconds after the one before, takes `flight`
// seconds and rises `arc` above the straight way at mid-flight. `done` says
// it has landed.
engine::Vector3 CoinAt(const engine::Vector3& from, const engine::Vector3& to, int i, float elapsed, float stagger,
                       float flight, float arc, bool* done);

class CoinFlight : public MB {
public:
    engine::Ref<engine::RectTransform> from, to;
    std::shared_ptr<engine::Sprite> coinSprite;  // a round gold coin
    int count = 8;
    float stagger = 0.06f, flight = 0.6f, arc = 120, side = 44;

    void OnEnable() override;

private:
    engine::Coroutine Fly();
};
