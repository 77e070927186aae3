/*
 * Keeps one default settings object for the process and one pointer per thread to the settings in
 * use. A Scope saves the old pointer, sets its own and restores the old one, so nested calls
 * unwind in reverse order.
 */
#include "framework/serialization/SerializerSettings.h"

namespace Quorvanel::Common {
namespace {

SerializerSettings& DefaultStorage() {
    static SerializerSettings settings = SerializerSettings::Standard();
    return settings;
}

// Points at the caller's object without owning it; null outside a scope, which makes Active return
// the default.
thread_local const SerializerSettings* activeSettings = nullptr;

} // namespace

const SerializerSettings& SerializerSettings::Default() { return DefaultStorage(); }

void SerializerSettings::SetDefault(const SerializerSettings& settings) { DefaultStorage() = settings; }

const SerializerSettings& SerializerSettings::Active() {
    return activeSettings != nullptr ? *activeSettings : Default();
}

SerializerSettings::Scope::Scope(const SerializerSettings& settings) : previous_(activeSettings) {
    activeSettings = &settings;
}

SerializerSettings::Scope::~Scope() { activeSettings = previous_; }

} // namespace Quorvanel::Common
