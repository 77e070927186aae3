#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <string>

namespace Quorvanel::Zolto {

// The image of one XP bonus: its badge with the bonus text over it.
class XpBonusDisplay : public Engine::Component {
public:
    Engine::WeakRef<Engine::Image> spriteRenderer;
    Engine::WeakRef<Engine::Text> label;

    // A badge of the given size centred in its parent, showing nothing until UpdateSprite.
    static XpBonusDisplay* Create(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                  float size);

    void UpdateSprite(const std::string& bonusName);
    // Moves the display under another parent where it stays on screen as it was.
    void MoveUnderKeepingPlace(Engine::SceneObject& parent);
    const std::string& BonusName() const { return bonusName_; }

private:
    std::string bonusName_;
};

} // namespace Quorvanel::Zolto
