#pragma once
// The flow of one race: loads the progress at race start, fills the HUD,
// starts the race on the first tap and records the result exactly once.
// Also holds the game-wide tuning values and the persisted-data defaults.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Field.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "game/core/Data.h"
#include "game/core/GameState.h"
#include "game/core/RaceRules.h"
#include "game/core/Singleton.h"
#include "game/core/VarTime.h"
#include "game/standings/FollowType.h"
#include "game/standings/LeaderBoardData.h"

class GameController : public Singleton<GameController> {
public:
    // --- shared by the whole game, surviving scene loads (held in GameWorld) ---
    static GameState& State;
    static float& Score;
    static float& GameTime;
    static int& Level;
    static int& Diamond;
    static int& Coin;
    static int& Kills;
    static int& Life;
    static int& PlayerSkinIdx;
    static bool& RaceAtOnce;  // the next load of the race scene starts the race without the menu (RESTART)
    static std::string& PlayerName;
    static bool& IsVibration;
    static const std::map<Data, DataValue> Datas;

    static float Best();  // the stored best score
    // Adds a reward (or, negative, takes a price) and stores the coins; they
    // stay within 0..kMaxCoins.
    static void AddCoins(int amount);
    static bool IsWin();  // whether the last race was won
    // A won finish's pay: the finish screen's "+coins", the coins and the
    // run's score (RaceRules::FinishPayout).
    static void PayFinish(const RaceRules::Payout& pay);

    // --- tuning values (the scene may override) ---
    bool isStartButton = false;   // true: only the play button starts the race
    bool isNewBest = true;        // a lost race that beat the best shows the new-best screen
    bool isPauseButton = false;   // true: only the resume button ends the pause
    float gameTime = 120;         // seconds of race time
    float gameOverWaitTime = 0;
    float levelCompletedWaitTime = 0;
    bool isLbhBgColConst = true;
    engine::Color LbhPlayerCol = engine::Color::FromBytes(255, 255, 255, 100);
    engine::Color LbhBotCol = engine::Color::FromBytes(0, 0, 0, 100);
    bool isLbgNameUseCol = true;
    engine::Color LbgPlayerCol = engine::Color::FromBytes(255, 255, 255, 100);
    engine::Color LbgBotCol = engine::Color::FromBytes(0, 0, 0, 0);
    int showFollowLive = 3;
    FollowType followType = FollowType::None;
    bool isNameUppercase = false;
    engine::Color playerCol = engine::Color::FromBytes(244, 67, 54, 255);
    std::vector<engine::Color> botCols = DefaultBotCols();
    // Project metadata, read by nothing in the game.
    std::string companyName = "Quillmere";
    std::string companyWebSite = "https://tread.example.org/";
    std::string productName = "Game Name";
    std::string version = "1.0";
    std::shared_ptr<engine::Texture2D> icon;
    std::shared_ptr<engine::Texture2D> iPhoneLaunchScreen;
    std::shared_ptr<engine::Texture2D> iPadLaunchScreen;
    std::string screenshotName;

    static std::vector<engine::Color> DefaultBotCols();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    // The saved player colour and marker style, over the scene's values
    // (run at race start; a scene builder may run it earlier).
    void LoadLooks();

    void Play();
    void GameOver(bool isComplete);
    void GameOver(bool isComplete, const LeaderBoardDatas& datas);
    void LevelCompleted();
    void LevelCompleted(const LeaderBoardDatas& datas);
    void OnGameStarted();
    void OnGameFinished(bool isLevelComplete);

    // The coin counter's number: it counts up (or down) to `Coin` within
    // about half a second instead of jumping.
    static int CountedCoin(int shown, int coin, float dt);

    // Sets the VarTime<T> field `name` of `obj` to `value` after `time`
    // seconds; a later request for the same field cancels this one.
    template <class T>
    void VarTimeSet(engine::Object& obj, const std::string& name, T value, float time) {
        StartCoroutine(VarTimeSetCor<T>(engine::Ref<engine::Object>(&obj), name, std::move(value), time));
    }
    template <class T>
    engine::Coroutine VarTimeSetCor(engine::Ref<engine::Object> obj, std::string name, T value, float time);

    static const engine::FieldTable& Table();
    const engine::FieldTable* GetFieldTable() const override { return &Table(); }

private:
    int shownCoin_ = 0;
};

// "level_" followed by the level zero-padded to five digits.
std::string ProgressionName(int level);

template <class T>
engine::Coroutine GameController::VarTimeSetCor(engine::Ref<engine::Object> obj, std::string name, T value,
                                                 float time) {
    auto field = [&]() -> VarTime<T>* {
        if (!obj) return nullptr;
        engine::FieldRef f = engine::FindField(*obj, name);
        VarTime<T>* v = f.template As<VarTime<T>>();
        if (!v) engine::Log::Error("VarTimeSet: '" + name + "' is not a timed field of this kind");
        return v;
    };
    VarTime<T>* v = field();
    if (!v) co_return;
    *v = VarTime<T>(v->value, engine::Time::GameTime());  // stamp the request
    co_await engine::Wait(time + 0.001f);
    v = field();  // the object may be gone by now
    if (!v) co_return;
    if (engine::Time::GameTime() >= v->time + time) *v = VarTime<T>(std::move(value), engine::Time::GameTime());
}

template <class T>
void VarTime<T>::Set(engine::Object& obj, const std::string& name, T value, float delay) {
    GameController::Instance()->VarTimeSet(obj, name, std::move(value), delay);
}
