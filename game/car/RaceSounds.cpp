/*
 * Turns the state of the race into sound. Start sets up the listener, a looping engine and rolling
 * source on each car, and the button clicks, and takes a first snapshot. Each Update then compares
 * a new snapshot with the last one, plays the cues that RaceSoundCues finds in the difference, and
 * retunes both cars' loops from their speed and terrain. Without an audio system Start leaves
 * active_ false, and Update returns at once.
 */
#include "game/car/RaceSounds.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/storage/Store.h"
#include "engine/ui/Button.h"
#include "game/camera/Startcountdown.h"
#include "game/car/Obstacle.h"
#include "game/car/Player.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/track/LevelSpawner.h"

using namespace engine;

namespace {

// Any other tag, the empty one included, sounds like asphalt.
sounds::RollingSurface SurfaceOf(const std::string& tag) {
    if (tag == "DirtTile") return sounds::RollingSurface::Dirt;
    if (tag == "IceTile") return sounds::RollingSurface::Ice;
    if (tag == "SnowTile") return sounds::RollingSurface::Snow;
    if (tag == "LavaTile") return sounds::RollingSurface::Lava;
    if (tag == "WaterTile") return sounds::RollingSurface::Water;
    if (tag == "StairTile") return sounds::RollingSurface::Stairs;
    return sounds::RollingSurface::Asphalt;
}

// The source hangs on a child of the car, so it travels with it. It starts at volume 0, and Voice
// raises it from the car's state.
Ref<AudioSource> AddSource(Player& car, const char* name, bool positional) {
    GameObject& go = GameObject::Create(name, &car.GetTransform());
    AudioSource& s = go.AddComponent<AudioSource>();
    s.loop = true;
    s.spatialBlend = positional ? 1.0f : 0.0f;
    s.minDistance = 4;
    s.maxDistance = 80;
    s.volume = 0;
    return Ref<AudioSource>(&s);
}

}  // namespace

void RaceSounds::Start() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) {  // headless, or no device: nothing to hear, nothing to pay
        SetEnabled(false);
        return;
    }
    active_ = true;
    KeyValueStore& store = Store::Current();
    const bool on = store.GetInt(DataKeys::SoundOn, 1) != 0;
    // Muting is only ever added here: a stored "on" does not lift a mute that is already set.
    audio->SetMuted(audio->Muted() || !on);  // --mute stays muted
    audio->SetVolume(std::clamp(store.GetFloat(DataKeys::SoundVolume, 1.0f), 0.0f, 1.0f));

    if (Camera* cam = Camera::Main())
        if (!cam->GetGameObject().GetComponent<AudioListener>()) cam->GetGameObject().AddComponent<AudioListener>();

    // A car that is not found leaves its voice empty, and Voice skips it. The rolling source gets
    // no clip yet, since the terrain is chosen in Voice.
    auto voice = [](CarVoice& v, Player* car, bool isRival) {
        if (!car) return;
        v.car = Ref<Player>(car);
        v.level = isRival ? 0.55f : 1.0f;
        v.engine = AddSource(*car, "EngineSound", isRival);
        v.engine->SetSynth(sounds::EngineTonePatch());
        v.engine->Play();
        v.rolling = AddSource(*car, "RollingSound", isRival);
    };
    GameObject* p = GameObject::Find("Player");
    GameObject* r = GameObject::Find("Car (1)");
    voice(player_, p ? p->GetComponent<Player>() : nullptr, false);
    voice(rival_, r ? r->GetComponent<Player>() : nullptr, true);

    // Every button of the scene clicks, heard while paused too.
    for (Button* b : FindObjectsOfType<Button>(true))
        b->onClick.AddListener([] {
            OneShot shot;
            shot.volume = 0.6f;
            shot.playsWhilePaused = true;
            AudioSystem::PlayOneShot(sounds::UiClick(), shot);
        });
    spawner_ = Ref<LevelSpawner>(FindObjectOfType<LevelSpawner>());
    // Must follow the setup of player_ and spawner_, which Snapshot reads. It gives the first
    // Update a real baseline; against a default snapshot, coins already owned would look like a
    // change from 0.
    last_ = Snapshot();
}

bool RaceSounds::RaceReleased() const {
    return GameController::State == GameState::Playing && spawner_ && spawner_->IsGo;
}

// Without a player car the defaults stay, so racing is false and rightWheel true. Without a
// Startcountdown the countdown stays at -1.
RaceSnapshot RaceSounds::Snapshot() const {
    RaceSnapshot s;
    s.state = GameController::State;
    s.coins = GameController::Coin;
    if (Startcountdown* c = FindObjectOfType<Startcountdown>()) s.countdown = CountdownShown(c->t);
    if (Player* car = player_.car.Get()) {
        s.wheelType = car->WheelType;
        s.wheelMounts = car->mounts;
        s.finished = car->hitFinish;
        s.rightWheel = car->isRightWheel;
        s.multiplier = car->FinMulti;
        s.racing = RaceReleased() && !car->hitFinish;
    }
    for (Obstacle* o : FindObjectsOfType<Obstacle>())
        if (o->Ishit) ++s.obstaclesHit;
    return s;
}

void RaceSounds::Play(const CueEvent& e) {
    OneShot shot;
    ClipPtr clip;
    switch (e.cue) {
        case SoundCue::CountdownBeep: clip = sounds::CountdownBeep(false); break;
        case SoundCue::CountdownGo: clip = sounds::CountdownBeep(true); break;
        // Under the engine and the rolling: at full level it reached the mixer's limit.
        case SoundCue::WheelSwap: clip = sounds::WheelSwapClunk(), shot.volume = 0.6f; break;
        case SoundCue::WheelSame: clip = sounds::WheelSameClick(), shot.volume = 0.7f; break;
        case SoundCue::WrongSet: clip = sounds::WrongSetBuzz(), shot.volume = 0.8f; break;
        case SoundCue::ObstacleHit: clip = sounds::ObstacleThud(); break;
        case SoundCue::Finish: clip = sounds::FinishBell(); break;
        case SoundCue::Multiplier: clip = sounds::MultiplierChime(e.step), shot.volume = 0.8f; break;
        case SoundCue::Coin: clip = sounds::CoinTick(), shot.volume = 0.5f; break;
        case SoundCue::LevelCompleted: clip = sounds::LevelFanfare(); break;
        case SoundCue::GameOver: clip = sounds::GameOverPhrase(); break;
    }
    // A cue without a clip is silent. Cues that set no volume use the default of OneShot.
    if (clip) AudioSystem::PlayOneShot(clip, shot);
}

void RaceSounds::Voice(CarVoice& v, bool racing) {
    Player* car = v.car.Get();
    if (!car) return;
    Rigidbody* body = car->rb();
    // A car without a body falls back on its own speed field.
    const float share = EngineSpeedShare(body ? body->Velocity().z : car->speed);
    // Drive load: full while racing on the right set, little on a wrong one, idle otherwise.
    const float load = racing ? (car->isRightWheel ? 1.0f : 0.25f) : 0.1f;
    if (AudioSource* e = v.engine.Get()) {
        const sounds::EngineToneLevel tone = sounds::EngineTone(share, load);
        e->pitch = tone.pitch;
        // The menu is quiet: the engines start with the race.
        e->volume = GameController::State == GameState::Starting ? 0.0f : tone.volume * v.level;
    }
    AudioSource* roll = v.rolling.Get();
    if (!roll) return;
    // The loop is changed only when the tag does, because setting and starting it every frame
    // would keep it at its beginning. An empty tag keeps the last terrain's loop.
    if (car->TileCheck != v.surface && !car->TileCheck.empty()) {
        v.surface = car->TileCheck;
        roll->SetClip(sounds::RollingLoop(SurfaceOf(v.surface)));
        roll->Play();
    }
    // At share 0.5 the player's rolling has volume 0.275 and pitch 1.0, the rival's volume about
    // 0.15. At standstill the loop runs on silently.
    roll->volume = 0.55f * share * v.level;
    roll->pitch = 0.75f + 0.5f * share;
}

void RaceSounds::Update() {
    if (!active_) return;
    if (AudioSystem* audio = AudioSystem::Current()) audio->SetPaused(IsPause() || IsSettings());
    const RaceSnapshot now = Snapshot();
    for (const CueEvent& e : RaceSoundCues(last_, now)) Play(e);
    // The player's load drops to idle at its finish, while the rival's depends only on the race
    // being released. last_ is replaced after the cues have been compared, or no change would
    // show.
    Voice(player_, now.racing);
    Voice(rival_, RaceReleased());
    last_ = now;
}
