#pragma once

#include "engine/resources/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Quorvanel::Zolto {

namespace fs = std::filesystem;

// A copy of the build's assets whose network settings point at a closed loopback port: every
// request of the start-up fails at once, whatever network the machine has.
class OfflineAssets {
public:
    struct Options {
        // Where the remote configuration is fetched from (none: the built-in defaults).
        std::string remoteConfigUrl;
        // Where the debug reports go (none: the closed port).
        std::string backOfficeUrl;
        // The built-in remote defaults unreadable: the remote configuration cannot start.
        bool brokenRemoteDefaults = false;
        // When not empty, the text of the built-in remote defaults in place of the shipped one.
        std::string remoteDefaults;
    };

    explicit OfflineAssets(const std::string& remoteConfigUrl = "")
        : OfflineAssets(Options{remoteConfigUrl, "", false}) {}
    explicit OfflineAssets(const Options& options) {
        const std::string remoteConfigUrl = options.remoteConfigUrl;
        const char* built = std::getenv("ZOLTO_ASSETS_DIR");
        source_ = built != nullptr ? built : "assets";
        root_ = fs::temp_directory_path() / ("zolto-app-assets-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        // resources must sit inside the root; the large generated tables may stay where they are
        fs::copy(source_ / "Resources", root_ / "Resources", fs::copy_options::recursive);
        if (options.brokenRemoteDefaults || !options.remoteDefaults.empty()) {
            // every built-in file but the defaults stays where it is
            fs::create_directories(root_ / "StreamingAssets");
            for (const auto& entry : fs::directory_iterator(source_ / "StreamingAssets")) {
                if (entry.path().filename() != "remoteConfigDefaults.json")
                    fs::create_symlink(fs::absolute(entry.path()),
                                       root_ / "StreamingAssets" / entry.path().filename());
            }
            std::ofstream(root_ / "StreamingAssets" / "remoteConfigDefaults.json")
                << (options.brokenRemoteDefaults ? std::string("{ not json") : options.remoteDefaults);
        } else {
            fs::create_directory_symlink(fs::absolute(source_ / "StreamingAssets"),
                                         root_ / "StreamingAssets");
        }
        const std::string closed = "http://127.0.0.1:9";
        const std::string backOffice = options.backOfficeUrl.empty() ? closed : options.backOfficeUrl;
        Write("Network.json", R"({"probeUrl": ")" + closed + R"(/", "backOfficeUrl": ")" + backOffice +
                                  R"(", "versionUrl": ")" + closed + R"(/version", "remoteConfigUrl": ")" +
                                  remoteConfigUrl + R"(", "remoteConfigPollSeconds": 60, "apiUrl": ""})");
        Write("NetworkAnalytics.json", R"({"appStoreIdentifier": "", "geoIpServerUrl": ")" + closed +
                                           R"(", "geoIpApiKey": "", "attributionDeveloperKey": ""})");
        ::setenv("ZOLTO_ASSETS_DIR", root_.c_str(), 1);
        Engine::Resources::SetRoot(root_);
    }
    ~OfflineAssets() {
        ::setenv("ZOLTO_ASSETS_DIR", source_.c_str(), 1);
        Engine::Resources::ResetRoot();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

private:
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "Resources" / "Settings" / name) << text;
    }

    fs::path source_;
    fs::path root_;
};

} // namespace Quorvanel::Zolto
