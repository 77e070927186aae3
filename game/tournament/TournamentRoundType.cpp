/*
 * Converts between round types and text, in both directions. Reading first compares the text with
 * the names the writer produces, then tries it as a decimal number, so "Quarter" and "4" both give
 * the same member.
 */
#include "game/tournament/TournamentRoundType.h"

#include <charconv>

namespace Quorvanel::Zolto {

std::string ToString(TournamentRoundType type) {
    switch (type) {
        case TournamentRoundType::None:
            return "None";
        case TournamentRoundType::Final:
            return "Final";
        case TournamentRoundType::Semi:
            return "Semi";
        case TournamentRoundType::Quarter:
            return "Quarter";
        case TournamentRoundType::Qualification:
            return "Qualification";
    }
    // A value such as 16 comes out as "16", which the parser below refuses because it matches no
    // member.
    return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<TournamentRoundType> TryParseTournamentRoundType(std::string_view text) {
    for (const auto type : {TournamentRoundType::None, TournamentRoundType::Final, TournamentRoundType::Semi,
                            TournamentRoundType::Quarter, TournamentRoundType::Qualification}) {
        if (text == ToString(type))
            return type;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "4x" stops early and is refused, and so is an empty
    // text.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // A readable number is not enough, since 3 lies between two members and must not be cast into
    // the enumeration.
    for (const auto type : {TournamentRoundType::None, TournamentRoundType::Final, TournamentRoundType::Semi,
                            TournamentRoundType::Quarter, TournamentRoundType::Qualification}) {
        if (value == static_cast<std::int32_t>(type))
            return type;
    }
    return std::nullopt;
}

} // namespace Quorvanel::Zolto
