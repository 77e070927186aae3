#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Engine::Testing {

// Drives the headless UI tree as a finger would: objects are found by path, taps and drags go
// through the input dispatcher and the hit test (so a covered, locked or disabled element does
// not react), and what the UI shows is read back. Header-only: the test target links engine_ui.
class UITestDriver {
public:
    // "/Root/Panel/Button" or "Root/Panel/Button" (from a root object), or any object whose
    // hierarchy path ends with the given path ("Panel/Button").
    static SceneObject* Find(std::string_view path) {
        while (!path.empty() && path.front() == '/')
            path.remove_prefix(1);
        if (path.empty())
            return nullptr;
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (SceneObject* root : Scene::Instance().RootObjects()) {
            if (root->IsDestroying() || root->Name() != first)
                continue;
            if (slash == std::string_view::npos)
                return root;
            if (SceneObject* found = root->FindChild(path.substr(slash + 1)))
                return found;
        }
        const std::string suffix = "/" + std::string(path);
        for (SceneObject* root : Scene::Instance().RootObjects()) {
            if (SceneObject* found = FindBySuffix(*root, suffix))
                return found;
        }
        return nullptr;
    }

    static SceneObject& Get(std::string_view path) {
        SceneObject* object = Find(path);
        if (!object) {
            ADD_FAILURE() << "no UI object at " << path;
            throw std::runtime_error("no UI object at " + std::string(path));
        }
        return *object;
    }

    static bool Exists(std::string_view path) { return Find(path) != nullptr; }
    static bool IsActive(std::string_view path) {
        SceneObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }

    static glm::vec2 CenterOf(SceneObject& object) {
        UISystem::Refresh();
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect)
            return {0, 0};
        return rect->TransformPoint(rect->Rect().center());
    }

    // Whether a tap at the element's centre would reach it now: it is shown, the UI is not locked, the
    // hit test at its centre lands on it, on one of its children, or (for an element that takes no rays
    // itself, as the area of a slider's side) on the element it lies on: nothing covers it. And a control
    // there takes input. A test taps through a sequence after waiting for this, so a tap never lands
    // while an opening or closing popup still covers the element.
    static bool CanTap(std::string_view path) {
        SceneObject* object = Find(path);
        EventSystem* events = EventSystem::Current();
        if (!object || !object->ActiveInHierarchy() || !events || !events->IsActiveAndEnabled())
            return false;
        Graphic* hit = UISystem::Raycast(CenterOf(*object));
        if (!hit || !(IsSelfOrBelow(hit->Owner(), *object) || IsSelfOrBelow(*object, hit->Owner())))
            return false;
        auto* selectable = hit->Owner().GetComponentInParent<Selectable>();
        return !selectable || selectable->IsInteractable();
    }

    // A tap at the element's centre: down then up through the dispatcher. False when there is no
    // dispatcher or it is disabled (the UI is locked).
    static bool Click(std::string_view path) { return ClickAt(CenterOf(Get(path))); }
    static bool Click(SceneObject& object) { return ClickAt(CenterOf(object)); }

    static bool ClickAt(glm::vec2 screen) {
        EventSystem* events = EventSystem::Current();
        if (!events)
            return false;
        const bool down = events->PointerDown(screen);
        const bool up = events->PointerUp(screen);
        return down && up;
    }

    static bool IsSelfOrBelow(const SceneObject& object, const SceneObject& ancestor) {
        for (const SceneObject* at = &object; at; at = at->Parent())
            if (at == &ancestor)
                return true;
        return false;
    }

    // Presses at the element, moves by `delta` in `steps` frames, releases.
    static bool Drag(std::string_view path, glm::vec2 delta, int steps = 6) {
        EventSystem* events = EventSystem::Current();
        if (!events)
            return false;
        const glm::vec2 start = CenterOf(Get(path));
        if (!events->PointerDown(start))
            return false;
        for (int i = 1; i <= steps; ++i) {
            events->PointerMove(start + delta * (static_cast<float>(i) / static_cast<float>(steps)));
            Application::Instance().AdvanceFrames(1);
        }
        return events->PointerUp(start + delta);
    }

    static bool Type(std::string_view path, const std::string& text) {
        if (!Click(path))
            return false;
        EventSystem* events = EventSystem::Current();
        return events && events->TextInput(text);
    }

    // The text shown by the object's Text, or by the first Text below it.
    static std::string TextOf(std::string_view path) {
        SceneObject& object = Get(path);
        if (auto* input = object.GetComponent<InputField>())
            return input->GetText();
        auto* text = object.GetComponent<Text>();
        if (!text)
            text = object.GetComponentInChildren<Text>(true);
        return text ? text->VisibleText() : std::string();
    }

    static bool IsOn(std::string_view path) {
        auto* toggle = Get(path).GetComponent<Toggle>();
        return toggle && toggle->IsOn();
    }

    static Animator* AnimatorOf(std::string_view path) { return Get(path).GetComponent<Animator>(); }
    static int AnimatorInt(std::string_view path, std::string_view name) {
        auto* animator = AnimatorOf(path);
        return animator ? animator->GetInteger(name) : 0;
    }
    static bool AnimatorBool(std::string_view path, std::string_view name) {
        auto* animator = AnimatorOf(path);
        return animator && animator->GetBool(name);
    }
    static std::string AnimatorState(std::string_view path, int layer = 0) {
        auto* animator = AnimatorOf(path);
        return animator ? animator->CurrentStateName(layer) : std::string();
    }

    static void AdvanceSeconds(double seconds) { Application::Instance().AdvanceSeconds(seconds); }
    static void AdvanceFrames(int frames) { Application::Instance().AdvanceFrames(frames); }

private:
    static SceneObject* FindBySuffix(SceneObject& object, const std::string& suffix) {
        if (object.IsDestroying())
            return nullptr;
        const std::string path = object.HierarchyPath();
        if (path.size() >= suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &object;
        for (size_t i = 0; i < object.ChildCount(); ++i)
            if (SceneObject* found = FindBySuffix(*object.GetChild(i), suffix))
                return found;
        return nullptr;
    }
};

} // namespace Engine::Testing
