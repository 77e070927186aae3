#include "framework/ads/AdPlaceholderView.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

#include <fmt/format.h>

#include <cmath>

namespace Quorvanel::Common {

namespace {

// A weak reference, so a view that was already destroyed elsewhere reads as null in OnHidden.
Engine::WeakRef<AdPlaceholderView>& Shown() {
    static Engine::WeakRef<AdPlaceholderView> view;
    return view;
}

} // namespace

void AdPlaceholderView::Install() {
    auto& service = Platform::AdMediationService::Instance();
    for (auto format : {Platform::AdFormat::Interstitial, Platform::AdFormat::Rewarded}) {
        // For the service's whole life: the placeholder stands in for every full-screen ad.
        service.Callbacks(format)
            .Displayed()
            .Subscribe([](const Platform::AdInfo& info) { OnDisplayed(info); })
            .Release();
        service.Callbacks(format).Hidden().Subscribe([](const Platform::AdInfo&) { OnHidden(); }).Release();
    }
}

void AdPlaceholderView::OnDisplayed(const Platform::AdInfo& info) {
    // Removes a view still on screen first, because Shown() remembers only one and the older
    // canvas would otherwise stay up with nothing to destroy it.
    OnHidden();
    auto* root = Engine::UIFactory::CreateRootCanvas("AdPlaceholder");
    if (auto* canvas = root->GetComponent<Engine::Canvas>()) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = 2000; // above the blocking layer
    }
    auto* backdrop = Engine::UIFactory::CreateStretched("Backdrop", root);
    Engine::UIFactory::AddImage(backdrop, Engine::Color(0.05f, 0.05f, 0.1f, 0.95f));
    auto* view = root->AddComponent<AdPlaceholderView>();
    view->title_ = fmt::format("{} ad at \"{}\"", info.format, info.placement);
    view->label_ = Engine::UIFactory::AddText(backdrop, "Label", view->title_, 48, Engine::Color::White());
    view->closesAt_ = Engine::Application::Instance().UnscaledTime() +
                      Platform::AdMediationService::Instance().Scripting().showSeconds;
    auto* close = Engine::UIFactory::CreateButton(backdrop, "Close", "Close",
                                                  Engine::Color(0.8f, 0.2f, 0.2f, 1), Engine::Color::White());
    // The button is part of the placeholder: connected for its life.
    close->OnClick().Subscribe([] { Platform::AdMediationService::Instance().CloseShownAd(); }).Release();
    if (auto* rect = close->Owner().GetComponent<Engine::RectTransform>()) {
        // In the corner, as on a phone: a tap where the game's button was does not close the ad.
        rect->SetAnchors({1, 1}, {1, 1});
        // Anchors and pivot share the corner {1, 1}, so the offset of -24 on both axes leaves a
        // margin of 24 units inside it.
        rect->SetPivot({1, 1});
        rect->SetAnchoredPosition({-24, -24});
        rect->SetSizeDelta({180, 90});
    }
    Shown() = view;
}

void AdPlaceholderView::OnHidden() {
    if (auto* view = Shown().Get())
        Engine::SceneObject::Destroy(&view->Owner());
    Shown() = {};
}

void AdPlaceholderView::Update() {
    const double left = std::max(0.0, closesAt_ - Engine::Application::Instance().UnscaledTime());
    // Rounds up, so the count reaches 0 only when the time is really over: with closesAt_ at 10.0
    // and the clock at 7.4, 2.6 s are left and the label says 3.
    label_->SetText(fmt::format("{}\nends in {} s", title_, static_cast<int>(std::ceil(left))));
}

} // namespace Quorvanel::Common
