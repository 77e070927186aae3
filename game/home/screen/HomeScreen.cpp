/*
 * Going home is a coroutine that reuses the current home screen or creates one, waits for it to
 * open, then moves it to a page. The redirection flag it puts on a new screen decides whether
 * OnOpened runs the opening sequence.
 */
#include "game/home/screen/HomeScreen.h"

#include "engine/core/TaskUtils.h"
#include "framework/missions/MissionsManager.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/ui/UIManager.h"
#include "game/app/HomeScreenRoute.h"
#include "game/home/screen/HomeOpeningSequence.h"

namespace Quorvanel::Zolto {

void HomeScreen::Start() {
    BaseHomeScreen::Start();
    if (auto* panel = liveObjectivesPanel.Get())
        panel->SetActive(Common::MissionsManager::Instance().AreMissionsAvailable());
}

void HomeScreen::OnOpened() {
    BaseHomeScreen::OnOpened();
    if (OpenedWithRedirection())
        return;
    HomeOpeningSequence::Run(Engine::WeakRef<BaseHomeScreen>(this), AliveToken()).Forget();
}

Engine::Task<void> HomeScreen::GoToHomeScreen(Page page, bool redirection) {
    HomeScreen* current = nullptr;
    if (!Common::UIManager::TryGetScreen(current) || current == nullptr) {
        current = co_await Common::UIManager::SetScreen<HomeScreen>(TEMPLATE_PATH);
        // Set only on a screen created here; one that was already current keeps its earlier flag.
        if (current != nullptr)
            current->SetOpenedWithRedirection(redirection);
    }
    // The wait spans frames in which the screen can go away, so it is held weakly; once it is
    // gone, the loop ends and no page is moved.
    Engine::WeakRef<HomeScreen> screen(current);
    while (screen.Get() != nullptr && screen->CurrentState() != Common::UIState::Opened)
        co_await Engine::NextFrame(Common::ApplicationPlayToken::Token());
    if (auto* opened = screen.Get())
        co_await opened->MoveToPage(page == Page::None ? Page::Main : page);
}

} // namespace Quorvanel::Zolto
