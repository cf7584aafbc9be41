#pragma once
// What a renderer draws with: a colour and, when its shader has one, a main texture. Shader properties are
// named ("_MainTex", "_Color") and looked up once as small integer ids.
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct Sprite;

class Shader {
public:
    // The id of a property name; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
};

struct Material {
    Color color = Color::White();
    const Sprite* mainTexture = nullptr;  // none: drawn in plain colour
    bool hasMainTexture = true;           // false for a shader without a "_MainTex" property

    bool HasProperty(int id) const;
    const Sprite* GetTexture(int id) const { return HasProperty(id) ? mainTexture : nullptr; }
};

}  // namespace engine
