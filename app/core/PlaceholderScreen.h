#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseScreen.h"

namespace Quorvanel::Zolto {

// The first screen after start-up until the home screen exists: its Play button opens the game
// screen of a Normal match. At the end of each opening it releases the finished games for sending
// and syncs the save to the cloud, as the home screen will. It lets the gradient background behind
// the screens show through.
class PlaceholderScreen : public Common::BaseScreen {
public:
    static constexpr const char* TEMPLATE_PATH = "PlaceholderScreen";
    static void RegisterTemplate();

    Engine::WeakRef<Engine::Button> playButton;
    // Opened to land on a page or under a caller's own target (the home screen then skips its news).
    bool openedWithRedirection = false;

    void Start() override;

protected:
    void OnOpened() override;

private:
    void Play();

    Engine::Subscription playSubscription_;
    bool playing_ = false;
};

} // namespace Quorvanel::Zolto
