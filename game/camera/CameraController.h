#pragma once
// The camera rig that follows the player's car.
#include "game/core/Singleton.h"

class CameraController : public Singleton<CameraController> {};
