/*
 * Polls a duration provider and passes its value to a TimeSpanView at intervals of
 * updateFrequency. The provider is either a component found in Awake, which is not owned, or a
 * shared one kept alive by ownedProvider_; reads go through provider_ in both cases. The static
 * helpers add an updater to the view's object and connect both ends.
 */
#include "framework/views/TimeSpanViewUpdater.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Common {

void TimeSpanViewUpdater::Awake() {
    if (!timeSpanProviderObj)
        return;
    provider_ = timeSpanProviderObj->GetComponent<ITimeSpanProvider>();
    if (provider_ == nullptr)
        throw Engine::Exception("Specified cast is not valid.");
}

void TimeSpanViewUpdater::Update() {
    // Unscaled time keeps the refreshes going when the game's time scale is changed.
    if (Engine::Application::Instance().UnscaledTime() - timeOnLastUpdate >= updateFrequency)
        UpdateTimeSpanView();
}

void TimeSpanViewUpdater::SetTimeSpanProvider(std::shared_ptr<ITimeSpanProvider> provider) {
    if (!provider)
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'TimeSpanProvider')");
    ownedProvider_ = std::move(provider);
    // Must follow the assignment above, which may destroy the provider that provider_ pointed to.
    provider_ = ownedProvider_.get();
    UpdateTimeSpanView();
}

TimeSpanView* TimeSpanViewUpdater::View() {
    if (!timeSpanView)
        timeSpanView = Owner().GetComponent<TimeSpanView>();
    return timeSpanView.Get();
}

void TimeSpanViewUpdater::UpdateTimeSpanView() {
    if (provider_ != nullptr) {
        if (TimeSpanView* view = View())
            view->SetTimeSpan(provider_->TimeSpan());
    } else {
        Log::Warning("TimeSpanProvider has not been defined at /" + Owner().HierarchyPath() +
                     ". TimeSpanView cannot be updated. Action: ensure you set a TimeSpanProvider");
    }
    // Stamped even without a provider, so the warning repeats at the update interval and not on
    // every frame.
    timeOnLastUpdate = Engine::Application::Instance().UnscaledTime();
}

TimeSpanViewUpdater* TimeSpanViewUpdater::AddInstanceTo(TimeSpanView& view,
                                                        std::shared_ptr<ITimeSpanProvider> provider) {
    auto* updater = view.Owner().AddComponent<TimeSpanViewUpdater>();
    // Set before the provider, because SetTimeSpanProvider refreshes at once and View would
    // otherwise search for a view.
    updater->timeSpanView = &view;
    updater->SetTimeSpanProvider(std::move(provider));
    return updater;
}

TimeSpanViewUpdater* TimeSpanViewUpdater::AddInstanceTo(TimeSpanView& view,
                                                        std::function<Common::TimeSpan()> timeSpanGetter) {
    // An empty function throws here, before an updater is added.
    return AddInstanceTo(view, std::make_shared<TimeSpanLambdaProvider>(std::move(timeSpanGetter)));
}

TimeSpanViewUpdater* TimeSpanViewUpdater::SetupWithNiceFormat(
    Engine::Component& text, std::function<Common::TimeSpan()> timeSpanGetter) {
    auto* view = text.Owner().GetComponent<TimeSpanView>();
    if (view == nullptr) {
        // The cast matters only when a view has to be made; an existing one keeps its text view.
        // It is checked before AddComponent, so a failure leaves the object unchanged.
        auto* textView = dynamic_cast<ITextView*>(&text);
        if (textView == nullptr)
            throw Engine::Exception("Specified cast is not valid.");
        view = text.Owner().AddComponent<TimeSpanView>();
        view->SetTextView(textView);
    }
    view->SetUseNiceFormat(true);
    return AddInstanceTo(*view, std::move(timeSpanGetter));
}

} // namespace Quorvanel::Common
