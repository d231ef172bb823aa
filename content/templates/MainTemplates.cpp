// Templates spawned during a race: the name label that follows a racer, the
// floating score pop-up and the extra bot racer.
#include "content/art/SceneArt.h"
#include "content/templates/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextLabel.h"
#include "game/camera/Follow.h"
#include "game/car/Bot.h"
#include "game/car/BotRandomMoveController.h"

namespace content {
namespace {

using namespace engine;

// A label child lifted above its root; the root's first child.
TextLabel& LabelChild(GameObject& root, float height, float fontSize) {
    GameObject& child = GameObject::Create("Label", &root.GetTransform());
    child.GetTransform().SetLocalPosition({0, height, 0});
    TextLabel& label = child.AddComponent<TextLabel>();
    label.fontSize = fontSize;
    label.characterSize = 0.12f;
    return label;
}

GameObject& BuildFollowName() {
    GameObject& root = GameObject::Create("FollowName");
    LabelChild(root, 2.4f, 40);
    root.AddComponent<Follow>();
    return root;
}

GameObject& BuildAddScore() {
    GameObject& root = GameObject::Create("AddScore");
    TextLabel& label = LabelChild(root, 2.0f, 56);
    label.color = Color(1, 0.85f, 0.1f);
    return root;
}

GameObject& BuildBot() {
    GameObject& root = GameObject::Create("Bot");
    art::AddCarBody(root, Color(0.55f, 0.6f, 0.65f));
    BoxCollider& box = root.AddComponent<BoxCollider>();
    box.SetCenter({0, 0.6f, 0});
    box.SetSize({1.5f, 1.0f, 3.0f});
    root.AddComponent<Rigidbody>();
    root.AddComponent<BotRandomMoveController>();
    root.AddComponent<Bot>();
    return root;
}

}  // namespace

void RegisterMainTemplates() {
    Resources::Register("Main/FollowName", &BuildFollowName);
    Resources::Register("Main/AddScore", &BuildAddScore);
    Resources::Register("Main/Bot", &BuildBot);
}

}  // namespace content
