#include "yard/YardSession.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Camera.h"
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
    if (SteeringWheel != nullptr && shop != nullptr && shop->Controls->Count() > 0)
        SteeringWheel->SetSprite(shop->Controls->GetCurrentData().SteerWheel);
}

void YardSession::OnDestroy() {
    StepAside(false);
}

void YardSession::StepAside(bool aside) {
    if (aside) {
        engine::SceneObject* canvas = engine::Runtime::Current().Scenes().FindObject("/Canvas");
        mainCanvas_ = canvas != nullptr ? canvas->GetComponent<engine::Canvas>() : nullptr;
        if (mainCanvas_ != nullptr && mainCanvas_->Enabled())
            mainCanvas_->SetEnabled(false);
        else
            mainCanvas_ = nullptr;
        // The yard's camera becomes the main one while the hall's is off.
        engine::Camera* current = engine::Camera::Main();
        if (current != nullptr && current != YardCamera) {
            mainCamera_ = current;
            mainCamera_->SetEnabled(false);
        }
        return;
    }
    if (mainCanvas_ != nullptr) mainCanvas_->SetEnabled(true);
    if (mainCamera_ != nullptr) mainCamera_->SetEnabled(true);
    mainCanvas_ = nullptr;
    mainCamera_ = nullptr;
}

void YardSession::ShowCar(int idx) {
    ShopCars* cars = Cars();
    if (cars == nullptr || cars->Count() == 0) {
        engine::Log::Warning("yard: there are no shop cars to show");
        return;
    }
    const int count = cars->Count();
    shown_ = ((idx % count) + count) % count;
    const ShopCarData& car = cars->DataList[static_cast<size_t>(shown_)];
    const bool locked = cars->IsLock(shown_);
    if (CarPicture != nullptr) {
        CarPicture->sprite = car.Icon;
        const ShopColourData* colour = car.CurrentColour();
        CarPicture->color = colour != nullptr ? colour->Mat1 : engine::Color::White();
    }
    if (CarCard != nullptr) {
        framework::TransformExtension::DestroyChildren(*CarCard);
        // The equipped car comes through the vehicle template the shop registered for it.
        const engine::Template* prefab =
            shown_ == cars->GetCurrent() ? cars->GetCurrentCarPrefab() : cars->GetCarPrefab(shown_);
        if (prefab != nullptr) (*prefab)(CarCard);
    }
    if (LockBadge != nullptr) LockBadge->SetActive(locked);
    if (CarLabel != nullptr)
        CarLabel->SetText(locked ? "Locked: buy it in the shop"
                                 : "Car " + std::to_string(shown_ + 1) + " of " + std::to_string(count));
    if (Car != nullptr) Car->Drivable = !locked;
}

void YardSession::OnClickBack() {
    if (onLeave) onLeave();
}
