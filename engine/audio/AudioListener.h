#pragma once
// Where 3D sources are heard from: put one on the camera. The first enabled
// listener on an active object counts; without one, 3D sources play as 2D.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static AudioListener* Current();
};

}  // namespace engine
