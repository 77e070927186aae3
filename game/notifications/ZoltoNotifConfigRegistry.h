#pragma once

namespace Quorvanel::Zolto {

// The game's table of notification classes, in registration order (the tie-break of equal selection
// keys). The collection and tournament rows join with those features.
class ZoltoNotifConfigRegistry {
public:
    // Installs the table into LocalNotifConfigRegistry; called again it installs the same table.
    static void Install();
};

} // namespace Quorvanel::Zolto
