#pragma once
// Reads the fields of one JSON object into typed values, reporting every fault with where it came from
// and the field's path; absent fields keep the value they had. Settings loaders build on it.
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Json.h"

namespace engine {

class JsonFields {
public:
    // `origin` starts every fault line (usually the file); `prefix` is prepended to field names. Fault
    // lines are logged as errors, or, given `faults`, added to it instead (a checker that lists them all).
    JsonFields(const Json& object, std::string origin, std::string prefix = {},
               std::vector<std::string>* faults = nullptr)
        : object_(object), origin_(std::move(origin)), prefix_(std::move(prefix)), faults_(faults) {}

    bool Ok() const { return ok_; }
    const std::string& Origin() const { return origin_; }
    const std::string& Prefix() const { return prefix_; }

    // Reports "<origin>: field "<prefix><field>": <what>" and marks the read as failed.
    void Fault(std::string_view field, std::string_view what);
    // Marks the read as failed without a line of its own (a nested read already logged why).
    void MarkFailed() { ok_ = false; }
    // The field's value, or nullptr when absent; either way the field counts as known.
    const Json* Find(std::string_view field);
    // The field when it is an object (a fault otherwise), or nullptr.
    const Json* Object(std::string_view field);

    void Bool(std::string_view field, bool& out);
    // Numbers are read only within `range`: a value outside it (or not a number) is a fault naming the
    // range and the value, and `out` keeps what it had.
    void Int(std::string_view field, int& out, IntRange range = {});
    void Float(std::string_view field, float& out, NumberRange range = {});
    void Number(std::string_view field, double& out, NumberRange range);
    void String(std::string_view field, std::string& out);

    // Every field of the object that no reader asked for is a fault.
    void ReportUnknown();

protected:
    const Json& object_;

private:
    std::string origin_;
    std::string prefix_;
    std::vector<std::string>* faults_;
    std::set<std::string, std::less<>> seen_;
    bool ok_ = true;
};

}  // namespace engine
