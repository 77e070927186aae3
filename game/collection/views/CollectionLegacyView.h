#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "game/collection/model/CollectionModels.h"
#include "game/collection/views/CollectionThemeView_DesignUpdate.h"

#include <memory>
#include <vector>

namespace Quorvanel::Zolto {

// The card of one group of legacy items: "Legacy", "Legacy #2"... and the group's items in slots.
class CollectionLegacyView : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> legacyThemeName;
    std::vector<CollectionItemSlot> legacyCollectionElements;

    void SetConfig(const std::shared_ptr<CollectionLegacyModel>& legacyConfig);
};

} // namespace Quorvanel::Zolto
