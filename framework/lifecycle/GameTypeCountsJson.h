#pragma once

#include "framework/lifecycle/UserLifeCycle.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Quorvanel::Common::GameTypeCountsJson {

// An absent table is JSON null; entries keep their order.
template <class BasicJson>
BasicJson Write(const std::optional<GameTypeCounts>& table) {
    if (!table)
        return nullptr;
    BasicJson json = BasicJson::object();
    for (const auto& [type, count] : *table)
        json[type] = count;
    return json;
}

// A missing member leaves the table as it was; null makes it absent.
template <class BasicJson>
void Read(const BasicJson& json, const char* name, std::optional<GameTypeCounts>& table) {
    const auto it = json.find(name);
    if (it == json.end())
        return;
    if (it->is_null()) {
        table.reset();
        return;
    }
    GameTypeCounts counts;
    for (const auto& [type, count] : it->items())
        counts[type] = count.template get<int>();
    table = std::move(counts);
}

template <class BasicJson, class T>
void ReadValue(const BasicJson& json, const char* name, T& field) {
    if (const auto it = json.find(name); it != json.end() && !it->is_null())
        it->get_to(field);
}

} // namespace Quorvanel::Common::GameTypeCountsJson
