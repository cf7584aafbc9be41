#pragma once
// Starts the measurement services other than game analytics (which the event catalogue starts itself):
// a list of start-up wrappers, run once per run by the single kept-alive instance.
#include <memory>
#include <vector>

#include "analytics/IAnalysis.h"
#include "engine/scene/Component.h"

class Analysis : public engine::Component {
public:
    static inline Analysis* Instance = nullptr;
    std::vector<std::unique_ptr<IAnalysis>> list;

    // Appends the game's wrappers, starts every wrapper in order, then marks the start-up done.
    void Init();

protected:
    void Awake() override;
    void OnDestroy() override;
};
