/*
 * Passes sound reports on to two replaceable callbacks, one for settings and one for interactions.
 * Both live in function-local statics, created on first use.
 */
#include "framework/sounds/SoundsAnalytics.h"

#include "engine/core/ServiceResets.h"

namespace Quorvanel::Common {

namespace {

SoundsAnalytics::SettingReporter& SettingSlot() {
    static SoundsAnalytics::SettingReporter reporter;
    // The static makes the registration run once, the first time the slot is touched, so a service
    // reset also clears the reporter.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&SoundsAnalytics::ResetForTests);
    return reporter;
}

SoundsAnalytics::InteractionReporter& InteractionSlot() {
    static SoundsAnalytics::InteractionReporter reporter;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&SoundsAnalytics::ResetForTests);
    return reporter;
}

} // namespace

void SoundsAnalytics::SetGameSettingValue(const std::string& settingName, const std::string& settingValue) {
    // Calling an empty std::function would throw, so a report without a reporter is dropped here.
    if (SettingSlot())
        SettingSlot()(settingName, settingValue);
}

void SoundsAnalytics::TrackUIInteraction(const std::string& elementName) {
    if (InteractionSlot())
        InteractionSlot()(elementName);
}

void SoundsAnalytics::InstallSettingReporter(SettingReporter reporter) {
    SettingSlot() = std::move(reporter);
}

void SoundsAnalytics::InstallInteractionReporter(InteractionReporter reporter) {
    InteractionSlot() = std::move(reporter);
}

void SoundsAnalytics::ResetForTests() {
    SettingSlot() = nullptr;
    InteractionSlot() = nullptr;
}

} // namespace Quorvanel::Common
