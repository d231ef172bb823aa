/*
 * Switches the text on or off; setting the current value again does nothing.
 */
#include "engine/render/TextMesh.h"

namespace engine {

void TextMesh::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnableState();
}

}  // namespace engine
