#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace Engine {
class AnimatorController;
class Button;
class SceneObject;
} // namespace Engine

namespace Quorvanel::Zolto {

class EventCollectiveProgressView;
class EventLastNewsView;
class EventPageSnapper;
class EventProgressView;
class EventShopView;
class LoadingStateDisplay;

// The built-in looks of the event screens' parts, shared by the event popups.
struct EventViewTemplates {
    static constexpr const char* WIGGLE_TRIGGER = "Wiggle";
    static constexpr const char* DISABLED_BOOL = "Disabled";
    static constexpr const char* WIGGLE_LOOP_BOOL = "WiggleLoop";

    // The tabs' controller: the bools "Disabled" and "WiggleLoop" and the trigger "Wiggle".
    static std::shared_ptr<const Engine::AnimatorController> TabController();
    // Sets "Wiggle" on the object's animator and gives the object a visible shake.
    static void Wiggle(Engine::SceneObject& object);

    static EventProgressView* ProgressView(Engine::SceneObject* parent, glm::vec2 centre);
    static EventLastNewsView* LastNews(Engine::SceneObject* parent, glm::vec2 centre);
    // Two pages in a snapper stretched over `area`: "EventPage" then "ShopPage".
    static EventPageSnapper* Pages(Engine::SceneObject* area);
    static EventCollectiveProgressView* CollectivePage(Engine::SceneObject* page);
    static EventShopView* ShopPage(Engine::SceneObject* page);
    // A loading message over the page, shown while loading or failed; `content` is shown once loaded.
    static void WireLoading(LoadingStateDisplay& loading, Engine::SceneObject* page,
                            Engine::SceneObject* content);
    // A tab button carrying the tab controller.
    static Engine::Button* Tab(Engine::SceneObject* parent, const std::string& name, const std::string& label,
                               glm::vec2 centre);
    // Makes sure the progress checkboxes' template exists.
    static void RegisterParts();
};

} // namespace Quorvanel::Zolto
