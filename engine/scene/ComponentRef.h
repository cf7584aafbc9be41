#pragma once
// A reference to a component that knows when the component is gone: Get() gives nullptr once it has been
// freed, instead of a dangling pointer. For holders that outlive what they point at (listener lists).
#include <memory>

#include "engine/scene/Component.h"

namespace engine {

template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    explicit ComponentRef(T& component) : target_(&component), alive_(component.LifeFlag()) {}

    // The component while it exists, else nullptr.
    T* Get() const { return alive_ && *alive_ ? target_ : nullptr; }
    // Whether this reference was ever bound to a component.
    bool Bound() const { return alive_ != nullptr; }
    // The address it was bound to, for identity comparisons only (never dereferenced).
    const void* Address() const { return target_; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace engine
