#pragma once

#include <functional>
#include <string>

namespace Quorvanel::Zolto {

// The collection's dice skins as the tutorial's gift sees them: until the collection answers, the
// built-in skins the users loader knows.
class TutorialDiceSkins {
public:
    using Lookup = std::function<bool(const std::string& diceSkinId)>;

    static bool Exists(const std::string& diceSkinId);
    // Null restores the built-in skins.
    static void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }

private:
    static inline Lookup lookup_;
};

} // namespace Quorvanel::Zolto
