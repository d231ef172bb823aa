#pragma once
// The game's mutable state that outlives one object: the run's progress, the
// track's kinds, the controllers' single instances and the "said once" logs.
// The classes keep their short static names as references into this one
// holder, so a test or a fresh run starts clean with one Reset().
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/core/Ref.h"
#include "game/core/Data.h"
#include "game/core/GameState.h"

class GameWorld {
public:
    // --- the run (GameController): kept across scene loads ---
    GameState State = GameState::Starting;
    float Score = 0;
    float GameTime = 0;
    int Level = 1;
    int Diamond = 0;
    int Coin = 0;
    int Kills = 0;
    int Life = 1;
    int PlayerSkinIdx = 0;
    bool RaceAtOnce = false;  // the next load of the race scene starts the race without the menu
    std::string PlayerName;
    bool IsVibration = true;
    int RightSwaps = 0;  // SwapCoach: right swaps made while coached
    // Stored values already said to be out of range (key, value) or of
    // another kind (name, the kind's number), so a read every frame says it once.
    std::set<std::pair<Data, double>> saidOutOfRange;
    std::set<std::pair<std::string, int>> saidOtherKind;

    // --- one scene's track and camera (LevelSpawner, CameraController) ---
    struct Scene {
        bool BoolFirstTile = false;
        int BasicTileType = 0;
        int a = 0, b = 0, c = 0;
        int firsTileType = 0;
        bool IsZoom = false;
        // Settings rows already logged as unusable.
        std::set<Data> noField;
        std::set<std::pair<Data, std::string>> skippedRows;
    };
    Scene scene;

    static GameWorld& Get();
    // Everything back as a new start of the program has it; the single
    // instances are forgotten (the next Instance() looks them up again).
    static void Reset();
    // The part that belongs to one scene (a scene load calls it).
    static void ResetScene();

    // The slot of T's single instance. A slot never moves once made, so a
    // class may hold a static reference to it.
    template <class T>
    engine::Ref<T>& InstanceOf();

private:
    struct SlotBase {
        virtual ~SlotBase() = default;
        virtual void Clear() = 0;
    };
    template <class T>
    struct Slot : SlotBase {
        engine::Ref<T> ref;
        void Clear() override { ref.Reset(); }
    };
    std::map<std::type_index, std::unique_ptr<SlotBase>> instances_;
};

template <class T>
engine::Ref<T>& GameWorld::InstanceOf() {
    std::unique_ptr<SlotBase>& slot = instances_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<Slot<T>>();
    return static_cast<Slot<T>&>(*slot).ref;
}
