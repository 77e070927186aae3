#include "app/core/PlaceholderScreen.h"

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UITemplates.h"
#include "game/cloud/CloudSaveManager.h"

namespace Quorvanel::Zolto {

void PlaceholderScreen::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* screen = Common::UITemplates::BeginElement<PlaceholderScreen>(TEMPLATE_PATH, parent, Common::UIElementAnimations::Screen());
        Engine::SceneObject* object = &screen->Owner();
        Engine::Text* title = Engine::UIFactory::AddText(object, "Title", "Zolto", 150, Engine::Color::White());
        title->fontStyle = Engine::FontStyle::Bold;
        title->Owner().GetComponent<Engine::RectTransform>()->SetAnchors({0, 0.55f}, {1, 0.75f});
        Engine::Text* note = Engine::UIFactory::AddText(object, "Message", "The home screen is on its way.", 52,
                                                        Engine::Color::FromBytes(220, 240, 230));
        note->Owner().GetComponent<Engine::RectTransform>()->SetAnchors({0.1f, 0.4f}, {0.9f, 0.5f});
        return Common::UITemplates::Finish(screen);
    });
}

void PlaceholderScreen::OnOpened() {
    BaseScreen::OnOpened();
    CloudSaveManager::SyncToCloud();
}

} // namespace Quorvanel::Zolto
