#include "game/home/PausePopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UITemplates.h"
#include "game/app/HomeScreenRoute.h"

namespace Quorvanel::Zolto {

namespace {

Engine::RectTransform* Place(Engine::Component* component, glm::vec2 position, glm::vec2 size) {
    auto* rect = component->Owner().GetComponent<Engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

} // namespace

void PausePopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<PausePopup>(TEMPLATE_PATH, parent,
                                                                    Common::UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        Engine::UIFactory::AddImage(root, Engine::Color(0, 0, 0, 0.65f));
        auto* panelObject = Engine::UIFactory::CreateObject("Panel", root);
        auto* panel = Engine::UIFactory::AddImage(panelObject, Engine::Color(0.09f, 0.2f, 0.28f, 1), 48);
        Place(panel, {0, 0}, {820, 720});
        auto* title = Engine::UIFactory::AddText(panelObject, "Title", "Pause", 96, Engine::Color::White());
        title->fontStyle = Engine::FontStyle::Bold;
        Place(title, {0, 230}, {700, 140});
        auto* resume = Engine::UIFactory::CreateButton(panelObject, "Resume", "Resume",
                                                       Engine::Color(1.0f, 0.76f, 0.16f, 1),
                                                       Engine::Color(0.2f, 0.1f, 0, 1), 64);
        Place(resume, {0, 20}, {600, 170});
        popup->resumeButton = Engine::WeakRef<Engine::Button>(resume);
        auto* home = Engine::UIFactory::CreateButton(
            panelObject, "Home", "Home", Engine::Color(0.25f, 0.4f, 0.5f, 1), Engine::Color::White(), 56);
        Place(home, {0, -190}, {600, 150});
        popup->homeButton = Engine::WeakRef<Engine::Button>(home);
        return Common::UITemplates::Finish(popup);
    });
}

void PausePopup::Start() {
    if (auto* button = resumeButton.Get())
        resumeSubscription_ = button->OnClick().Subscribe([this] { Choose(Result::Resume); });
    if (auto* button = homeButton.Get())
        homeSubscription_ = button->OnClick().Subscribe([this] { Choose(Result::Home); });
}

void PausePopup::Choose(Result result) {
    if (CurrentState() != Common::UIState::Opened)
        return;
    result_ = result;
    Common::AnalyticsManager::TrackUIInteraction(result == Result::Home ? "homeButton" : "resumeButton");
    Close();
    if (result == Result::Home)
        HomeScreenRoute::GoToHomeScreen().Forget();
}

} // namespace Quorvanel::Zolto
