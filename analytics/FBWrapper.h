#pragma once
// Starts the social network's app-events SDK and reports the app's activation to it.
#include "analytics/IAnalysis.h"

class FBWrapper final : public IAnalysis {
public:
    void Init() override;
    // The SDK's completion callback for its start.
    void FB_InitCallback();
    // The SDK's callback for the game being hidden (false) or shown (true).
    void OnHideUnity(bool isGameShown);
};
