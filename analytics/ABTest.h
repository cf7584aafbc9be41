#pragma once
// The player's A/B group, drawn once per install and kept in the preferences store.
#include <memory>
#include <string>

#include "framework/AttrValue.h"

class ABTest {
public:
    std::unique_ptr<framework::IntAttrValue> m_value;  // the group, 0 or 1

    // Binds the group to the key `name`; without a stored group, draws one (an even split) and stores it.
    void Init(const std::string& name);
    // Group 0.
    bool A() const { return m_value != nullptr && m_value->Value() == 0; }
    // Any other group.
    bool B() const { return m_value != nullptr && m_value->Value() != 0; }
};
