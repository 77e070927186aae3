#include "platform/signin/GoogleSignInClient.h"

namespace Platform {

namespace {

std::shared_ptr<GoogleSignInClient>& Installed() {
    static std::shared_ptr<GoogleSignInClient> client;
    return client;
}

} // namespace

GoogleSignInClient& GoogleSignInClient::Current() {
    auto& client = Installed();
    if (!client)
        client = std::make_shared<UnsupportedGoogleSignInClient>();
    return *client;
}

// Releases the slot's hold on the previous client: a reference from Current outlives this call
// only if another owner keeps it.
void GoogleSignInClient::SetCurrent(std::shared_ptr<GoogleSignInClient> client) {
    Installed() = std::move(client);
}

} // namespace Platform
