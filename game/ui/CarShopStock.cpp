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
    // An exact balance is enough: 100 coins for a price of 100 enable the button, 99 show the lock
    // instead.
    return {balance >= price, balance < price, false};
}

int BalanceAfterPress(bool owned, int balance, int price) {
    if (owned) return balance;
    // In long long: no price from the scene can wrap the balance, and a
    // negative one cannot push it past the bound.
    const long long after = static_cast<long long>(balance) - price;
    return static_cast<int>(std::clamp<long long>(after, INT_MIN, kMaxCoins));
}

ShopWords WordsOf(bool owned, bool equipped, int balance, int price) {
    if (owned) return {equipped ? "EQUIPPED" : "OWNED", ""};
    if (balance >= price) return {"", ""};
    // Wide enough for any stored balance: the difference may not fit an int.
    const long long need = static_cast<long long>(price) - static_cast<long long>(balance);
    return {"", "NEED " + std::to_string(need) + " MORE"};
}

int StoredSkinOf(int skinNum) { return skinNum < 0 ? 0 : skinNum + 1; }

int SkinNumOf(int stored, int skins) { return stored >= 1 && stored <= skins ? stored - 1 : -1; }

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
    const bool owned = IsOwned();
    const int balance = ExtensionData::Get<int>(Data::Coin);
    const ShopLook look = LookOf(owned, balance, price);
    if (look.hidePriceBG && PriceBG) PriceBG->SetActive(false);
    if (engine::Button* b = GetComponent<engine::Button>()) b->SetInteractable(look.interactable);
    if (LockImage) LockImage->SetActive(look.lockShown);
    const bool equipped = ExtensionData::Get<int>(Data::PlayerSkinIdx) == StoredSkinOf(static_cast<int>(carSkinType));
    const ShopWords words = WordsOf(owned, equipped, balance, price);
    if (stateText && stateText->GetText() != words.state) stateText->SetText(words.state);
    if (lockText && lockText->GetText() != words.lock) lockText->SetText(words.lock);
}

void CarShopStock::CarClick() {
    const int skin = static_cast<int>(carSkinType);
    if (skin < 0 || skin > 8) return;
    // A skin the car does not have is not sold: nothing is painted or charged.
    if (!player || skin >= static_cast<int>(player->CarTextures.size())) return;
    Buy(skin);
    engine::Store::Current().SetInt(go().Name(), 1);
    // The car keeps the skin chosen last, on the menu, in the race and at the next launch.
    ExtensionData::Set(Data::PlayerSkinIdx, StoredSkinOf(skin));
    GameController::PlayerSkinIdx = StoredSkinOf(skin);
}

void CarShopStock::Buy(int SkinNum) {
    if (!player || SkinNum < 0 || SkinNum >= static_cast<int>(player->CarTextures.size())) return;
    player->GetCarSkin(player->CarTextures[SkinNum]);
    if (!IsOwned()) {
        GameController::Coin = BalanceAfterPress(false, GameController::Coin, price);
        // Update reads the balance from ExtensionData, so the new value has to go there as well as
        // into GameController::Coin.
        ExtensionData::Set(Data::Coin, GameController::Coin);
        IsSold = true;
    }
    A::CC()->ShopCoinF(GameController::Coin);
}
