#pragma once
// The race as heard: each car's engine (pitch and loudness follow its speed
// and drive; the rival quieter, heard from its lane) and its rolling noise
// by terrain, the event sounds the cue rules call for, and a click on every
// button press. Silent while the game is paused. Does nothing at all when no
// audio runs (headless).
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/car/RaceSoundCues.h"
#include "game/core/MB.h"

class LevelSpawner;
class Player;

class RaceSounds : public MB {
public:
    void Start() override;
    void Update() override;

private:
    struct CarVoice {
        engine::Ref<Player> car;
        engine::Ref<engine::AudioSource> engine, rolling;
        std::string surface;  // terrain tag the rolling loop plays
        float level = 1;      // the rival is quieter
    };
    RaceSnapshot Snapshot() const;
    void Voice(CarVoice& v, bool racing);
    void Play(const CueEvent& e);
    bool RaceReleased() const;  // playing, and the countdown is over

    CarVoice player_, rival_;
    engine::Ref<LevelSpawner> spawner_;  // its IsGo releases the race
    RaceSnapshot last_;
    bool active_ = false;
};
