/*
 * Tracks progress through the configured tutorial steps. Initialize must come first: it builds the
 * lookup maps and keeps a pointer to the config, which therefore has to outlive its use here. No
 * index is stored; the current step is worked out from _completedSteps whenever it is asked for.
 */
#include "gameplay/Tutorial/TutorialManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/Log.h"
#include "game/Config/GameConfig.h"

namespace Game::Tutorial {

using Config::TutorialStep;

void TutorialManager::Initialize(const Config::GameConfig& config) {
    _config = &config;
    const auto& steps = config.TutorialSteps;
    // Event numbers start at zero, so the first step becomes tutorial_step_0. emplace refuses an
    // existing key, which is how a duplicate is detected.
    for (size_t i = 0; i < steps.size(); ++i)
        if (!_stepEventMap.emplace(steps[i], _tutorialStepWord + std::to_string(i)).second)
            throw std::invalid_argument("GameConfig.TutorialSteps: " + Config::ToString(steps[i]) +
                                        " is listed twice");
    for (const auto& info : config.TutorialStepInfos)
        if (!StepInfoMap.emplace(info.Step, info).second)
            throw std::invalid_argument("GameConfig.TutorialStepInfos: " + Config::ToString(info.Step) +
                                        " has two entries");
}

TutorialStep TutorialManager::GetCurrentStep() const {
    if (!_config) return TutorialStep::none;
    // Configured order decides: with steps A, B, C and only A completed, this returns B.
    for (TutorialStep step : _config->TutorialSteps)
        if (std::find(_completedSteps.begin(), _completedSteps.end(), step) == _completedSteps.end())
            return step;
    return TutorialStep::none;
}

void TutorialManager::CompleteCurrentStep() {
    const TutorialStep step = GetCurrentStep();
    _completedSteps.push_back(step);
    Game::Core::Log::Warning("TutorialManager. Complete: " + Config::ToString(step));
    // Raised after the step is recorded, so a listener that asks for the current step gets the
    // next one.
    ON_STEP_COMPLETE.Invoke();
}

const std::string& TutorialManager::GetCurrentStepEventName() const {
    const TutorialStep step = GetCurrentStep();
    const auto it = _stepEventMap.find(step);
    if (it == _stepEventMap.end())
        throw std::out_of_range("TutorialManager: no analytics event for step " + Config::ToString(step));
    // The reference points into _stepEventMap and is valid until Dispose clears it.
    return it->second;
}

void TutorialManager::Dispose() {
    _completedSteps.clear();
    _stepEventMap.clear();
}

}  // namespace Game::Tutorial
