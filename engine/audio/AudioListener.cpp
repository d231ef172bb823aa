/*
 * Searches the current world on each call, giving null when there is no world.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/World.h"

namespace engine {

AudioListener* AudioListener::Current() {
    return World::TryCurrent() ? FindObjectOfType<AudioListener>() : nullptr;
}

}  // namespace engine
