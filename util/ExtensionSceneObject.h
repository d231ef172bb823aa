#pragma once
// Scene-graph shortcuts on a scene object: components and relatives by index
// path, show and hide, transform fields per axis, point and direction maps,
// materials and the rigid body (the operation set is in ExtensionFamily.h).
#include "util/ExtensionFamily.h"

using ExtensionSceneObject = ext::Family<engine::GameObject>;
