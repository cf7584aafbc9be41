#pragma once
// Behaviour attached to a scene object. The runtime calls the hooks in the documented frame order:
// Awake and OnEnable at once when the object becomes live, Start before the first Update, Update and
// LateUpdate each frame, OnDisable on deactivation, OnDestroy at the end of the frame of destruction.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/routine/Routine.h"

namespace engine {

class SceneObject;
class RectTransform;
class Runtime;
struct FieldTable;

// What a sender hands a message's receiver: an animation event's number and text parameters.
struct MessageArgument {
    int intParameter = 0;
    std::string_view stringParameter;
};

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    RectTransform& Transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

    // Step sequences owned by this component; they stop when it is destroyed or its object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed calls by operation name, in game time.
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // This component as a T (a component type or an interface it implements), or nullptr. The answer is
    // cached per type, since the scene walks ask the same questions of every component every frame.
    template <class T>
    T* As() const {
        using Plain = std::remove_const_t<T>;
        const void* key = &TypeKey<Plain>::id;
        for (const CastEntry& e : castCache_)
            if (e.key == key) return static_cast<Plain*>(e.target);
        Plain* target = dynamic_cast<Plain*>(const_cast<Component*>(this));
        castCache_[castNext_] = CastEntry{key, target};
        castNext_ = static_cast<unsigned char>((castNext_ + 1) % kCastCacheSize);
        return target;
    }

    // The fields this component's type declares (FieldTable.h), or null for a type that declares none.
    virtual const FieldTable* DeclaredFields() const { return nullptr; }

    // A flag that stays true while this component exists and turns false when it is freed; made on first
    // request, so components nobody watches pay nothing. ComponentRef builds on it.
    std::shared_ptr<const bool> LifeFlag() const;
    // Marked for destruction (it or its object) and not yet freed.
    bool IsBeingDestroyed() const;

    // Operations that animation events and SendMessage reach by name, with or without the argument the
    // sender passes.
    void RegisterMessage(std::string name, std::function<void()> handler);
    void RegisterMessage(std::string name, std::function<void(const MessageArgument&)> handler);
    bool ReceiveMessage(std::string_view name, const MessageArgument& argument = {});

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    template <class T>
    struct TypeKey {
        static constexpr char id = 0;
    };
    struct CastEntry {
        const void* key = nullptr;
        void* target = nullptr;
    };
    static constexpr unsigned kCastCacheSize = 6;
    mutable CastEntry castCache_[kCastCacheSize];
    mutable unsigned char castNext_ = 0;

    friend class Runtime;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    Runtime* runtime_ = nullptr;
    mutable std::shared_ptr<bool> lifeFlag_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledHookRan_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool destroyed_ = false;
    std::uint64_t serial_ = 0;  // creation order, the order of the update walks
    std::unordered_map<std::string, std::function<void(const MessageArgument&)>> messages_;
};

// Calls the named operation on every component of the object that registered it; false when none did.
bool SendMessage(SceneObject& object, std::string_view name, const MessageArgument& argument = {});

}  // namespace engine
