#pragma once
// The grade ladder: five titles, a percent of progress within the current one, stored under "idx" and
// "NowGrade". The success screen advances it; this component only loads and saves.
#include <array>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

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
    // The icon of a grade index, or null when the scene gave none.
    const engine::Sprite* Icon(int index) const;

protected:
    void Awake() override;
};
