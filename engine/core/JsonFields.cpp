/*
 * Looks up fields by name in one JSON object and copies a value out when its type fits. Each typed
 * reader goes through Find, which records the name as known; a mismatch goes to Fault, which
 * clears the ok flag, and the output stays untouched. ReportUnknown compares the object with the
 * recorded names, so it belongs after the last read.
 */
#include "engine/core/JsonFields.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

void JsonFields::Fault(std::string_view field, std::string_view what) {
    // With prefix "window." and field "width" the line names "window.width".
    std::string line = origin_ + ": field \"" + prefix_ + std::string(field) + "\": " + std::string(what);
    if (faults_ != nullptr) {
        faults_->push_back(std::move(line));
    } else {
        Log::Error(line);
    }
    ok_ = false;
}

const Json* JsonFields::Find(std::string_view field) {
    seen_.insert(std::string(field));
    auto it = object_.find(field);
    return it != object_.end() ? &*it : nullptr;
}

const Json* JsonFields::Object(std::string_view field) {
    const Json* v = Find(field);
    // An absent field gives nullptr just as a mismatch does, but only the mismatch is reported.
    if (v != nullptr && !v->is_object()) {
        Fault(field, "expected an object");
        return nullptr;
    }
    return v;
}

void JsonFields::Bool(std::string_view field, bool& out) {
    if (const Json* v = Find(field)) {
        if (v->is_boolean()) {
            out = v->get<bool>();
        } else {
            Fault(field, "expected true or false");
        }
    }
}

void JsonFields::Int(std::string_view field, int& out) {
    if (const Json* v = Find(field)) {
        // 3000000000 is refused because it is above 2147483647, and 2.0 because the parser stores
        // it as floating point.
        const bool fits = v->is_number_integer() && v->get<int64_t>() >= std::numeric_limits<int>::min() &&
                          v->get<int64_t>() <= std::numeric_limits<int>::max();
        if (fits) {
            out = static_cast<int>(v->get<int64_t>());
        } else {
            Fault(field, "expected a 32-bit integer");
        }
    }
}

void JsonFields::Float(std::string_view field, float& out) {
    if (const Json* v = Find(field)) {
        if (v->is_number()) {
            out = v->get<float>();
        } else {
            Fault(field, "expected a number");
        }
    }
}

void JsonFields::String(std::string_view field, std::string& out) {
    if (const Json* v = Find(field)) {
        if (v->is_string()) {
            out = v->get<std::string>();
        } else {
            Fault(field, "expected a string");
        }
    }
}

void JsonFields::ReportUnknown() {
    for (const auto& [key, value] : object_.items())
        if (seen_.find(key) == seen_.end()) Fault(key, "unknown field");
}

}  // namespace engine
