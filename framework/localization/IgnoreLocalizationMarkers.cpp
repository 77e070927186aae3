/*
 * Builds the slash-separated path of a marked object by climbing its parents, for comparison with
 * the path remembered when it was marked.
 */
#include "framework/localization/IgnoreLocalizationMarkers.h"

#include "engine/scene/SceneObject.h"

namespace Quorvanel::Common {

std::string IgnoreLocalizationUnitTestIntentionally::GetPath() const {
    std::string path = Owner().Name();
    // Part of a name is enough to stop at; without such a parent the path runs to the topmost
    // object.
    for (auto* parent = Owner().Parent();
         parent != nullptr && parent->Name().find("UIManager") == std::string::npos;
         parent = parent->Parent()) {
        path = parent->Name() + "/" + path;
    }
    return path;
}

} // namespace Quorvanel::Common
