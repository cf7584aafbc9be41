/*
 * Fills a field table for one component type, with captureless lambdas as its find and add
 * functions, so code holding only the table can handle the type.
 */
#pragma once
// Builds the field table of a component type T (see FieldTable.h).
#include <span>
#include <string_view>
#include <typeinfo>

#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The name and rows are kept as views, so their storage must outlive the table.
template <class T>
FieldTable MakeFieldTable(std::string_view typeName, std::span<const FieldInfo> fields,
                          const FieldTable* base = nullptr) {
    return FieldTable{typeName,
                      &typeid(T),
                      base,
                      fields,
                      [](SceneObject& object) -> Component* {
                          for (size_t i = 0; i < object.ComponentCount(); ++i) {
                              Component* c = object.ComponentAt(i);
                              // Compares exact types: a component of a class derived from T is
                              // passed over.
                              if (typeid(*c) == typeid(T)) return c;
                          }
                          return nullptr;
                      },
                      [](SceneObject& object) -> Component& { return object.AddComponent<T>(); }};
}

}  // namespace engine
