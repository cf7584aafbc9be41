#pragma once
// The yard's session over the hall: while it is open the main scene's canvas and camera step aside (the
// yard draws its own world through its own camera), and come back when it closes. It also lets the player
// look through the shop's cars: the equipped one first, each in its current colour; a locked one can be
// looked at but not driven.
#include <functional>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/Canvas.h"

namespace engine {
class SceneObject;
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine
class ShopCars;
class YardCar;

class YardSession : public engine::Component {
public:
    YardCar* Car = nullptr;
    engine::SpriteRenderer* CarPicture = nullptr;  // the world car's body picture
    engine::SceneObject* CarCard = nullptr;        // the picker's frame; holds the car's shop template
    engine::Text* CarLabel = nullptr;              // "Car 3 of 10" / "Locked: buy it in the shop"
    engine::SceneObject* LockBadge = nullptr;
    engine::Image* SteeringWheel = nullptr;  // shows the equipped control's wheel
    engine::Camera* YardCamera = nullptr;
    std::function<void()> onLeave;  // what the back button and the back key do

    // Shows car `idx` of the catalogue (wrapping around).
    void ShowCar(int idx);
    void OnClickNextCar() { ShowCar(shown_ + 1); }
    void OnClickPreviousCar() { ShowCar(shown_ - 1); }
    void OnClickBack();
    int ShownCar() const { return shown_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static ShopCars* Cars();
    void StepAside(bool aside);

    int shown_ = 0;
    // The hall's canvas and camera, stepped aside; at shut-down they may be gone before the yard.
    engine::ComponentRef<engine::Canvas> mainCanvas_;
    engine::ComponentRef<engine::Camera> mainCamera_;
};
