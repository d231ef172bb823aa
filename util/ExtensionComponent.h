#pragma once
// The scene-object shortcuts on a component: each applies to the component's
// own scene object (the operation set is in ExtensionFamily.h).
#include "util/ExtensionFamily.h"

using ExtensionComponent = ext::Family<engine::Component>;
