/*
 * Runs the start-up wrappers in list order on the one instance that wins the claim, then sets the
 * game's flag even when a wrapper has only logged an error.
 */
#include "analytics/Analysis.h"

#include "analytics/FBWrapper.h"
#include "core/Game.h"
#include "engine/scene/SingleInstance.h"

void Analysis::Awake() {
    if (!engine::ClaimSingleInstance(Instance, *this, engine::InstanceLifetime::KeptAlive)) return;
    Init();
}

void Analysis::OnDestroy() {
    engine::ReleaseSingleInstance(Instance, *this);
}

void Analysis::Init() {
    list.push_back(std::make_unique<FBWrapper>());
    for (const std::unique_ptr<IAnalysis>& wrapper : list) wrapper->Init();
    GGame::Game::SetIsAnalysisInited(true);
}
