/*
 * Reads typed values out of one JSON object. The typed readers look a field up through Find and
 * change the caller's variable only when the value passes its check, so defaults set beforehand
 * survive both absent and faulty fields. Find also records the name as known, and ReportUnknown
 * compares the object with that record, so it has to run after the last read. A fault does not
 * stop the reading: one pass can report several, and Ok() tells the outcome at the end.
 */
#include "engine/core/JsonFields.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

void JsonFields::Fault(std::string_view field, std::string_view what) {
    // The prefix is joined as it stands, so it must bring its own dot: prefix "levels[2]." and
    // field "size" give "levels[2].size".
    std::string line = origin_ + ": field \"" + prefix_ + std::string(field) + "\": " + std::string(what);
    if (faults_ != nullptr) {
        faults_->push_back(std::move(line));
    } else {
        Log::Error(line);
    }
    ok_ = false;
}

const Json* JsonFields::Find(std::string_view field) {
    // Recorded before the lookup, so that asking for an absent optional field still counts.
    seen_.insert(std::string(field));
    auto it = object_.find(field);
    return it != object_.end() ? &*it : nullptr;
}

// Null means absent or of the wrong kind; only the second leaves a fault.
const Json* JsonFields::Object(std::string_view field) {
    const Json* found = Find(field);
    if (found != nullptr && !found->is_object()) {
        Fault(field, "expected an object");
        return nullptr;
    }
    return found;
}

void JsonFields::Bool(std::string_view field, bool& out) {
    if (const Json* found = Find(field)) {
        if (found->is_boolean()) {
            out = found->get<bool>();
        } else {
            Fault(field, "expected true or false");
        }
    }
}

namespace {

// "expected a number from 0 to 60, not 1e+300": the value is named when it is a number at all.
std::string Expected(const std::string& what, const Json& value) {
    if (!value.is_number()) return "expected " + what;
    return "expected " + what + ", not " + value.dump();
}

}  // namespace

void JsonFields::Int(std::string_view field, int& out, IntRange range) {
    if (const Json* found = Find(field)) {
        if (const auto inRange = IntIn(*found, range)) {
            out = *inRange;
        } else {
            Fault(field, Expected(Describe(range), *found));
        }
    }
}

void JsonFields::Float(std::string_view field, float& out, NumberRange range) {
    // Starting from the current value makes the write below harmless when Number stores nothing: a
    // float widened to double and back is unchanged.
    double value = out;
    Number(field, value, range);
    out = static_cast<float>(value);
}

void JsonFields::Number(std::string_view field, double& out, NumberRange range) {
    if (const Json* found = Find(field)) {
        if (const auto inRange = NumberIn(*found, range)) {
            out = *inRange;
        } else {
            Fault(field, Expected(Describe(range), *found));
        }
    }
}

void JsonFields::String(std::string_view field, std::string& out) {
    if (const Json* found = Find(field)) {
        if (found->is_string()) {
            out = found->get<std::string>();
        } else {
            Fault(field, "expected a string");
        }
    }
}

void JsonFields::ReportUnknown() {
    // Keys are compared exactly, so a misspelt or differently cased name is reported here.
    for (const auto& [key, value] : object_.items())
        if (seen_.find(key) == seen_.end()) Fault(key, "unknown field");
}

}  // namespace engine
