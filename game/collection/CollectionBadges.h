#pragma once

namespace Quorvanel::Zolto {

// The collection's red-dot count as screens outside the collection ask for it (the home button's badge).
// The collection views install the real rule; until then the default has nothing to show.
class CollectionBadges {
public:
    virtual ~CollectionBadges() = default;

    // True when at least one collection item carries a red dot; `elementWithRedDotAmount` is their count.
    virtual bool MustBeDisplayed(int& elementWithRedDotAmount);

    static constexpr const char* SLOT_NAME = "CollectionBadges";
    static constexpr const char* INSTALLED_BY = "CollectionManifest";
};

} // namespace Quorvanel::Zolto
