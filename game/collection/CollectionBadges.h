#pragma once

#include <memory>

namespace Quorvanel::Zolto {

// The collection's red-dot count as screens outside the collection ask for it (the home button's badge).
// The collection views install the real rule; until then the default has nothing to show.
class CollectionBadges {
public:
    virtual ~CollectionBadges() = default;

    // True when at least one collection item carries a red dot; `elementWithRedDotAmount` is their count.
    virtual bool MustBeDisplayed(int& elementWithRedDotAmount);

    static CollectionBadges& Current();
    // Null restores the default.
    static void Set(std::shared_ptr<CollectionBadges> badges);
    static void ResetForTests() { Set(nullptr); }

private:
    static inline std::shared_ptr<CollectionBadges> current_;
};

} // namespace Quorvanel::Zolto
