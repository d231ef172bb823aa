#pragma once
// The finish section of the last tile. In pedestal mode the first car to
// stand on its pedestal wins: the verdict, the 100-coin reward and the
// podium (winner at height 22, runner-up at 21) come from here. In speed
// mode the pedestals are hidden and the cars report the result themselves.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/MB.h"

class Finish : public MB {
public:
    engine::Ref<engine::GameObject> PlayerPedestal;  // child 0 winner dressing, child 1 runner-up
    engine::Ref<engine::GameObject> BotPedestal;
    engine::Ref<engine::GameObject> CoinSourcePos;
    engine::Ref<engine::GameObject> Wall;
    engine::Ref<engine::GameObject> Xtile;
    engine::Ref<engine::GameObject> GroundWithHole;
    float timer = 0;
    bool once = false;   // player's pedestal dressed
    bool once1 = false;  // rival's pedestal dressed
    bool Once2 = false;  // reward handled
    engine::Vector3 P, B;

    void Start() override;
    void Update() override;
};

// A pedestal's local y after one raise toward `height`: up by 0.01,
// kept within 0..height.
float RaisedY(float y, float height);
