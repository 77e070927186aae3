#include "game/app/ApiResponse.h"

namespace Quorvanel::Zolto {

std::optional<std::string> ApiResponse::GetHeader(const std::string& key) const {
    if (!headers)
        return std::nullopt;
    // The header map compares names without regard to case.
    const auto found = headers->find(key);
    if (found == headers->end())
        return std::nullopt;
    return found->second;
}

} // namespace Quorvanel::Zolto
