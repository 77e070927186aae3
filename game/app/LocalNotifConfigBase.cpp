/*
 * Builds a notification's content from its class name, its settings row and the translations. The
 * constructor derives the ID, ApplyRemoteConfig copies the row, and the title and body are looked
 * up under keys made from the ID. During those lookups the config can serve as a parameter
 * provider, so values must be stored with SetParameter beforehand to reach the texts.
 */
#include "game/app/LocalNotifConfigBase.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

namespace {

// In logical order: the system's notification lays right-to-left text out itself.
std::string Translate(const std::string& term) {
    std::string translation;
    if (!Platform::LocalizationService::Instance().TryGetTranslation(term, translation, true, false))
        return {};
    return translation;
}

// Registered as a parameter provider for the lookups of one notification only.
class ScopedProvider {
public:
    explicit ScopedProvider(Platform::ILocalizationParamsProvider* provider) : provider_(provider) {
        auto& service = Platform::LocalizationService::Instance();
        // A provider that is already registered is not added again; provider_ then becomes null so
        // that the destructor leaves the other registration in place.
        if (provider_ != nullptr && !service.HasParameterProvider(provider_))
            service.AddParameterProvider(provider_);
        else
            provider_ = nullptr;
    }
    ~ScopedProvider() {
        if (provider_ != nullptr)
            Platform::LocalizationService::Instance().RemoveParameterProvider(provider_);
    }
    // A copy would remove the same registration a second time.
    ScopedProvider(const ScopedProvider&) = delete;
    ScopedProvider& operator=(const ScopedProvider&) = delete;

private:
    Platform::ILocalizationParamsProvider* provider_;
};

} // namespace

LocalNotifConfigBase::LocalNotifConfigBase(const std::string& className) : id_(className) {
    const std::string suffix = CLASS_SUFFIX;
    // "DailyRewardNotifConfig" has 22 characters and loses 11, leaving "DailyReward". The strict
    // comparison keeps a class named just "NotifConfig" from ending up with an empty ID.
    if (id_.size() > suffix.size() && id_.ends_with(suffix))
        id_.resize(id_.size() - suffix.size());
}

bool LocalNotifConfigBase::TryGetNotificationIfValid(const Common::DateTime&,
                                                     Platform::LocalNotification& notification) {
    // Neither the date-time nor an empty text is checked here; HasTitleAndBody is the separate
    // test for missing translations.
    auto [title, body] = GetLocalizedTitleAndBody();
    notification = Platform::LocalNotification{std::move(title), std::move(body), Data().ToJson()};
    return true;
}

std::optional<std::string> LocalNotifConfigBase::GetParameterValue(const std::string& param) {
    if (!ParamsToValues)
        return std::nullopt;
    const auto found = ParamsToValues->find(param);
    if (found == ParamsToValues->end())
        return std::nullopt;
    return found->second;
}

std::pair<std::string, std::string> LocalNotifConfigBase::GetLocalizedTitleAndBody() {
    // Stays registered until both texts are built. Without a parameter table there is nothing to
    // provide, so null is passed.
    ScopedProvider provider(ParamsToValues ? this : nullptr);
    return {Translate(fmt::format(LOCALIZATION_KEY_FORMAT_TITLE, id_)),
            Translate(fmt::format(LOCALIZATION_KEY_FORMAT_BODY, id_))};
}

bool LocalNotifConfigBase::HasTitleAndBody() {
    const auto [title, body] = GetLocalizedTitleAndBody();
    return !title.empty() && !body.empty();
}

void LocalNotifConfigBase::ApplyRemoteConfig(const LocalNotifRemoteConfig& remote) {
    // Members missing from the row arrive as defaults and overwrite the old values too; ID and
    // Type are not copied.
    Rewards = remote.Rewards;
    Enabled = remote.Enabled;
    Priority = remote.Priority;
    NotifType = remote.NotifType;
    OnlyOneTime = remote.OnlyOneTime;
    Redirection = remote.Redirection;
}

void LocalNotifConfigBase::SetParameter(const std::string& name, std::string value) {
    if (!ParamsToValues)
        ParamsToValues.emplace();
    (*ParamsToValues)[name] = std::move(value);
}

} // namespace Quorvanel::Zolto
