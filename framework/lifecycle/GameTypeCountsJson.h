#pragma once

#include "engine/core/OrderedMapIndex.h"
#include "framework/lifecycle/UserLifeCycle.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Quorvanel::Common::GameTypeCountsJson {

// An absent table is JSON null; entries keep their order (in ordered_json). The table's keys are unique, so
// the object is built from them at once, not looked up key by key.
template <class BasicJson>
BasicJson Write(const std::optional<GameTypeCounts>& table) {
    if (!table)
        return nullptr;
    return BasicJson(typename BasicJson::object_t(table->begin(), table->end()));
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
    Engine::OrderedMapIndex byType(counts); // a saved table of many types reads in linear time
    for (const auto& [type, count] : it->items())
        byType[type] = count.template get<int>();
    table = std::move(counts);
}

template <class BasicJson, class T>
void ReadValue(const BasicJson& json, const char* name, T& field) {
    if (const auto it = json.find(name); it != json.end() && !it->is_null())
        it->get_to(field);
}

} // namespace Quorvanel::Common::GameTypeCountsJson
