/*
 * Holds the scene's one settings state, built with its defaults on first use.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

RenderSettingsState& RenderSettings::State() {
    static RenderSettingsState state;
    return state;
}

}  // namespace engine
