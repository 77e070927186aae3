/*
 * Keeps a duration, a text view and a cached formatter, and writes the formatted text whenever one
 * of them changes. The setters all end in UpdateView, which does nothing until a text view is set,
 * so they may be called in any order. Changing the format or the nice flag empties the cache, and
 * TimeSpanFormatter rebuilds it on the next refresh. The nice form translates on each call, so a
 * language change needs only a refresh.
 */
#include "framework/views/TimeSpanView.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "framework/tools/Log.h"
#include "framework/views/TimeSpanFormatting.h"
#include "platform/localization/LocalizationService.h"

#include <fmt/format.h>

namespace Quorvanel::Common {

void TimeSpanView::Awake() {
    // No reference is allowed: code can supply the view later through SetTextView.
    if (!textViewObj)
        return;
    auto* view = textViewObj->GetComponent<ITextView>();
    if (view == nullptr)
        throw Engine::Exception("Specified cast is not valid.");
    SetTextView(view);
}

void TimeSpanView::SetTextView(ITextView* textView) {
    if (textView == nullptr)
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'TextView')");
    // The view is not owned and is used at each later refresh, so it must live as long as
    // refreshes can happen.
    textView_ = textView;
    // Subscribed once, so replacing the text view does not add a second refresh per language
    // change.
    if (!languageChanged_.Connected())
        languageChanged_ =
            Platform::LocalizationService::Instance().LanguageChanged().Subscribe([this] { UpdateView(); });
    UpdateView();
}

void TimeSpanView::SetTimeSpan(Common::TimeSpan timeSpan) {
    timeSpan_ = timeSpan;
    UpdateView();
}

void TimeSpanView::SetUseNiceFormat(bool useNiceFormat) {
    // Also drops a formatter given to SetTimeSpanFormatter. It must be cleared before UpdateView,
    // which would otherwise reuse it.
    timeSpanFormatter_ = nullptr;
    useNiceFormat_ = useNiceFormat;
    UpdateView();
}

void TimeSpanView::SetTimeSpanFormat(std::string format) {
    // The nice flag takes precedence when the formatter is built, so the new format would have no
    // effect with it left on.
    if (useNiceFormat_) {
        Log::Warning("UseNiceFormat was enabled, disabling it automatically to use TimeSpanFormat");
        useNiceFormat_ = false;
    }
    timeSpanFormatter_ = nullptr;
    timeSpanFormat_ = std::move(format);
    UpdateView();
}

const TimeSpanView::Formatter& TimeSpanView::TimeSpanFormatter() {
    if (!timeSpanFormatter_) {
        if (useNiceFormat_) {
            // Held weakly, so the formatter does not own the parameters; when Get gives null,
            // NiceTimeSpanFormat turns to the default ones.
            const Engine::WeakRef<Common::LocalizationParamsManager> root = LocalizationParamsManager();
            timeSpanFormatter_ = [root](Common::TimeSpan span) {
                return NiceTimeSpanFormat(span, root.Get());
            };
        } else {
            // The format is copied into the function, which is why a new format has to empty the
            // cache.
            timeSpanFormatter_ = [format = timeSpanFormat_](Common::TimeSpan span) {
                return TimeSpanFormatting::Format(format, span);
            };
        }
    }
    return timeSpanFormatter_;
}

void TimeSpanView::SetTimeSpanFormatter(Formatter formatter) {
    if (!formatter)
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'TimeSpanFormatter')");
    timeSpanFormatter_ = std::move(formatter);
    UpdateView();
}

void TimeSpanView::UpdateView() {
    if (textView_ != nullptr)
        textView_->SetText(TimeSpanFormatter()(timeSpan_));
}

// The subscribed function captures this, so the subscription must end with the component.
void TimeSpanView::OnDestroy() { languageChanged_.Reset(); }

Common::LocalizationParamsManager* TimeSpanView::LocalizationParamsManager() {
    // The flag, not the pointer, records the lookup, so an object without parameters is not
    // searched again.
    if (!localizationParamsFetched_) {
        _localizationParamsManager = Owner().GetComponent<Common::LocalizationParamsManager>();
        localizationParamsFetched_ = true;
    }
    return _localizationParamsManager.Get();
}

Common::LocalizationParamsManager* TimeSpanView::DefaultLocalizationParameter() {
    // One weak reference serves all views, and the object is created again if it has gone while
    // the app plays.
    static Engine::WeakRef<Common::LocalizationParamsManager> held;
    if (!held && Engine::Application::Instance().IsPlaying()) {
        held = Engine::SceneObject::Create("Default LocalizationParameter for TimeSpanView")
                   ->AddComponent<Common::LocalizationParamsManager>();
    }
    return held.Get();
}

std::string TimeSpanView::NiceTimeSpanFormat(Common::TimeSpan timeSpan,
                                             Common::LocalizationParamsManager* root) {
    if (timeSpan < Common::TimeSpan::Zero())
        return "0s";
    const int days = timeSpan.Days();
    const int hours = timeSpan.Hours();
    if (root == nullptr)
        root = DefaultLocalizationParameter();
    if (root != nullptr) {
        // Set before translating, as Translate fills them in. They overwrite the values left by
        // the previous call on the same root.
        root->SetParameterValue("N_DAY", std::to_string(days));
        root->SetParameterValue("N_HOUR", fmt::format("{:02}", hours));
    } else {
        Log::Error("localizationParameterRoot undefined and DefaultLocalizationParameter could not be used");
    }
    // Without a root there is no translation, and the English fallbacks below are used.
    const auto translate = [root](const char* term) { return root ? root->Translate(term) : std::nullopt; };
    if (days != 0) {
        // The hourless case goes first: 1 day 0 h gives "1 day", 1 day 5 h falls to "1d 05h", and
        // 2 days 5 h to "2 days".
        if (days == 1 && hours == 0)
            return translate("N_Days/One").value_or("1 day");
        if (days == 1)
            return translate("N_Days_H").value_or(fmt::format("{0}d {1:02}h", days, hours));
        return translate("N_Days").value_or(fmt::format("{0} days", days));
    }
    if (hours != 0)
        return fmt::format("{0}:{1:02}:{2:02}", hours, timeSpan.Minutes(), timeSpan.Seconds());
    // Only the leading unit goes unpadded: 65 seconds gives "1:05".
    if (timeSpan.Minutes() != 0)
        return fmt::format("{0}:{1:02}", timeSpan.Minutes(), timeSpan.Seconds());
    return fmt::format("{0}s", timeSpan.Seconds());
}

} // namespace Quorvanel::Common
