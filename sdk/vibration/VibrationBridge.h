#pragma once
// Stand-in for the Android helper class com.zq.game.mylibrary.Test2Engine that runs the device's
// vibrator with a pattern. On the desktop nothing shakes: every pattern is recorded (for tests) and
// logged (so that the game's vibrations can be followed in the log); a host with a vibrator of its own
// (the page) is handed it too (sdk::device::SetVibrationOutput).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::vibration {

class VibrationBridge {
public:
    struct Call {
        std::string instanceName;  // the name given to GetInstance
        std::vector<int64_t> pattern;
        int repeat = 0;
    };

    // The bridge object for a caller name (the name of the vibrating scene object).
    static VibrationBridge& GetInstance(std::string_view name);

    // Vibrates with `pattern`; `repeat` -1 plays it once.
    void SetVibrator(std::span<const int64_t> pattern, int repeat);

    const std::string& Name() const { return name_; }

    // Every pattern received so far by any bridge object, oldest first.
    static const std::vector<Call>& Calls();
    static void ClearCalls();

private:
    explicit VibrationBridge(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

}  // namespace sdk::vibration
