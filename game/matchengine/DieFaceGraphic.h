#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/CustomMeshGraphic.h"
#include "game/presentation/UiTheme.h"

#include <optional>

namespace Quorvanel::Zolto {

// Draws one die face: a rounded square in the skin's face colour with its pips in the pip colour,
// turned and scaled about the rectangle's centre, with a soft shadow, a ring when locked and a
// faint outline while waiting for the first roll.
class DieFaceGraphic : public Engine::CustomMeshGraphic {
public:
    struct Look {
        int face = 5;
        float scale = 1.0f;
        float degrees = 0.0f;
        bool locked = false;
        // 0..1: the waiting outline's pulse; below 0, no outline.
        float hover = -1.0f;
        Engine::Color faceColor = Engine::Color::White();
        Engine::Color pipColor = Engine::Color::Black();
        Engine::Color lockColor{UiTheme::Gold()};

        bool operator==(const Look&) const = default;
    };

    // The soft shadow under the face. A die drawn straight over the black clear colour leaves it off:
    // a black shadow there shows nothing and only costs a blended fill.
    bool shadow = true;

    // A dice skin put on the face by the widget that dresses it (the local player's skin); a die's view
    // draws the face in it rather than in its side's skin.
    struct Skin {
        Engine::Color faceColor;
        Engine::Color pipColor;
    };

    const Look& GetLook() const { return look_; }
    // Rebuilds the mesh only when the look changed.
    void SetLook(const Look& look);
    // Keeps the skin and shows it at once.
    void SetSkin(Skin skin);
    const std::optional<Skin>& GetSkin() const { return skin_; }

    // Pip centres of a face in units of the half side (-1..1), for the face values 1 to 6.
    static std::vector<glm::vec2> PipLayout(int face);

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) const override;

private:
    Look look_;
    std::optional<Skin> skin_;
};

} // namespace Quorvanel::Zolto
