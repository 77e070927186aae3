#pragma once

#include <memory>
#include <string>

namespace Engine {
class RecyclingList;
class SceneObject;
class ToggleGroup;
} // namespace Engine

namespace Quorvanel::Zolto {

class CollectionThemeModel;

// What the collection's two recycling lists share: the scroll area they are built in, and the toggle
// groups every avatar and dice-skin cell under a list joins, and the theme a focus request scrolls to.
class CollectionScrollTools {
public:
    // A clipped vertical scroll area stretched over `parent`, with its recycling list.
    static Engine::RecyclingList* AddList(Engine::SceneObject* parent, const std::string& name);
    // Puts every avatar cell under `root` in `avatars` and every dice-skin cell in `diceSkins`.
    static void JoinGroups(Engine::SceneObject& root, Engine::ToggleGroup* avatars,
                           Engine::ToggleGroup* diceSkins);
    // The theme holding the item named `itemName` (the most recently unlocked item when empty); none when the
    // item is in no theme or nothing is unlocked.
    static std::shared_ptr<CollectionThemeModel> ThemeToFocus(const std::string& itemName);
};

} // namespace Quorvanel::Zolto
