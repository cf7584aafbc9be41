#pragma once
// The screen bases: every game screen is a UIScreen; the screen types that allow one live copy derive
// from UISingletonScreen<T>, which records that copy in T::Instance.
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

class UIScreen : public engine::Component {};

template <class T>
class UISingletonScreen : public UIScreen {
public:
    // The live screen of this type, or null.
    static inline T* Instance = nullptr;

protected:
    void Awake() override { Instance = static_cast<T*>(this); }
    // Cleared only when the object is actually removed, so a screen marked for destruction still counts
    // as live until the end of its frame.
    void OnDestroy() override { engine::ReleaseSingleInstance(Instance, static_cast<const T&>(*this)); }
};
