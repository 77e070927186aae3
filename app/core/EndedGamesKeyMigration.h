#pragma once

namespace Quorvanel::Zolto {

// Older builds counted ended games under the game mode's name in lower case ("normal"); the
// counters now use the mode's exact name ("Normal"). Moves the old counts over once.
class EndedGamesKeyMigration {
public:
    // Needs the user life cycle initialized. True when a count moved.
    static bool Run();
};

} // namespace Quorvanel::Zolto
