#pragma once
// The shop screen's template, and the car templates under "Vehicles/" that show a catalogue car.
namespace engine {
class SceneObject;
}
class ShopCars;

namespace app::game {

// "ShopScreen": the balance, tabs "TabCars", "TabColours", "TabControls" (pages of the same names), slots
// "Slot0".."Slot5" in "PageRect", the page dots, the controls preview and the buttons "BtnBuy",
// "BtnBuyNoMoney", "BtnVideo" and "BtnClose". Reads the catalogues held by ShopCatalogues.
engine::SceneObject& BuildShopScreen(engine::SceneObject* parent);
// Registers "Vehicles/<Name>" for every car: an object "Vehicle" with the car's picture.
void RegisterVehicleTemplates(const ShopCars& cars);

}  // namespace app::game
