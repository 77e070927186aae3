#pragma once

#include "engine/core/ExternalJson.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Quorvanel::Zolto {

// The event texts from outside (the remote configuration and the game server) name their members
// in any letter case: parsing depth-bounded, each member whose name matches a field of the event
// records but for case is renamed to that field's spelling before the records read it. Players
// and leaderboard rows inside keep the members they have.
class EventServerJson {
public:
    static nlohmann::json Parse(const std::string& text);

    template <class T>
    static T ParseAs(const std::string& text) {
        return Parse(text).get<T>();
    }

private:
    static void Normalize(nlohmann::json& json);
};

} // namespace Quorvanel::Zolto
