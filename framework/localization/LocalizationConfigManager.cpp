/*
 * Feeds the downloaded CSV table to the platform's localization service and answers lookups
 * through that service. Initialize registers the manager as a parameter provider before the base
 * loader runs; ParseConfig then swaps in the new terms and puts the player's saved language back.
 * A failed lookup is logged, raised as an event and answered with the caller's fallback. The event
 * is kept apart from the instance, so replacing the manager does not drop its subscribers.
 */
#include "framework/localization/LocalizationConfigManager.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "framework/tools/Log.h"
#include "platform/CrashReporter.h"
#include "platform/Preferences.h"
#include "platform/http/NetworkSettings.h"

#include <fmt/format.h>

namespace Quorvanel::Common {
namespace {

// The second static exists only for its initializer, which registers the reset once, on the first
// call.
std::unique_ptr<LocalizationConfigManager>& Holder() {
    static std::unique_ptr<LocalizationConfigManager> instance;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&LocalizationConfigManager::ResetForTests);
    return instance;
}

// The back office's host, for the hint of a missing term.
std::string BackOfficeHost() {
    std::string url = Platform::NetworkSettings::GetString("backOfficeUrl");
    // The scheme has to go first, or its colon would be taken for the start of a port and end the
    // host there. Without a scheme the text is used from its beginning.
    if (const auto scheme = url.find("://"); scheme != std::string::npos) {
        url = url.substr(scheme + 3);
    }
    return url.substr(0, url.find_first_of("/:?#"));
}

Engine::Event<const std::string&>& TermMissingEvent() {
    static Engine::Event<const std::string&> event;
    return event;
}

} // namespace

Engine::EventSource<const std::string&>& LocalizationConfigManager::TermMissing() {
    return TermMissingEvent();
}

LocalizationConfigManager& LocalizationConfigManager::Instance() {
    auto& instance = Holder();
    if (!instance) {
        instance = std::make_unique<LocalizationConfigManager>();
    }
    return *instance;
}

void LocalizationConfigManager::ResetForTests() {
    // The service was given a plain pointer to the manager, so it must let go of it before the
    // object is destroyed. The check keeps a reset from creating an instance.
    if (Holder()) {
        Platform::LocalizationService::Instance().RemoveParameterProvider(Holder().get());
    }
    Holder().reset();
}

Engine::Task<void> LocalizationConfigManager::Initialize() {
    Platform::LocalizationService::Instance().AddParameterProvider(this);
    auto initialization = ConfigWithDownloadableContentLoader::Initialize();
    co_await initialization;
}

void LocalizationConfigManager::OnUnload() {
    ConfigWithDownloadableContentLoader::OnUnload();
    Platform::LocalizationService::Instance().RemoveParameterProvider(this);
}

// The source is created once and then kept, with ownership shared with the service through the
// pointer passed to AddSource.
Platform::LanguageSource& LocalizationConfigManager::SourceData() {
    if (!sourceData_) {
        sourceData_ = std::make_shared<Platform::LanguageSource>();
    }
    return *sourceData_;
}

void LocalizationConfigManager::ParseConfig(const ConfigWithDownloadableContent& config) {
    Log::Info("Use localization config file with localizationConfig.name = " + config.name + "...");
    auto& service = Platform::LocalizationService::Instance();
    if (!service.IsInitialized()) {
        service.Initialize();
    }
    // Import into a fresh table first, so that content the reader rejects leaves the terms in use.
    Platform::LanguageSource imported;
    imported.ImportCsv(config.content, ',', true);
    // Moves the terms into the existing source instead of replacing the pointer, so a service that
    // holds the source from an earlier config gets the new terms. It also creates the source on
    // the first run, before sourceData_ is passed on below.
    SourceData() = std::move(imported);
    service.AddSource(sourceData_);
    SourceData().MarkAllLanguagesLoaded();
    SourceData().UpdateDictionary(false);
    SourceData().UpdateAssetDictionary();
    // Has to follow AddSource, since the saved language can become current only once a table has
    // it. The crash key below is read afterwards and so carries the restored language.
    RestoreChosenLanguage();
    if (!Engine::Application::Instance().IsBatchMode()) {
        Platform::CrashReporter::Current().SetCustomKey("languageCode", service.CurrentLanguageCode());
    }
}

bool LocalizationConfigManager::ChooseLanguage(std::string_view nameOrCode) {
    auto& service = Platform::LocalizationService::Instance();
    if (!service.SetCurrentLanguage(nameOrCode))
        return false;
    // Stores the service's own code, not the caller's text, so a language chosen by name is also
    // kept as a code.
    Platform::Preferences::Shared().SetString(CHOSEN_LANGUAGE_KEY, service.CurrentLanguageCode());
    return true;
}

void LocalizationConfigManager::RestoreChosenLanguage() {
    const std::string chosen = Platform::Preferences::Shared().GetString(CHOSEN_LANGUAGE_KEY);
    // An empty preference means nothing was chosen yet. A choice that no table has stays stored,
    // so a later table that has it can still restore it.
    if (!chosen.empty() && !Platform::LocalizationService::Instance().SetCurrentLanguage(chosen))
        Log::Warning("The chosen language " + chosen + " is in no table: the current language stays");
}

std::string LocalizationConfigManager::GetLocalizedValue(const std::string& key,
                                                         const std::string& fallbackValue) {
    std::string translation;
    if (Platform::LocalizationService::Instance().TryGetTranslation(key, translation)) {
        return translation;
    }
    std::string message;
    // The state decides the advice: after initialization the term is missing from the table, while
    // before it the lookup simply came too early.
    if (GetInitializationState() == InitializationState::Initialized) {
        message = "No localization found from term \"" + key +
                  "\". Action: Added it to localization file (gsheet) then update remote config on " +
                  BackOfficeHost();
    } else {
        message = fmt::format(
            "No localization found from term \"{0}\" but initialization state is {1}. Localization should be "
            "get "
            "when it is fully Initialized. Action: Check initialization code/error handling",
            key, ToString(GetInitializationState()));
    }
    // The exception is built only to be logged; nothing is thrown, and the caller still gets its
    // fallback.
    Log::Exception(Engine::KeyNotFoundException(message));
    TermMissingEvent().Invoke(key);
    return fallbackValue;
}

std::optional<std::string> LocalizationConfigManager::GetParameterValue(const std::string& param) {
    // Calling an empty std::function would throw, so an unset getter answers that the parameter is
    // unknown.
    return GetGlobalParamValue ? GetGlobalParamValue(param) : std::nullopt;
}

} // namespace Quorvanel::Common
