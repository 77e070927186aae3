/*
 * Builds the root canvas and the loading screen as object trees in code and registers the builders
 * as templates. RegisterDefaults stores only the functions; the trees are made when a builder is
 * run. Registration belongs before UIManager::Initialize, which looks up the root template.
 */
#include "framework/ui/UITemplates.h"

#include "engine/resources/Resources.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "framework/ui/LoadingScreen.h"
#include "framework/ui/UIManager.h"

namespace Quorvanel::Common {
namespace {

Engine::SceneObject* BuildRoot(Engine::SceneObject* parent) {
    Engine::SceneObject* root = Engine::UIFactory::CreateRootCanvas("UIManager");
    // UIManager::Initialize rejects a root without this mask.
    root->AddComponent<Engine::RectMask2D>();
    if (parent)
        root->SetParent(parent, false);
    return root;
}

} // namespace

Engine::SceneObject* UITemplates::BuildLoadingScreen(Engine::SceneObject* parent) {
    // The element stays inactive until Finish, so its image and text fields can be set before its
    // components wake.
    auto* screen = BeginElement<LoadingScreen>("LoadingScreen", parent, UIElementAnimations::Screen());
    Engine::SceneObject* object = &screen->Owner();
    Engine::UIFactory::AddImage(object, Engine::Color::FromBytes(24, 36, 66));

    Engine::Text* title = Engine::UIFactory::AddText(object, "Title", "Zolto", 140, Engine::Color::White());
    auto* titleRect = title->Owner().GetComponent<Engine::RectTransform>();
    // Anchors are fractions of the parent: full width, from 55% to 75% of its height.
    titleRect->SetAnchors({0, 0.55f}, {1, 0.75f});
    title->fontStyle = Engine::FontStyle::Bold;

    Engine::SceneObject* track = Engine::UIFactory::CreateObject("ProgressBar", object);
    auto* trackRect = track->GetComponent<Engine::RectTransform>();
    // Both anchors are the same point, so the size delta below is the real size, 800 by 60, rather
    // than an offset from the parent's size.
    trackRect->SetAnchors({0.5f, 0.3f}, {0.5f, 0.3f});
    trackRect->SetSizeDelta({800, 60});
    Engine::UIFactory::AddImage(track, Engine::Color::FromBytes(255, 255, 255, 60), 30);

    Engine::SceneObject* fill = Engine::UIFactory::CreateStretched("Fill", track);
    Engine::Image* fillImage = Engine::UIFactory::AddImage(fill, Engine::Color::FromBytes(255, 196, 0), 30);
    // A filled image reveals progress by its fill amount, so the stretched rectangle never needs
    // resizing.
    fillImage->type = Engine::ImageType::Filled;
    fillImage->fillMethod = Engine::FillMethod::Horizontal;

    Engine::Text* percent =
        Engine::UIFactory::AddText(object, "ProgressText", "0%", 56, Engine::Color::White());
    percent->Owner().GetComponent<Engine::RectTransform>()->SetAnchors({0, 0.2f}, {1, 0.27f});

    screen->progressImage = fillImage;
    screen->progressText = percent;
    return Finish(screen);
}

void UITemplates::RegisterDefaults() {
    Engine::Resources::RegisterTemplate(UIManager::ROOT_TEMPLATE, BuildRoot);
    Engine::Resources::RegisterTemplate(LoadingScreen::TEMPLATE_PATH, BuildLoadingScreen);
}

} // namespace Quorvanel::Common
