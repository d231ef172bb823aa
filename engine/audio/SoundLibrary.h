#pragma once
// The game's sounds, made in code: each call builds its clip once per
// process and hands out the shared copy afterwards. Event sounds are short
// and end by themselves; the rolling noises are seamless loops, meant to be
// played with loop on and their pitch and volume following the speed; the
// engine is a live synth whose pitch and loudness come from EngineTone().
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace engine::sounds {

// Countdown: 3, 2, 1 are short mid beeps, "go" (last = true) a longer higher one.
ClipPtr CountdownBeep(bool last);
// Wheel set swapped: a metallic clunk; the same set pressed again: a soft click.
ClipPtr WheelSwapClunk();
ClipPtr WheelSameClick();
// The wrong wheel set for the terrain: a short low buzz.
ClipPtr WrongSetBuzz();
// A bumper hits an obstacle: a thud with a rattle of debris.
ClipPtr ObstacleThud();
// Crossing the finish line: a bright bell.
ClipPtr FinishBell();
// Each multiplier tile passed: a chime a step higher each time (step 0, 1, ...).
ClipPtr MultiplierChime(int step);
// One coin counted up.
ClipPtr CoinTick();
// Level completed: a short rising fanfare.
ClipPtr LevelFanfare();
// Game over: a falling phrase.
ClipPtr GameOverPhrase();
// A UI button press.
ClipPtr UiClick();

// Rolling noise of a wheel on a surface, a seamless loop about a second long.
enum class RollingSurface { Asphalt, Dirt, Ice, Snow, Lava, Water, Stairs };
ClipPtr RollingLoop(RollingSurface surface);

// The engine: play EngineTonePatch() on a looping source and feed it
// EngineTone() every frame.
SynthPatch EngineTonePatch();
struct EngineToneLevel {
    float pitch = 1.0f;   // for AudioSource::pitch
    float volume = 0.0f;  // for AudioSource::volume
};
// `speed` 0..1 of the top speed, `load` 0..1 of the torque: pitch rises with
// speed (and a little with load), loudness with load.
EngineToneLevel EngineTone(float speed, float load);

}  // namespace engine::sounds
