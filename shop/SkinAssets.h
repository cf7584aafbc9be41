#pragma once
// Reads the car skins: assets/shop/Skins.json ({"RewardFirstLevel", "RewardEvery", "skins": [{"SkinId",
// "Prefab", "Icon"}]}). Each skin's icon is a picture "CarSkinIcon/<Icon>" and its car a template
// "cars/<Prefab>". Every fault is logged with the file, the entry and the field; a faulty entry is left out.
#include <string>

class SkinManager;

// False when the file is unreadable or any entry was faulty (the good ones are kept).
bool LoadSkins(const std::string& path, SkinManager& skins);
