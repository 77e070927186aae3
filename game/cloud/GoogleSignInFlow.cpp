/*
 * Asks the Google client for tokens and answers false on failure, or passes both tokens to
 * LinkOrSignIn.
 */
#include "game/cloud/GoogleSignInFlow.h"

#include "framework/tools/Log.h"
#include "platform/signin/GoogleSignInClient.h"

namespace Quorvanel::Zolto {

Engine::Task<void> GoogleSignInFlow::Start() {
    // Holds the flow until the coroutine ends; it needs a shared_ptr owner.
    auto self = shared_from_this();
    const Platform::GoogleTokenResult token =
        co_await Platform::GoogleSignInClient::Current().GetAccessToken();
    if (!token.success) {
        Common::Log::Warning("Failed to get Google Access Token : " + token.errorMessage);
        Answer(false);
        co_return;
    }
    co_await LinkOrSignIn(Platform::AuthCredential::Google(token.idToken, token.accessToken));
}

} // namespace Quorvanel::Zolto
