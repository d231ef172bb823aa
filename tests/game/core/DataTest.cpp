#include <gtest/gtest.h>

#include "game/core/Data.h"
#include "tests/game/core/GameFixture.h"

using namespace ExtensionTypeCast;
using DataTest = GameFixture;

TEST_F(DataTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(I(Data::Level), 1);
    EXPECT_TRUE(B(Data::IsWin));
    EXPECT_EQ(Str(Data::PlayerName), "Player");
    EXPECT_EQ(I(Data::LevelIdx), -1);
    EXPECT_TRUE(B(Data::IsVibration));
    EXPECT_EQ(F(Data::Best), 0);
    EXPECT_EQ(std::string(DataName(Data::PlayerSkinIdx)), "PlayerSkinIdx");
}

TEST_F(DataTest, WritesUseTheKindOfTheDefault) {
    auto& store = engine::Store::Current();
    ExtensionData::Set(Data::IsVibration, false);
    EXPECT_EQ(store.GetInt("IsVibration", 7), 0);
    EXPECT_FALSE(B(Data::IsVibration));

    ExtensionData::Set(Data::Score, 12.5f);
    EXPECT_EQ(store.GetFloat("Score", -1), 12.5f);
    ExtensionData::Set(Data::Level, 3.0f);  // a float into an integer key is stored as the integer
    EXPECT_EQ(store.GetInt("Level", -1), 3);

    store.SetInt("IsWin", 2);  // only a stored 1 is true
    EXPECT_FALSE(B(Data::IsWin));

    engine::LogCapture log;
    ExtensionData::Set(Data::Level, std::string("ten"));
    EXPECT_EQ(I(Data::Level), 3);
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1);
    EXPECT_EQ(ExtensionData::Get<std::string>(Data::Level), "");  // wrong kind asked: empty, logged
    EXPECT_EQ(log.Count(engine::LogKind::Error), 2);
}

TEST_F(DataTest, ClearingTheStoreBringsEveryDefaultBack) {
    auto& store = engine::Store::Current();
    ExtensionData::Set(Data::Coin, 99);
    ExtensionData::Set(Data::PlayerName, std::string("Zoë"));
    store.SetInt("ISRPED", 1);
    store.DeleteAll();
    EXPECT_EQ(I(Data::Coin), 0);
    EXPECT_EQ(Str(Data::PlayerName), "Player");
    EXPECT_EQ(store.GetInt("ISRPED", 0), 0);
}
