/*
 * Turns by a fixed angle per Update whatever the frame time, so a higher frame rate spins it
 * faster.
 */
#include "game/camera/Fan.h"

void Fan::Update() {
    if (!IsPlaying()) return;
    engine::Vector3 e = tf().LocalEulerAngles();
    e.z -= 50;
    tf().SetLocalEulerAngles(e);
}
