#pragma once
// The car behaviour shared by the player's car (object "Player") and the
// rival (object "Car (1)").
#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"
#include "game/standings/Character.h"

class Player : public Character {
public:
    float speed = 0;  // m/s, read by the speedometer
    bool IsPlayerOnPed = false;  // stopped on its finish pedestal (player's car)
    bool IsBotOnPed = false;     // stopped on its finish pedestal (rival)
    float cubeBGVZ = 0;          // smoothed speed shared with the background block
    std::vector<std::shared_ptr<engine::Texture2D>> CarTextures;  // skins

    // Paints the body with a skin.
    virtual void GetCarSkin(const std::shared_ptr<engine::Texture2D>& mainTexture) { (void)mainTexture; }
};
