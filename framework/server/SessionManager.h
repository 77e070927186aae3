#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "framework/server/IUserIDProvider.h"
#include "framework/server/Request.h"
#include "framework/server/RequestBuilder.h"
#include "framework/server/UserToken.h"

#include <memory>
#include <optional>
#include <string>

namespace Quorvanel::Common {

// Client of a back-end that knows devices by an identifier: registers or connects the device,
// holds the bearer token it returns (sent from then on as the default "Authorization" header)
// and hands out URL builders on the back-end's base URL.
class SessionManager {
public:
    static void Init(std::string baseUrl, std::shared_ptr<IUserIDProvider> userIDProvider);

    static bool IsInitialized();
    static bool IsConnected();
    static std::string UserServerID();
    static std::optional<UserToken> GetUserToken();
    static void SetUserToken(std::optional<UserToken> token);
    static std::string BaseUrl();
    static void SetBaseUrl(std::string baseUrl);

    static RequestBuilder GetRequestBuilder(const std::string& pathTemplate = {});
    static std::string PathToFullUrl(const std::string& path);

    static void Register(RequestResultOf<UserToken> callback);
    static Engine::Task<Request::Result<UserToken>> Register();
    static void Connect(RequestResultOf<UserToken> callback);
    static Engine::Task<Request::Result<UserToken>> Connect();
    static void RegisterOrConnect(RequestResultOf<UserToken> callback);
    static Engine::Task<Request::Result<UserToken>> RegisterOrConnect();
    static void GetIsRegistered(std::function<void(bool)> callback);
    static Engine::Task<bool> GetIsRegistered();

    static Engine::EventSource<>& OnRegistered();
    static Engine::EventSource<>& OnConnected();

    static void ResetForTests();
};

} // namespace Quorvanel::Common
