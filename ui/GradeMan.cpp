/*
 * Moves the player up a ladder of grades and keeps the position in the preferences store. Awake
 * restores it within range, Pass advances and saves it, and TakeLastPass hands the stored step
 * over once and clears it. The lower-case idx and nowGra are the storage keys; Idx and NowGra are
 * the values.
 */
#include "ui/GradeMan.h"

#include <algorithm>
#include <cctype>

#include <string>
#include <utility>

#include "engine/core/Bounds.h"
#include "engine/prefs/PrefsStore.h"

void GradeMan::Awake() {
    // A damaged entry would index past the ladder, or leave a bar that never fills.
    if (engine::Prefs::HasKey(idx))
        Idx = engine::KeepInRange("GradeMan", idx, engine::Prefs::GetInt(idx, Idx), {0, kGradeCount - 1});
    if (engine::Prefs::HasKey(nowGra))
        NowGra = engine::KeepInRange("GradeMan", nowGra, engine::Prefs::GetFloat(nowGra, NowGra),
                                     {0.0, 100.0}, 0.f);
}

void GradeMan::Save() {
    engine::Prefs::SetInt(idx, Idx);
    engine::Prefs::SetFloat(nowGra, NowGra);
}

GradeStep GradeMan::Pass() {
    GradeStep step{Idx, NowGra, false};
    if (NowGra < 100.f) {
        NowGra += num[static_cast<size_t>(Idx)];
        // At grade 0, 90 + 10 reaches 100 and becomes grade 1 at 0 percent. At grade 4, 95 + 5
        // stays at 100, and later passes skip this block.
        if (NowGra == 100.f && Idx <= 3) {
            NowGra = 0.f;
            Idx += 1;
        }
        Save();
        step.advanced = true;
    }
    lastPass_ = step;
    return step;
}

std::optional<GradeStep> GradeMan::TakeLastPass() {
    return std::exchange(lastPass_, std::nullopt);
}

std::string GradeMan::GradeKey(int index) const {
    std::string key = "grade." + grade[static_cast<size_t>(std::clamp(index, 0, kGradeCount - 1))];
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

const engine::Sprite* GradeMan::Icon(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= sp.size()) return nullptr;
    return sp[static_cast<size_t>(index)];
}
