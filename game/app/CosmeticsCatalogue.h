#pragma once

#include <string>

namespace Quorvanel::Zolto {

// What the server client asks of the users' catalogue to dress the local player: the default avatar and
// dice skin, and whether an equipped id still names one. The collection installs the catalogue's answers;
// until then the default knows no cosmetic, so the client keeps the saved and the server's choices as they
// are (nothing is replaced, nothing saved).
class CosmeticsCatalogue {
public:
    virtual ~CosmeticsCatalogue() = default;

    // Empty when there is no catalogue.
    virtual std::string DefaultAvatarID() { return {}; }
    virtual std::string DefaultDiceSkinID() { return {}; }
    // True for every id when there is no catalogue, so no choice is dropped.
    virtual bool AvatarExists(const std::string& /*avatarID*/) { return true; }
    virtual bool DiceSkinExists(const std::string& /*diceSkinID*/) { return true; }

    static constexpr const char* SLOT_NAME = "CosmeticsCatalogue";
    static constexpr const char* INSTALLED_BY = "CollectionManifest";
};

} // namespace Quorvanel::Zolto
