/*
 * Drives its object along a randomly changing heading by writing the body's velocity every playing
 * frame. Start prepares the body by turning gravity off and locking height and rotation, so Update
 * alone steers; outside play the body is held still.
 */
#include "game/car/BotRandomMoveController.h"

#include "engine/physics/Rigidbody.h"
#include "util/M.h"
#include "util/Q.h"
#include "util/Rnd.h"

void BotRandomMoveController::Start() {
    engine::Rigidbody* body = rb();
    if (!body) return;
    body->SetUseGravity(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
}

void BotRandomMoveController::Update() {
    engine::Rigidbody* body = rb();
    if (!IsPlaying()) {
        if (body) body->SetVelocity(engine::Vector3::zero);
        return;
    }
    dt += DT();
    // t starts at 0, so the first frame with elapsed time draws a heading at once.
    if (t < dt) {
        dt = 0;
        t = Rnd::Rng(minTime, maxTime);
        angle = Rnd::Ang();
    }
    curAngle = M::Lerp(curAngle, angle, DT() * rotSpeed);
    tf().SetRotation(Q::Euler(0, curAngle, 0));
    vel = tf().Forward() * velocity;
    if (body) body->SetVelocity(vel);
}
