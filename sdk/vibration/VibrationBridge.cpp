/*
 * Keeps one bridge object per name and a single list of patterns shared by them all. SetVibrator
 * writes the pattern to the log, appends it to that list under the bridge's name, then passes it
 * to the device layer. The list grows until ClearCalls empties it, which also empties what a
 * holder of the Calls reference sees.
 */
#include "sdk/vibration/VibrationBridge.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "sdk/device/DeviceInfo.h"

namespace sdk::vibration {
namespace {

std::vector<VibrationBridge::Call>& Recorded() {
    static std::vector<VibrationBridge::Call> calls;
    return calls;
}

}  // namespace

VibrationBridge& VibrationBridge::GetInstance(std::string_view name) {
    // One object per name, alive for the program, as the Android class hands out.
    static std::map<std::string, std::unique_ptr<VibrationBridge>, std::less<>> instances;
    auto it = instances.find(name);
    if (it == instances.end()) {
        // The constructor is private, which std::make_unique could not reach, hence the plain new.
        it = instances
                 .emplace(std::string(name),
                          std::unique_ptr<VibrationBridge>(new VibrationBridge(std::string(name))))
                 .first;
    }
    return *it->second;
}

// A pattern of 0, 50 with repeat -1 is logged as "[0, 50] repeat -1"; an empty one as "[]".
void VibrationBridge::SetVibrator(std::span<const int64_t> pattern, int repeat) {
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(pattern[i]);
    }
    engine::Log::Info("vibration bridge " + name_ + ": SetVibrator [" + text + "] repeat " +
                      std::to_string(repeat));
    Recorded().push_back(Call{name_, std::vector<int64_t>(pattern.begin(), pattern.end()), repeat});
    sdk::device::PlayVibration(pattern);
}

const std::vector<VibrationBridge::Call>& VibrationBridge::Calls() {
    return Recorded();
}

void VibrationBridge::ClearCalls() {
    Recorded().clear();
}

}  // namespace sdk::vibration
