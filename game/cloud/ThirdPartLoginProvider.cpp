/*
 * Maps a login provider to the name used in texts; None and values outside the enum both reach the
 * default branch.
 */
#include "game/cloud/ThirdPartLoginProvider.h"

namespace Quorvanel::Zolto {

std::string ProviderName(ThirdPartLoginProvider provider) {
    switch (provider) {
        case ThirdPartLoginProvider::Facebook:
            return "Facebook";
        case ThirdPartLoginProvider::Google:
            return "Google";
        case ThirdPartLoginProvider::Apple:
            return "Apple";
        default:
            return "None";
    }
}

} // namespace Quorvanel::Zolto
