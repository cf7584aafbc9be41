#pragma once
// One copy kept alive across scene loads; a later copy destroys its own object. It reserves the
// preference key of the last login time and schedules no notification.
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

class MobileNotifications : public engine::Component {
public:
    static inline MobileNotifications* Instance = nullptr;
    static constexpr const char* LastLoginTime = "LastLoginTime";

    const engine::FieldTable* DeclaredFields() const override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
