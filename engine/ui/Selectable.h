/*
 * Declares the state shared by widgets that react to the pointer, and the colours that show it. A
 * derived widget that overrides a handler has to call the base version as well, as Slider does, or
 * the flag and the tint fall behind. The colour and transition fields are plain data, so a change
 * to them shows at the next ApplyTint.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

enum class SelectableTransition { None, ColorTint };

// Base of the interactive widgets: interactable flag (also off under a non-interactable canvas
// group), pressed and hovered state, and the colour tint of its target graphic.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;

    // The object's own flag alone; IsInteractable also asks the hierarchy and is the one to test
    // before acting on input.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    // The flag can stay set when the widget is switched off under a held pointer, so both are
    // tested.
    bool IsPressed() const { return pressed_ && IsInteractable(); }
    bool IsHighlighted() const { return hovered_; }

    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    // The previous graphic keeps the last tint it was given.
    void SetTargetGraphic(Graphic* graphic) {
        targetGraphic_ = graphic;
        ApplyTint();
    }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    void ApplyTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    bool lastInteractable_ = true;
    WeakRef<Graphic> targetGraphic_;
};

} // namespace Engine
