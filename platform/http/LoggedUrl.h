#pragma once

#include <string>
#include <string_view>

namespace Platform {

// An address as a log line may carry it: without credentials ("user:password@"), query or fragment,
// with control characters escaped ("\x0d"), so an address from outside can neither leak a secret nor
// forge a line, and at most Engine::kMaxQuotedCharacters long.
std::string UrlForLog(std::string_view url);

} // namespace Platform
