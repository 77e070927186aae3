#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "framework/timing/TimeSpan.h"
#include "framework/views/ITextView.h"
#include "framework/views/LocalizationParamsManager.h"

#include <functional>
#include <string>

namespace Quorvanel::Common {

// Shows one duration on a text view, through a format or in the compact "nice" form. Once it has a text
// view it shows the duration again after every language change, so translated days follow the language.
class TimeSpanView : public Engine::Component {
public:
    using Formatter = std::function<std::string(Common::TimeSpan)>;

    // Editor reference to the object carrying the text view.
    Engine::WeakRef<Engine::SceneObject> textViewObj;

    // Takes the editor reference's text view; an object without one raises Engine::Exception.
    void Awake() override;

    ITextView* TextView() const { return textView_; }
    // None raises Engine::ArgumentNullException for "TextView"; otherwise stores it and refreshes.
    void SetTextView(ITextView* textView);

    Common::TimeSpan TimeSpan() const { return timeSpan_; }
    void SetTimeSpan(Common::TimeSpan timeSpan);

    bool UseNiceFormat() const { return useNiceFormat_; }
    void SetUseNiceFormat(bool useNiceFormat);

    const std::string& TimeSpanFormat() const { return timeSpanFormat_; }
    // Turns the nice format off (with a warning) when it was on.
    void SetTimeSpanFormat(std::string format);

    // Built on first use: the nice format, or the format applied to the duration.
    const Formatter& TimeSpanFormatter();
    // None raises Engine::ArgumentNullException for "TimeSpanFormatter".
    void SetTimeSpanFormatter(Formatter formatter);

    void UpdateView();
    void OnDestroy() override;

    // The localization parameters of this object, fetched once; none when it has none.
    Common::LocalizationParamsManager* LocalizationParamsManager();
    // While the app plays, a scene object "Default LocalizationParameter for TimeSpanView" with parameters,
    // made on first need; none outside play.
    static Common::LocalizationParamsManager* DefaultLocalizationParameter();

    // "0s" for a negative duration; with days the translation of "N_Days" ("1 day", "{N} days") or of
    // "N_Days_H" ("1d 05h"), the parameters N_DAY and N_HOUR set on the root (the default parameters when
    // none is given); "1:01:01" with hours; "1:01" with minutes; else "59s". Only days, hours, minutes and
    // seconds count.
    static std::string NiceTimeSpanFormat(
        Common::TimeSpan timeSpan, Common::LocalizationParamsManager* localizationParameterRoot = nullptr);

private:
    ITextView* textView_ = nullptr;
    std::string timeSpanFormat_ = "{0:dd\\D\\ hh\\:mm\\:ss}";
    bool useNiceFormat_ = false;
    Formatter timeSpanFormatter_;
    Common::TimeSpan timeSpan_;
    Engine::WeakRef<Common::LocalizationParamsManager> _localizationParamsManager;
    bool localizationParamsFetched_ = false;
    Engine::Subscription languageChanged_;
};

} // namespace Quorvanel::Common
