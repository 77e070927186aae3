/*
 * Helpers shared by the league views: playing and stopping sounds, finding the local player's row,
 * and creating and placing widgets. None of these functions keeps state between calls. The sound
 * helpers log exceptions instead of passing them on, so a sound that fails does not interrupt a
 * view, while the widget helpers return what they made for the caller to set up further.
 */
#include "game/leagues/views/LeagueViewKit.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "framework/sounds/Sound.h"
#include "framework/tools/Log.h"
#include "framework/ui/VerticalScrollView.h"
#include "game/app/SoundsList.h"

namespace Quorvanel::Zolto {

// The slot is a pointer to a member function, called on the shared SoundsList. The result is the
// ID that StopSound takes; it is empty when the slot yields no sound or anything throws.
std::string LeagueViewKit::PlaySound(SoundSlot slot) {
    try {
        if (const Common::Sound* sound = (SoundsList::Instance().*slot)())
            return sound->Play();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    return {};
}

// An empty ID does nothing, so the result of PlaySound can be passed on unchecked.
void LeagueViewKit::StopSound(SoundSlot slot, const std::string& playID, float fadeOut) {
    if (playID.empty())
        return;
    try {
        if (const Common::Sound* sound = (SoundsList::Instance().*slot)())
            sound->Stop(playID, fadeOut);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

UserRankPtr LeagueViewKit::LocalRow(const std::vector<UserRankPtr>& rows) {
    const int index = LocalIndex(rows);
    return index >= 0 ? rows[static_cast<size_t>(index)] : nullptr;
}

// Null entries are skipped and the first match wins: rows of null, another player and the local
// one give 2. No match or an empty list gives -1, which LocalRow turns into a null pointer.
int LeagueViewKit::LocalIndex(const std::vector<UserRankPtr>& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i]->IsLocalUser())
            return static_cast<int>(i);
    return -1;
}

// Both anchors are one point, so the size delta is the real size and the offset is measured from
// that point: anchor {1, 0.5} with offset {-48, 0} lies 48 inside the parent's right edge. The
// object must already have a RectTransform.
Engine::SceneObject* LeagueViewKit::Place(Engine::SceneObject* object, glm::vec2 anchor, glm::vec2 offset,
                                          glm::vec2 size) {
    auto* rect = object->GetComponent<Engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return object;
}

Engine::Text* LeagueViewKit::AddLabel(Engine::SceneObject* parent, const std::string& name,
                                      const std::string& text, float fontSize, Engine::Color color,
                                      glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, bool bold,
                                      Engine::TextAnchor alignment) {
    auto* label = Engine::UIFactory::AddText(parent, name, text, fontSize, color, alignment);
    if (bold)
        label->fontStyle = Engine::FontStyle::Bold;
    Place(&label->Owner(), anchor, offset, size);
    return label;
}

Engine::SceneObject* LeagueViewKit::Inset(Engine::SceneObject* parent, const std::string& name, float inset) {
    auto* object = Engine::UIFactory::CreateStretched(name, parent);
    // The minimum corner moves in by a positive offset and the maximum by a negative one: an inset
    // of 5 in a 570 by 56 parent leaves 560 by 46.
    object->GetComponent<Engine::RectTransform>()->SetOffsetMin({inset, inset});
    object->GetComponent<Engine::RectTransform>()->SetOffsetMax({-inset, -inset});
    return object;
}

Engine::ScrollRect* LeagueViewKit::AddScrollView(Engine::SceneObject* parent, const std::string& name) {
    return Common::VerticalScrollView::MakeScrollable(Engine::UIFactory::CreateStretched(name, parent));
}

Engine::Button* LeagueViewKit::AddButton(Engine::SceneObject* parent, const std::string& name,
                                         const std::string& label, glm::vec2 centre, glm::vec2 size,
                                         Engine::Color background, Engine::Color textColor, float fontSize) {
    auto* button = Engine::UIFactory::CreateButton(parent, name, label, background, textColor, fontSize);
    // Takes a centre and a size but no anchor, unlike labels, which go through Place.
    Engine::UIFactory::PlaceCentered(button, centre, size);
    return button;
}

} // namespace Quorvanel::Zolto
