/*
 * Copies the followed position at each Update; with no target the object stays put.
 */
#include "game/camera/Follow.h"

void Follow::Update() {
    if (followTf) tf().SetPosition(followTf->Position());
}
