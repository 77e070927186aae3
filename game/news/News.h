#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/timing/DateTime.h"
#include "game/app/RedirectionConfig.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

using LocalizedTexts = std::map<std::string, std::string>;

// One news item of the mailbox, as the news config writes it. Missing members keep their defaults.
struct News {
    std::string id;
    std::string date;
    std::string author;
    bool pushToPlayer = false;
    std::optional<std::vector<std::string>> displayConditions;
    std::optional<LocalizedTexts> titles;
    std::optional<LocalizedTexts> descriptions;
    std::string imageUrl;
    std::optional<LocalizedTexts> actionButtonLabels;
    std::optional<RedirectionConfig> redirectionConfig;
    std::optional<std::vector<std::string>> rewards;
    std::optional<LocalizedTexts> contactButtonLabels;
    std::string contactUrl;

    // The publication date; a text that does not read as a date gives the minimum date-time, so
    // such a news is always past its date and the oldest.
    Common::DateTime GetDateTime() const;
    // The date as "yyyy-MM-dd", or the raw text when it does not read as a date.
    std::string LocalizedDate() const;
    bool HasRewards() const { return rewards && !rewards->empty(); }

    std::string LocalizedTitle() const { return TryGetLocalizedValue(titles); }
    std::string LocalizedDescription() const { return TryGetLocalizedValue(descriptions); }
    std::string LocalizedActionButtonLabel() const { return TryGetLocalizedValue(actionButtonLabels); }
    std::string LocalizedContactButtonLabel() const { return TryGetLocalizedValue(contactButtonLabels); }

    // The non-empty text of the current language, else the "en" entry (even empty), else an empty
    // text with an error logged.
    std::string TryGetLocalizedValue(const std::optional<LocalizedTexts>& texts) const;
};

QUORVANEL_SERIALIZE_RECORD(News, id, date, author, pushToPlayer, displayConditions, titles, descriptions,
                           imageUrl, actionButtonLabels, redirectionConfig, rewards, contactButtonLabels,
                           contactUrl)

} // namespace Quorvanel::Zolto
