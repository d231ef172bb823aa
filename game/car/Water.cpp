#include "game/car/Water.h"

#include "engine/time/Time.h"

using namespace engine;

void Water::Start() {
    Renderer* r = GetComponent<Renderer>();
    if (!r) return;
    rend = Ref<Renderer>(r);
    // Its own instance: the shared water material stays still for the tiles
    // that carry no flow of their own.
    Vector2 o = r->GetMaterial()->MainTextureOffset();
    CurrX = o.x;
    CurrY = o.y;
}

void Water::FixedUpdate() {
    if (!rend) return;
    const float dt = Time::FixedDeltaTime();
    CurrX += dt * SpeedX;
    CurrY -= dt * SpeedY;
    rend->GetMaterial()->SetTextureOffset("_MainTex", {CurrX, CurrY});
}
