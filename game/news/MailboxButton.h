#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

// The home screen's way into the mailbox: hidden while no news may be shown, with a badge counting
// the news still new to the player. A tap opens the mailbox; the button stays inactive until the
// mailbox starts closing.
class MailboxButton : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "MailboxButton";
    static constexpr const char* IDLE_CLIP = "idle";
    static constexpr const char* NEWS_AVAILABLE_CLIP = "newsAvailable";

    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<Engine::SceneObject> badge;
    Engine::WeakRef<Engine::Text> badgeText;
    // The object shown or hidden with the news; the button's own object unless set.
    Engine::WeakRef<Engine::SceneObject> root;

    // Builds the button at the top left of a home page.
    static MailboxButton* AddTo(Engine::SceneObject* page);

    void Refresh();
    // The look last played, one of the two clip names.
    const std::string& LastClip() const { return lastClip_; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();
    [[nodiscard]] static Engine::Task<void> OpenMailbox(Engine::WeakRef<MailboxButton> self);

    std::string lastClip_;
    Engine::Subscription clickSubscription_;
    Engine::Subscription newsSubscription_;
};

} // namespace Quorvanel::Zolto
