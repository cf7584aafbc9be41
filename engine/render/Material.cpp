/*
 * Turns property names into ids, each the name's index in one shared list that only grows, and
 * tells which ids a material has.
 */
#include "engine/render/Material.h"

#include <string>
#include <vector>

namespace engine {

int Shader::PropertyToID(std::string_view name) {
    // These two take ids 0 and 1, so the first new name gets 2.
    static std::vector<std::string> names{"_MainTex", "_Color"};
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

bool Material::HasProperty(int id) const {
    static const int kMainTex = Shader::PropertyToID("_MainTex");
    static const int kColor = Shader::PropertyToID("_Color");
    return (id == kMainTex && hasMainTexture) || id == kColor;
}

}  // namespace engine
