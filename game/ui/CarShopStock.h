#pragma once
// One entry of the car shop: the first press buys the skin with coins and
// paints the player's car, later presses only repaint. Ownership is stored
// under the entry's own object name, so entries of one name share it.
#include <string>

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
    engine::Ref<engine::Text> stateText;  // "EQUIPPED" or "OWNED" on an owned entry
    engine::Ref<engine::Text> lockText;   // how many coins an entry still needs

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

// What an entry says: "EQUIPPED" on the car's skin, "OWNED" on the other
// owned ones; on an entry the balance cannot pay, what is missing.
struct ShopWords {
    std::string state;
    std::string lock;
};
ShopWords WordsOf(bool owned, bool equipped, int balance, int price);

// The stored skin choice: 0 the car's own colour, k the skin of entry k
// (texture k - 1). Nothing else is a skin.
int StoredSkinOf(int skinNum);
int SkinNumOf(int stored, int skins);  // -1: the car's own colour
