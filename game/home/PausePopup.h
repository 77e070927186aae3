#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/ui/BasePopup.h"

namespace Quorvanel::Zolto {

// The pause popup of a running match: Resume closes it, Home leaves for the first screen (the
// running match stays saved and resumes at the next opening).
class PausePopup : public Common::BasePopup {
public:
    static constexpr const char* TEMPLATE_PATH = "PausePopup";
    enum class Result { Resume = 0, Home = 1 };

    static void RegisterTemplate();

    Engine::WeakRef<Engine::Button> resumeButton;
    Engine::WeakRef<Engine::Button> homeButton;

    Result GetResult() const { return result_; }

    void Start() override;

private:
    void Choose(Result result);

    Result result_ = Result::Resume;
    Engine::Subscription resumeSubscription_;
    Engine::Subscription homeSubscription_;
};

} // namespace Quorvanel::Zolto
