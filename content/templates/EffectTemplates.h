#pragma once
// "Main/Effect": the one-second coloured burst that Crt.Effect spawns.
namespace content {
void RegisterEffectTemplates();
}
