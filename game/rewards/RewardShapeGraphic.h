#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/CustomMeshGraphic.h"

#include <string_view>

namespace Quorvanel::Zolto {

// The drawn pictures of the reward presentation: a coin, a die, a star, a gem, a light burst, a
// confetti piece and a sparkle, filling the largest square of the rectangle. The icon names of the
// reward types map to the first four.
class RewardShapeGraphic : public Engine::CustomMeshGraphic {
public:
    enum class Shape { Coin, Die, Star, Gem, Rays, Confetti, Sparkle };

    struct Look {
        Shape shape = Shape::Coin;
        Engine::Color primary = Engine::Color::White();
        Engine::Color secondary = Engine::Color::Black();
        // The die's face value; the number of beams of a light burst.
        int count = 5;

        bool operator==(const Look&) const = default;
    };

    const Look& GetLook() const { return look_; }
    // Rebuilds the mesh only when the look changed.
    void SetLook(const Look& look);

    // The look of a reward icon name ("Icon_Coin", "Icon_DiceBooster", "Icon_Experience",
    // "Icon_EventPoint", "Icon_SkinDice"); any other name draws a star.
    static Look LookForIcon(std::string_view icon);

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) const override;

private:
    Look look_;
};

} // namespace Quorvanel::Zolto
