// Templates spawned during a race: the name label that follows a racer, the
// floating score pop-up and the extra bot racer with its name and flag.
#include "content/art/SceneArt.h"
#include "content/templates/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture2D.h"
#include "game/camera/Follow.h"
#include "game/car/Bot.h"
#include "game/car/BotRandomMoveController.h"
#include "game/car/IdBot.h"

namespace content {
namespace {

using namespace engine;

// A label child lifted above its root; the root's first child.
TextLabel& LabelChild(GameObject& root, float height, float fontSize) {
    GameObject& child = GameObject::Create("Label", &root.GetTransform());
    child.GetTransform().SetLocalPosition({0, height, 0});
    // Unturned: a label reads right seen along its forward axis, as from the camera behind the cars.
    TextLabel& label = child.AddComponent<TextLabel>();
    label.fontSize = fontSize;
    label.characterSize = 0.12f;
    return label;
}

// Three-band flags, made once.
const std::vector<std::shared_ptr<Texture2D>>& Flags() {
    static const std::vector<std::shared_ptr<Texture2D>> flags = [] {
        const Color bands[6][3] = {
            {{0.0f, 0.2f, 0.6f}, {1, 1, 1}, {0.8f, 0.1f, 0.1f}},     {{0.1f, 0.1f, 0.1f}, {0.85f, 0.1f, 0.1f}, {1, 0.8f, 0}},
            {{0.0f, 0.55f, 0.3f}, {1, 1, 1}, {0.9f, 0.5f, 0.1f}},    {{1, 1, 1}, {0.85f, 0.1f, 0.15f}, {1, 1, 1}},
            {{0.0f, 0.35f, 0.75f}, {1, 0.85f, 0}, {0.0f, 0.35f, 0.75f}}, {{0.8f, 0.1f, 0.1f}, {1, 1, 1}, {0.1f, 0.5f, 0.2f}},
        };
        std::vector<std::shared_ptr<Texture2D>> out;
        for (int f = 0; f < 6; ++f) {
            auto t = std::make_shared<Texture2D>(12, 8);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 12; ++x) t->SetPixel(x, y, f % 2 ? bands[f][y * 3 / 8] : bands[f][x / 4]);
            t->SetFilter(FilterMode::Point);
            t->Apply();
            out.push_back(t);
        }
        return out;
    }();
    return flags;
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
    // Name and flag above the bot.
    IdBot& id = root.AddComponent<IdBot>();
    TextLabel& label = LabelChild(root, 2.6f, 40);
    id.Text = Ref<TextLabel>(&label);
    GameObject& flag = GameObject::Create("Flag", &root.GetTransform());
    flag.GetTransform().SetLocalPosition({0, 3.4f, 0});
    SpriteRenderer& sr = flag.AddComponent<SpriteRenderer>();
    sr.size = {0.9f, 0.6f};
    id.sprite = Ref<GameObject>(&flag);
    id.Flags = Flags();
    return root;
}

}  // namespace

void RegisterMainTemplates() {
    Resources::Register("Main/FollowName", &BuildFollowName);
    Resources::Register("Main/AddScore", &BuildAddScore);
    Resources::Register("Main/Bot", &BuildBot);
}

}  // namespace content
