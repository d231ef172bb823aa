// Racers in the Main scene: their labels by FollowType, the floating score
// and the racer list with spawned bots.
#include <gtest/gtest.h>

#include "../core/GameFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/car/Bot.h"
#include "game/car/BotSpawner.h"
#include "game/car/IdBot.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/standings/LeaderBoardData.h"

namespace {

using engine::GameObject;

class CharacterTest : public GameFixture {
protected:
    // Follow-name copies under the game controller.
    std::vector<engine::TextLabel*> FollowLabels() {
        // Only direct children of the controller are searched, and the text sits on the first
        // child of each copy. They are collected in child order, which is why the tests take
        // labels.back() as the newest one.
        std::vector<engine::TextLabel*> out;
        engine::Transform& gc = A::GC()->tf();
        for (int i = 0; i < gc.ChildCount(); ++i) {
            GameObject& child = gc.GetChild(i)->GetGameObject();
            if (child.Name() == "FollowName")
                out.push_back(child.GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::TextLabel>());
        }
        return out;
    }
};

TEST_F(CharacterTest, LabelsFollowTheStyle) {
    StartMain();
    Player* player = A::Player();
    ASSERT_NE(player, nullptr);
    GameController* gc = A::GC();

    gc->followType = FollowType::None;
    // Starting the scene may already have made labels, so the checks compare with this count
    // instead of expecting fixed numbers.
    const std::size_t before = FollowLabels().size();
    LeaderBoardData::SetPlayerData("ann");
    EXPECT_EQ(player->data->name, "ann");
    EXPECT_EQ(FollowLabels().size(), before) << "no label without a style";

    // The style is read when the name is set: the change here shows no effect until SetPlayerData
    // is called, which then adds exactly one copy.
    gc->followType = FollowType::Follow;
    gc->isNameUppercase = true;
    LeaderBoardData::SetPlayerData("zoë");
    auto labels = FollowLabels();
    ASSERT_EQ(labels.size(), before + 1);
    ASSERT_NE(labels.back(), nullptr);
    EXPECT_EQ(labels.back()->text, "ZOË");
    EXPECT_EQ(player->data->name, "zoë") << "the record keeps the typed case";
    EXPECT_EQ(labels.back()->color, gc->playerCol);
    // The copy is moved by the frame update, not when it is created, so one frame has to pass
    // before its z matches the player's.
    driver.RunFrames(1);
    EXPECT_EQ(labels.back()->GetTransform().Parent()->Position().z, player->tf().Position().z);

    // Only the text is emptied; the label object stays. The last check of this test therefore
    // still counts before + 1.
    LeaderBoardData::RemoveNames();
    EXPECT_EQ(labels.back()->text, "");

    gc->followType = FollowType::HudPointer;  // a marker only: no label copy
    LeaderBoardData::SetPlayerData("bob");
    EXPECT_EQ(FollowLabels().size(), before + 1);
}

TEST_F(CharacterTest, AddScorePopsUpAtTheRacerAndGoes) {
    StartMain();
    Player* player = A::Player();
    player->AddScore(engine::Vector3::zero, 15, 0.5f);
    engine::Transform& gc = A::GC()->tf();
    GameObject* pop = nullptr;
    for (int i = 0; i < gc.ChildCount(); ++i)
        if (gc.GetChild(i)->GetGameObject().Name() == "AddScore") pop = &gc.GetChild(i)->GetGameObject();
    ASSERT_NE(pop, nullptr);
    // No frame has run since AddScore and the offset passed was zero, so the positions must be
    // exactly equal.
    EXPECT_EQ(pop->GetTransform().Position(), player->tf().Position());
    EXPECT_EQ(pop->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::TextLabel>()->text, "+15");
    // The object is expected to be destroyed, which would leave the raw pointer dangling. The Ref
    // turns false instead and can be tested after the second has run.
    engine::Ref<GameObject> ref(pop);
    driver.RunSeconds(1.0);
    EXPECT_FALSE(ref);
}

TEST_F(CharacterTest, RacerListHoldsTheCarsThenSpawnedBots) {
    StartMain();
    BotSpawner* bs = A::BS();
    ASSERT_EQ(A::Characters().size(), 2u) << "n = 0: the two cars";
    EXPECT_EQ(A::Characters()[0].Get(), static_cast<Character*>(A::Player()));
    bs->CreateBots(2);
    // Adds one bot on top of the two from CreateBots, so the list holds 2 + 2 + 1 = 5. The 90 is
    // its turn about the y axis, checked at the end on index 4, the last one added.
    bs->Create(1, 0, 5, 0, 90, 0);
    driver.RunFrames(2);
    ASSERT_EQ(A::Characters().size(), 5u);
    // Indices 0 and 1 are the scene's two cars, so the spawned bots start at 2. Each hangs under
    // the spawner and carries its own name label and picture.
    for (std::size_t i = 2; i < 5; ++i) {
        Character* c = A::Characters()[i].Get();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->tf().Parent(), &bs->tf());
        IdBot* id = c->GetGameObject().GetComponent<IdBot>();
        ASSERT_NE(id, nullptr);
        EXPECT_FALSE(id->Text->text.empty());
        EXPECT_NE(id->sprite->GetComponent<engine::SpriteRenderer>()->texture, nullptr);
        // The label faces the camera: it reads right along its forward axis, away from the camera.
        engine::Transform& label = id->Text->GetTransform();
        // Both vectors have unit length, so their dot product is the cosine of the angle between
        // them. Above 0.99 means the label is turned less than about 8 degrees from the line of
        // sight; facing the wrong way would give a negative value.
        const engine::Vector3 fromCam = label.Position() - A::Cam()->GetTransform().Position();
        EXPECT_GT(engine::Vector3::Dot(label.Forward(), fromCam.Normalized()), 0.99f);
    }
    EXPECT_NEAR(A::Characters()[4]->tf().EulerAngles().y, 90.0f, 0.01f);
    // Standings take every racer, in list order.
    EXPECT_EQ(LeaderBoardData::GetDatas().size(), 5u);
}

}  // namespace
