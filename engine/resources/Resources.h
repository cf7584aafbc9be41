#pragma once
// The resource store: sprites, sound clips and templates by path.
namespace engine {

class Resources {
public:
    Resources();
    ~Resources();
};

}  // namespace engine
