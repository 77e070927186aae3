#pragma once

#include "game/app/LocalNotifConfigBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The notification classes the game has, in registration order: that order is the tie-break when two
// notifications have the same selection key. The features that own the classes sit above this library,
// so the app installs the table at start-up; until then it is empty and nothing is scheduled.
class LocalNotifConfigRegistry {
public:
    struct Row {
        std::string className;
        std::function<std::unique_ptr<LocalNotifConfigBase>()> create;
    };

    template <class Config>
    static Row RowOf(std::string className) {
        return Row{std::move(className), [] { return std::make_unique<Config>(); }};
    }

    static const std::vector<Row>& Rows();
    static void SetRows(std::vector<Row> rows);
    static void ResetForTests();
};

} // namespace Quorvanel::Zolto
