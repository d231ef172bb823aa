#pragma once
// A bot's name and flag: a random name of the name table on a world-space
// label that keeps turning to face the camera, and a random flag on a sprite.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture2D.h"
#include "game/core/MB.h"

class IdBot : public MB {
public:
    engine::Ref<engine::TextLabel> Text;
    engine::Ref<engine::GameObject> sprite;  // carries the SpriteRenderer
    std::vector<std::shared_ptr<engine::Texture2D>> Flags;

    void Start() override;
    void Update() override;
};
