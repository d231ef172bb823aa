#pragma once
// One entry of the car shop: the first press buys the skin with coins and
// paints the player's car, later presses only repaint. Ownership is stored
// under the entry's own object name, so entries of one name share it.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/MB.h"
#include "game/ui/CarSkinType.h"

class Player;

class CarShopStock : public MB {
public:
    CarSkinType carSkinType = CarSkinType::Car1;
    engine::Ref<Player> player;
    engine::Ref<engine::Text> priceText;
    int price = 0;
    engine::Ref<engine::GameObject> LockImage;
    engine::Ref<engine::GameObject> PriceBG;
    bool IsSold = false;

    void Awake() override;  // binds the entry's button to CarClick
    void Start() override;
    void Update() override;
    void CarClick();
    void Buy(int SkinNum);

    bool IsOwned() const;
};

// What an entry looks like for a balance.
struct ShopLook {
    bool interactable = false;
    bool lockShown = false;
    bool hidePriceBG = false;  // only an owned entry hides its price tag
};
ShopLook LookOf(bool owned, int balance, int price);
// The balance after a press: an owned entry costs nothing.
int BalanceAfterPress(bool owned, int balance, int price);
