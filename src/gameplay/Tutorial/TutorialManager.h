#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/IDisposable.h"
#include "core/OneListener.h"
#include "game/Config/Fwd.h"
#include "game/Config/TutorialStep.h"

namespace Game::Tutorial {

// Walks the tutorial level through its configured steps. Nothing is saved: a restarted tutorial level
// starts again from the first step.
class TutorialManager : public Core::IDisposable {
public:
    static constexpr const char* _tutorialStepWord = "tutorial_step_";

    Core::OneListener<> ON_STEP_COMPLETE;  // after a step has been completed

    // The slots of each configured step.
    std::map<Config::TutorialStep, Config::TutorialStepInfo> StepInfoMap;

    // Names each step's analytics event after its place in TutorialSteps and indexes the step infos.
    // A step listed twice, or given two infos, is a configuration error.
    void Initialize(const Config::GameConfig& config);
    // The first configured step not completed yet, or none.
    Config::TutorialStep GetCurrentStep() const;
    void CompleteCurrentStep();
    // The analytics event of the current step; throws when no step is current.
    const std::string& GetCurrentStepEventName() const;
    const std::vector<Config::TutorialStep>& CompletedSteps() const { return _completedSteps; }
    void Dispose() override;

private:
    const Config::GameConfig* _config = nullptr;
    std::vector<Config::TutorialStep> _completedSteps;
    std::map<Config::TutorialStep, std::string> _stepEventMap;
};

}  // namespace Game::Tutorial
