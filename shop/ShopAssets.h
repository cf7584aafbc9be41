#pragma once
// Reads the authored catalogues: assets/shop/ShopCars.json ({"cars": [{"Name", "Icon", "Coin",
// "WatchVideo", "VideoCount", "Colours": [{"Index", "Mat1": [r, g, b] (0-255), "Coin", "WatchVideo",
// "VideoCount"}]}]}) and ShopControls.json ({"controls": [{"SteerWheel", "GearRail", "GearStick", "Coin",
// "WatchVideo", "VideoCount"}]}). Pictures are names from the picture store; a colour's icon is its
// car's, and a car comes in its first colour, which it owns. Every fault is logged with the file, the entry
// and the field; a faulty entry becomes a locked placeholder in its place, so that the saved records
// (matched by position) still meet their items. A file that cannot be read at all leaves the catalogue
// empty and marks it to keep its stored record untouched.
#include <string>

class ShopCars;
class ShopControls;

// False when the file is unreadable or any entry was faulty (the good ones are kept).
bool LoadShopCars(const std::string& path, ShopCars& cars);
bool LoadShopControls(const std::string& path, ShopControls& controls);
