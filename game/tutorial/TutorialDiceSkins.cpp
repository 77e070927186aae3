/*
 * Accepts a dice skin id only if it passes the safe id check and the users loader knows the skin.
 */
#include "game/tutorial/TutorialDiceSkins.h"

#include "game/collection/UsersLoader.h"

namespace Quorvanel::Zolto {

bool TutorialDiceSkins::Exists(const std::string& diceSkinId) {
    return UsersLoader::IsSafeResourceId(diceSkinId) && UsersLoader::Instance().DiceSkinExists(diceSkinId);
}

} // namespace Quorvanel::Zolto
