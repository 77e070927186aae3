#pragma once

#include "framework/timing/DateTime.h"
#include "game/app/LocalNotifRemoteConfig.h"
#include "game/app/NotifData.h"
#include "platform/localization/LocalizationService.h"
#include "platform/notifications/LocalNotificationService.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {

// The base of every local notification the game can send. A subclass fixes the ID (its class name
// without "NotifConfig"), the channel (`Feature`) and the rule that says whether the notification makes
// sense at a slot's date-time; the rest comes from its row of the downloaded settings.
class LocalNotifConfigBase : public Platform::ILocalizationParamsProvider {
public:
    static constexpr const char* LOCALIZATION_KEY_FORMAT_TITLE = "Notif/{0}/Title";
    static constexpr const char* LOCALIZATION_KEY_FORMAT_BODY = "Notif/{0}/Body";
    static constexpr const char* CLASS_SUFFIX = "NotifConfig";

    explicit LocalNotifConfigBase(const std::string& className);
    ~LocalNotifConfigBase() override = default;

    const std::string& ID() const { return id_; }
    virtual std::string Feature() const = 0;

    // The base builds the notification (translated title and body, data {ID, Redirection, Rewards})
    // and answers true; a subclass tests its rule first and answers false with an empty notification.
    virtual bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                           Platform::LocalNotification& notification);

    // Called once the scheduler has scheduled the notification this config just offered for the slot; a
    // config that remembers what it announced writes it here, so an offer passed over is not counted.
    virtual void OnScheduled(const Common::DateTime& /*scheduledDateTime*/) {}

    std::optional<std::string> GetParameterValue(const std::string& param) override;
    // The translations of "Notif/{ID}/Title" and "Notif/{ID}/Body", parameters applied; empty when missing.
    std::pair<std::string, std::string> GetLocalizedTitleAndBody();
    bool HasTitleAndBody();

    void ApplyRemoteConfig(const LocalNotifRemoteConfig& remote);
    NotifData Data() const { return NotifData{id_, Redirection, Rewards}; }

    bool Enabled = false;
    int Priority = 0;
    std::string Type;
    std::string NotifType;
    bool OnlyOneTime = false;
    std::optional<RedirectionConfig> Redirection;
    std::optional<std::vector<std::string>> Rewards;

protected:
    // Creates the parameter table on first use.
    void SetParameter(const std::string& name, std::string value);

    std::optional<std::map<std::string, std::string>> ParamsToValues;

private:
    std::string id_;
};

} // namespace Quorvanel::Zolto
