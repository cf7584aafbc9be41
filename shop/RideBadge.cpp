/*
 * Draws the equipped car in its colour with a skin's picture, and redraws when one of four watched
 * numbers changes. Update samples the ride each frame and compares it with the numbers kept by the
 * last Refresh. OnEnable refreshes without comparing.
 */
#include "shop/RideBadge.h"

#include "core/Game.h"
#include "engine/ui/Image.h"
#include "shop/ShopCatalogues.h"
#include "shop/SkinManager.h"

namespace {

struct Ride {
    int car = -1, colour = -1, skin = -1, unlocked = 0;
};

Ride Current(int fixedSkin) {
    Ride ride;
    // Without catalogues, car and colour stay -1. With an empty car catalogue, car is 0
    // (GetCurrent's fallback) and colour stays -1.
    if (const ShopCatalogues* catalogues = ShopCatalogues::Instance) {
        ride.car = catalogues->Cars->GetCurrent();
        if (const ShopCarData* car = catalogues->Cars->CurrentCar()) ride.colour = car->GetCurrentColour();
    }
    SkinManager& skins = GGame::Game::SkinManager();
    // A fixed skin wins: 5 shows skin 5 whatever is equipped, while -1 reads the current one on
    // each call.
    ride.skin = fixedSkin >= 0 ? fixedSkin : skins.CurrentSkinId.Value();
    ride.unlocked = static_cast<int>(skins.UnlockedSkin.Value().size());
    return ride;
}

}  // namespace

void RideBadge::OnEnable() {
    Refresh();
}

void RideBadge::Update() {
    // Four integers a frame: cheaper than anyone remembering to tell every badge.
    const Ride ride = Current(SkinId);
    if (ride.car != shownCar_ || ride.colour != shownColour_ || ride.skin != shownSkin_ ||
        ride.unlocked != shownUnlocked_)
        Refresh();
}

void RideBadge::Refresh() {
    const Ride ride = Current(SkinId);
    // Stored even when an image is missing; otherwise Update would find a difference and call
    // Refresh every frame.
    shownCar_ = ride.car;
    shownColour_ = ride.colour;
    shownSkin_ = ride.skin;
    shownUnlocked_ = ride.unlocked;
    if (Car != nullptr) {
        const ShopCarData* car =
            ShopCatalogues::Instance != nullptr ? ShopCatalogues::Instance->Cars->CurrentCar() : nullptr;
        Car->SetSprite(car != nullptr ? car->Icon : nullptr);
        const ShopColourData* colour = car != nullptr ? car->CurrentColour() : nullptr;
        // A car without colours is drawn with a white tint.
        Car->color = colour != nullptr ? colour->Mat1 : engine::Color::White();
        Car->SetEnabled(car != nullptr);
    }
    if (Skin != nullptr) {
        const CarSkinInfo* skin = GGame::Game::SkinManager().GetSkinInfo(ride.skin);
        Skin->SetSprite(skin != nullptr ? skin->GetIconprite() : nullptr);
        Skin->SetEnabled(skin != nullptr);
    }
}
