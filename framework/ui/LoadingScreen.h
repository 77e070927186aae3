#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BaseScreen.h"
#include "framework/ui/LoadStep.h"

#include <map>
#include <memory>
#include <vector>

namespace Quorvanel::Common {

// The first screen: runs the start-up steps together (each waiting for its prerequisites), shows
// the share of finished steps on a filled image and a percentage, and raises every failure
// together at the end.
class LoadingScreen : public BaseScreen {
public:
    static inline const TemplateKey TEMPLATE_PATH{"LoadingScreen"};

    Engine::WeakRef<Engine::Image> progressImage;
    Engine::WeakRef<Engine::Text> progressText;

    Engine::Task<void> Load(std::vector<LoadStep> steps);
    void SetProgress(float ratio);
    void SetProgressAnim(float ratio);

    void Awake() override;
    void OnDestroy() override;

    // "hh:mm:ss.fffffff"
    static std::string FormatElapsed(double seconds);

private:
    struct Run {
        std::vector<LoadStep> steps;
        std::map<std::string, Engine::Task<void>> idsToTasks;
    };

    static Engine::Task<void> StartStep(std::shared_ptr<Run> run, LoadStep step);
    static void ShowText(Engine::Text* text, float ratio);
};

} // namespace Quorvanel::Common
