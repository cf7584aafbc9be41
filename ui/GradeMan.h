#pragma once
// The grade ladder: five titles, a percent of progress within the current one, stored under "idx" and
// "NowGrade". A passed level advances it (in the same commit as the level itself); the success screen
// animates from where it stood before.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

// Where the ladder stood before a pass, and whether that pass moved it (the last title complete does not).
struct GradeStep {
    int idx = 0;
    float nowGra = 0.f;
    bool advanced = false;
};

class GradeMan : public engine::Component {
public:
    static constexpr int kGradeCount = 5;

    std::array<std::string, kGradeCount> grade{"Baby", "NewBie", "Thinker", "Student", "Master"};
    std::array<float, kGradeCount> num{10.f, 10.f, 5.f, 5.f, 5.f};  // percent per solved level
    int Idx = 0;                                                    // 0..4
    std::vector<const engine::Sprite*> sp;                          // title icons by index
    float NowGra = 0.f;                                             // percent, 0..100
    std::string idx = "idx";
    std::string nowGra = "NowGrade";

    // Writes Idx and NowGra to the preferences store.
    void Save();
    // One solved level: adds its percent, moves the title up at exactly 100 % (the last stays at 100 %)
    // and saves; the last title complete, nothing changes and nothing is stored.
    GradeStep Pass();
    // The step of the last pass not yet shown, taken once by the success screen.
    std::optional<GradeStep> TakeLastPass();
    // The catalogue key of a grade's shown name: "grade." and the title in lower case ("grade.newbie").
    std::string GradeKey(int index) const;
    // The icon of a grade index, or null when the scene gave none.
    const engine::Sprite* Icon(int index) const;

protected:
    void Awake() override;

private:
    std::optional<GradeStep> lastPass_;
};
