/*
 * Hands out the token of a single source, built on the first call and kept until the process
 * exits.
 */
#include "framework/tools/ApplicationPlayToken.h"

namespace Quorvanel::Common {

Engine::CancellationToken ApplicationPlayToken::Token() {
    static const Engine::CancellationTokenSource source;
    return source.Token();
}

} // namespace Quorvanel::Common
