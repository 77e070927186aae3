/*
 * Fills one card with a group's title and items. SetConfig ignores a null group, leaving the card
 * as it was, and otherwise sets each slot again.
 */
#include "game/collection/views/CollectionLegacyView.h"

#include "engine/scene/SceneObject.h"
#include "framework/localization/LocalizedText.h"

namespace Quorvanel::Zolto {

void CollectionLegacyView::SetConfig(const std::shared_ptr<CollectionLegacyModel>& legacyConfig) {
    if (!legacyConfig)
        return;
    if (auto* text = legacyThemeName.Get())
        Common::LocalizedText::Bind(text, [legacyConfig] {
            return CollectionThemeView_DesignUpdate::DisplayName(*legacyConfig, true);
        });
    const auto& items = legacyConfig->collectionItemModels;
    // Slots are matched to items by position: with 4 slots and 3 items, index 3 is not below 3, so
    // the last slot is hidden.
    for (std::size_t i = 0; i < legacyCollectionElements.size(); ++i) {
        const CollectionItemSlot& slot = legacyCollectionElements[i];
        if (auto* root = slot.root.Get())
            root->SetActive(i < items.size());
        if (i < items.size())
            slot.Show(items[i]);
    }
}

} // namespace Quorvanel::Zolto
