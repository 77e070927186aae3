#pragma once

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "framework/tools/Log.h"

#include <optional>
#include <string>
#include <string_view>

namespace Quorvanel::Zolto {

// The handling of game-server texts shared by the league and leaderboard fetches.
class LeagueServerText {
public:
    static constexpr std::size_t MAX_LOGGED_BODY_CHARACTERS = 512;

    // The body as it may be logged: at most 512 characters, then an ellipsis.
    static std::string Excerpt(std::string_view body);
    // The text as one path segment: every byte but letters, digits, '-', '_' and '~' as %XX, so
    // that no id can add a segment, a query or a fragment.
    static std::string PercentEncodeSegment(std::string_view text);

    // The parsed body, or absent with the failure logged (never raised).
    template <class T>
    static std::optional<T> TryParse(const std::string& body, const char* what) {
        try {
            return Engine::ParseExternalJson(body).get<T>();
        } catch (...) {
            Common::Log::Exception(Engine::Exception(
                std::string("Fail to parse the ") + what + " of the game server: " + Excerpt(body),
                std::current_exception()));
            return std::nullopt;
        }
    }
};

} // namespace Quorvanel::Zolto
