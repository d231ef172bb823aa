#include "game/ui/CarShopStock.h"

#include <algorithm>
#include <climits>

#include "engine/storage/Store.h"
#include "engine/ui/Button.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/ui/CanvasController.h"

ShopLook LookOf(bool owned, int balance, int price) {
    if (owned) return {true, false, true};
    return {balance >= price, balance < price, false};
}

int BalanceAfterPress(bool owned, int balance, int price) {
    if (owned) return balance;
    // In long long: no price from the scene can wrap the balance, and a
    // negative one cannot push it past the bound.
    const long long after = static_cast<long long>(balance) - price;
    return static_cast<int>(std::clamp<long long>(after, INT_MIN, kMaxCoins));
}

bool CarShopStock::IsOwned() const { return engine::Store::Current().GetInt(go().Name(), 0) > 0; }

void CarShopStock::Awake() {
    if (engine::Button* b = GetComponent<engine::Button>()) {
        engine::Ref<CarShopStock> self(this);
        b->onClick.AddListener([self] {
            if (self) self->CarClick();
        });
    }
}

void CarShopStock::Start() {
    const int v = static_cast<int>(carSkinType);
    if (v >= 0 && v <= 8 && priceText) priceText->SetText(std::to_string(price));
}

void CarShopStock::Update() {
    const ShopLook look = LookOf(IsOwned(), ExtensionData::Get<int>(Data::Coin), price);
    if (look.hidePriceBG && PriceBG) PriceBG->SetActive(false);
    if (engine::Button* b = GetComponent<engine::Button>()) b->SetInteractable(look.interactable);
    if (LockImage) LockImage->SetActive(look.lockShown);
}

void CarShopStock::CarClick() {
    const int skin = static_cast<int>(carSkinType);
    if (skin < 0 || skin > 8) return;
    // A skin the car does not have is not sold: nothing is painted or charged.
    if (!player || skin >= static_cast<int>(player->CarTextures.size())) return;
    Buy(skin);
    engine::Store::Current().SetInt(go().Name(), 1);
}

void CarShopStock::Buy(int SkinNum) {
    if (!player || SkinNum < 0 || SkinNum >= static_cast<int>(player->CarTextures.size())) return;
    player->GetCarSkin(player->CarTextures[SkinNum]);
    if (!IsOwned()) {
        GameController::Coin = BalanceAfterPress(false, GameController::Coin, price);
        ExtensionData::Set(Data::Coin, GameController::Coin);
        IsSold = true;
    }
    A::CC()->ShopCoinF(GameController::Coin);
}
