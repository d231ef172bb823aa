#pragma once
// A tutorial hand that loops for ever along a closed smooth path through
// control points in the object's local space.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/core/MB.h"

class TutorialHand : public MB {
public:
    engine::Ref<engine::Transform> handTf;
    std::vector<engine::Vector3> points;
    int smooth = 10;
    float spacing = 10;
    float speed = 1;  // local units per second
    std::vector<engine::Vector3> lis;  // the sampled path
    float dis = 0;                     // distance travelled

    void Start() override;
    void Update() override;
    // The point `dis` along the sampled path, local space. An empty path or
    // a spacing of 0 or less gives (0, 0, 0).
    engine::Vector3 GetPoint(float dis) const;
};
