/*
 * Throws the coin up and forward on start, then freezes it when it touches an "End" trigger.
 */
#include "game/track/CoinForChest.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void CoinForChest::Start() {
    if (engine::Rigidbody* body = rb()) {
        body->AddForce(tf().Up() * 350.0f);
        body->AddForce(tf().Forward() * 150.0f);
    }
}

void CoinForChest::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetGameObject().CompareTag("End")) return;
    engine::Log::Info(other.GetGameObject().Tag());
    if (engine::Rigidbody* body = rb()) {
        // Kinematic keeps forces and gravity from moving the coin again; zeroing the velocity
        // drops its leftover motion.
        body->SetKinematic(true);
        body->SetVelocity(engine::Vector3::zero);
    }
}
