#pragma once
// What a component type declares about its fields, once, in a small table: name, whether it is static or
// public, how to read it as JSON and how to copy it from one component to another of the same type. The
// language has no run-time reflection; these tables stand in for it, for component copying and the dump.
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"

namespace engine {

class Component;
class SceneObject;

struct FieldInfo {
    std::string_view name;
    bool isStatic = false;
    bool isPublic = true;
    Json (*read)(const Component& owner) = nullptr;
    // Copies this field from `from` to `to`, both of the table's type; null for static fields.
    void (*copy)(const Component& from, Component& to) = nullptr;
};

struct FieldTable {
    std::string_view typeName;
    const std::type_info* type = nullptr;
    const FieldTable* base = nullptr;  // the table of the base type that declares fields, if any
    std::span<const FieldInfo> fields;
    // The object's component of exactly this type, or null; and a new one added to the object.
    Component* (*find)(SceneObject& object) = nullptr;
    Component& (*add)(SceneObject& object) = nullptr;
};

// JSON for the value kinds component fields hold.
inline Json FieldJson(bool v) {
    return v;
}
inline Json FieldJson(int v) {
    return v;
}
inline Json FieldJson(unsigned v) {
    return v;
}
inline Json FieldJson(float v) {
    return v;
}
inline Json FieldJson(const std::string& v) {
    return v;
}
inline Json FieldJson(Vec2 v) {
    return Json::array({v.x, v.y});
}
inline Json FieldJson(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}
inline Json FieldJson(Color v) {
    return Json::array({v.r, v.g, v.b, v.a});
}
inline Json FieldJson(const Quat& v) {
    return FieldJson(v.EulerAngles());
}
Json FieldJson(const SceneObject* v);  // the object's path, or null
Json FieldJson(const Component* v);    // its object's path, or null
template <class T>
Json FieldJson(const std::vector<T>& v) {
    Json out = Json::array();
    for (const T& item : v) out.push_back(FieldJson(item));
    return out;
}
template <class T>
requires std::is_enum_v<T> Json FieldJson(T v) {
    return static_cast<int>(v);
}
template <class T>
requires(std::is_pointer_v<T> && !std::is_convertible_v<T, const SceneObject*> &&
         !std::is_convertible_v<T, const Component*>) Json FieldJson(T v) {
    return v == nullptr ? Json(nullptr) : Json("set");
}

// One row of a table: a data member of T.
template <class T, auto Member>
constexpr FieldInfo Field(std::string_view name, bool isPublic = true) {
    return FieldInfo{name, false, isPublic,
                     [](const Component& owner) { return FieldJson(static_cast<const T&>(owner).*Member); },
                     [](const Component& from, Component& to) {
                         static_cast<T&>(to).*Member = static_cast<const T&>(from).*Member;
                     }};
}
// A static variable of T: listed and read, never copied.
template <auto* Variable>
constexpr FieldInfo StaticField(std::string_view name, bool isPublic = true) {
    return FieldInfo{name, true, isPublic, [](const Component&) { return FieldJson(*Variable); }, nullptr};
}

}  // namespace engine
