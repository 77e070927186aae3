#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/missions/MissionController.h"
#include "framework/tools/TemplateKey.h"

#include <memory>
#include <string>

namespace Quorvanel::Common {

// The toast shown over the screen when a mission progresses: its bar runs from the progress last shown
// to the new one. Toasts queue: each one starts when the previous one is done.
class MissionNotificationView : public Engine::Component {
public:
    static inline const TemplateKey TEMPLATE_NAME{"MissionNotificationView"};
    // How long a toast stays once its bar is filled, when its template has no clips of its own.
    static constexpr float HOLD_SECONDS = 1.5f;

    Engine::WeakRef<Engine::Text> description;
    Engine::WeakRef<Engine::Text> progressLabel;
    Engine::WeakRef<Engine::Image> progressBar;
    float progressBarAnimDuration = 0.2f;
    Engine::WeakRef<Engine::Image> eventForegroundGradient;
    Engine::WeakRef<Engine::Image> eventIcon;
    Engine::WeakRef<Engine::Text> eventProgressLabel;
    Engine::WeakRef<Engine::Image> eventProgressBar;

    Engine::EventSource<>& OnDone() { return onDone_; }

    void Init(std::shared_ptr<MissionController> controller);
    // The mission shown; null before Init.
    const MissionController* Controller() const { return controller_.get(); }
    void Show();
    void StartProgressAnimation();
    void NotificationDone();

    void Update() override;
    void OnDestroy() override;

    // Makes a toast from its template under the UI root, queued after the last toast there: hidden until
    // its turn, then shown in the current screen's toast area (`ToastArea`), else at its template's place.
    static void CreateAndQueue(const std::shared_ptr<MissionController>& controller);
    static bool HasNotificationsOnScreen();
    // The mission's text: its description with {valueToReach} filled.
    static std::string DescriptionOf(const MissionController& controller);

private:
    Engine::Image* Bar() const;
    Engine::Text* Label() const;
    void Draw(int shownValue);
    void SetAnimatorParameter(const char* name, bool value);

    std::shared_ptr<MissionController> controller_;
    // Its turn came while another notice held the screen's toast area.
    bool waitingForTheArea_ = false;
    Engine::Event<> onDone_;
    // The toast before this one in the queue: its end shows this one.
    Engine::Subscription afterPrevious_;
    float startProgress_ = 0;
    float from_ = 0, to_ = 0, elapsed_ = 0;
    bool animating_ = false;
    bool isEvent_ = false;
    bool done_ = false;
};

} // namespace Quorvanel::Common
