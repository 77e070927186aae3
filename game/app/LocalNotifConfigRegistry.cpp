/*
 * Keeps the rows in a function-local static, built on first use together with the registration of
 * its reset. SetRows replaces the whole table, so a reference obtained from Rows then shows the
 * new content.
 */
#include "game/app/LocalNotifConfigRegistry.h"

#include "engine/core/ServiceResets.h"

namespace Quorvanel::Zolto {

namespace {

std::vector<LocalNotifConfigRegistry::Row>& Table() {
    static std::vector<LocalNotifConfigRegistry::Row> rows;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&LocalNotifConfigRegistry::ResetForTests);
    return rows;
}

} // namespace

const std::vector<LocalNotifConfigRegistry::Row>& LocalNotifConfigRegistry::Rows() { return Table(); }

void LocalNotifConfigRegistry::SetRows(std::vector<Row> rows) { Table() = std::move(rows); }

void LocalNotifConfigRegistry::ResetForTests() { Table().clear(); }

} // namespace Quorvanel::Zolto
