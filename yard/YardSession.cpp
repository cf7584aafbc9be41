/*
 * Swaps the hall's view for the yard's on start and restores it on destruction, remembering just
 * what it switched off itself. Between the two, a shown index selects a catalogue car, and ShowCar
 * pushes that choice to the picture, card, badge, label and the car's permission to drive. The
 * catalogue is looked up anew on each call, so its absence leads to a warning rather than a stale
 * pointer.
 */
#include "yard/YardSession.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/TransformExtension.h"
#include "shop/ShopCatalogues.h"
#include "yard/YardCar.h"

ShopCars* YardSession::Cars() {
    return ShopCatalogues::Instance != nullptr ? ShopCatalogues::Instance->Cars.get() : nullptr;
}

void YardSession::Start() {
    StepAside(true);
    const ShopCars* cars = Cars();
    ShowCar(cars != nullptr ? cars->GetCurrent() : 0);
    // Read here, not when the yard is built: started on its own, the yard's catalogues wake with it.
    const ShopCatalogues* shop = ShopCatalogues::Instance;
    // The count is checked first because an empty catalogue has no current control to read a wheel
    // from.
    if (SteeringWheel != nullptr && shop != nullptr && shop->Controls->Count() > 0)
        SteeringWheel->SetSprite(shop->Controls->GetCurrentData().SteerWheel);
}

void YardSession::OnDestroy() {
    StepAside(false);
}

void YardSession::StepAside(bool aside) {
    if (aside) {
        engine::SceneObject* object = engine::Runtime::Current().Scenes().FindObject("/Canvas");
        engine::Canvas* canvas = object != nullptr ? object->GetComponent<engine::Canvas>() : nullptr;
        mainCanvas_ = {};
        // A canvas that was already disabled is not remembered, so closing the yard does not turn
        // it on.
        if (canvas != nullptr && canvas->Enabled()) {
            canvas->SetEnabled(false);
            mainCanvas_ = engine::ComponentRef<engine::Canvas>(*canvas);
        }
        // The yard's camera becomes the main one while the hall's is off.
        engine::Camera* current = engine::Camera::Main();
        mainCamera_ = {};
        if (current != nullptr && current != YardCamera) {
            current->SetEnabled(false);
            mainCamera_ = engine::ComponentRef<engine::Camera>(*current);
        }
        return;
    }
    // The references yield null once their target is gone, so a shut-down in any order is harmless
    // here.
    if (engine::Canvas* canvas = mainCanvas_.Get()) canvas->SetEnabled(true);
    if (engine::Camera* camera = mainCamera_.Get()) camera->SetEnabled(true);
    mainCanvas_ = {};
    mainCamera_ = {};
}

void YardSession::ShowCar(int idx) {
    ShopCars* cars = Cars();
    // Leaves the previous car on display, and keeps a zero count away from the remainder below.
    if (cars == nullptr || cars->Count() == 0) {
        engine::Log::Warning("yard: there are no shop cars to show");
        return;
    }
    const int count = cars->Count();
    // The second remainder handles negatives: with 10 cars, -1 becomes 9 and 10 becomes 0.
    shown_ = ((idx % count) + count) % count;
    const ShopCarData& car = cars->DataList[static_cast<size_t>(shown_)];
    const bool locked = cars->IsLock(shown_);
    if (CarPicture != nullptr) {
        CarPicture->sprite = car.Icon;
        const ShopColourData* colour = car.CurrentColour();
        // White leaves the sprite untinted when the car has no current colour.
        CarPicture->color = colour != nullptr ? colour->Mat1 : engine::Color::White();
    }
    if (CarCard != nullptr) {
        // The old card goes first, so a car without a template leaves the frame empty instead of
        // showing its predecessor.
        framework::TransformExtension::DestroyChildren(*CarCard);
        // The equipped car comes through the vehicle template the shop registered for it.
        const engine::Template* prefab =
            shown_ == cars->GetCurrent() ? cars->GetCurrentCarPrefab() : cars->GetCarPrefab(shown_);
        if (prefab != nullptr) (*prefab)(CarCard);
    }
    if (LockBadge != nullptr) LockBadge->SetActive(locked);
    if (CarLabel != nullptr) {
        if (locked)
            engine::SetTextKey(*CarLabel, "yard.locked");
        else
            engine::SetTextKey(*CarLabel, "yard.car", {std::to_string(shown_ + 1), std::to_string(count)});
    }
    // YardCar reads this every frame and takes the input as zero while it is false.
    if (Car != nullptr) Car->Drivable = !locked;
}

void YardSession::OnClickBack() {
    if (onLeave) onLeave();
}
