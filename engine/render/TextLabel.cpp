/*
 * Switches the label on or off, refreshing the enable state only on a change.
 */
#include "engine/render/TextLabel.h"

namespace engine {

void TextLabel::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnableState();
}

}  // namespace engine
