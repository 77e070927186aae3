/*
 * Shows one reward as a picture with a caption under it. UpdateView picks one of three drawings by
 * the reward's type; each first makes its own picture the visible one through ShowOnly, then fills
 * it and sets the caption. The two pack icons are painted pixel by pixel into an atlas that is
 * built once and shared, and the template builder at the end creates the objects and fills the
 * references the drawings work on. An empty reference is skipped.
 */
#include "game/tournament/ZoltoRewardView.h"

#include "engine/mesh/MeshFilter.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Log.h"
#include "framework/ui/MeshRendererToCanvasRenderer.h"
#include "game/collection/UsersLoader.h"
#include "game/presentation/UiTheme.h"

#include <cmath>

namespace Quorvanel::Zolto {

namespace {

// The types are compared as exact strings. A skin or avatar whose type differs from these would be
// drawn as a counted reward.
constexpr const char* DICE_SKIN_TYPE = "DICE_SKIN";
constexpr const char* AVATAR_TYPE = "AVATAR";
constexpr const char* COIN_TYPE = "COIN";
constexpr const char* EXTRA_ROLL_TYPE = "EXTRA_ROLL";
constexpr int ICON_SIZE = 96;

void SetShown(Engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

// A gold coin with a rim and a darker centre mark.
Engine::SpritePtr MakeCoinIcon() {
    auto texture = std::make_shared<Engine::Texture2D>(ICON_SIZE, ICON_SIZE, ZoltoRewardView::COIN_ICON);
    // The middle lies between pixels 47 and 48, at 47.5, which keeps the coin symmetric.
    const float centre = (ICON_SIZE - 1) / 2.0f;
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            // Distance as a share of the radius: 1 is 48 pixels from the centre. The tests below
            // go from the outside in and later ones paint over earlier ones, so 0.9 stays rim, 0.5
            // becomes gold and 0.3 falls in the ring of the centre mark.
            const float distance = std::hypot(x - centre, y - centre) / (ICON_SIZE / 2.0f);
            Engine::Color color(0, 0, 0, 0);
            if (distance <= 1.0f)
                color = Engine::Color(0.85f, 0.55f, 0.08f, 1.0f);
            if (distance <= 0.84f)
                color = UiTheme::Gold();
            if (distance <= 0.40f && distance >= 0.28f)
                color = Engine::Color(0.90f, 0.62f, 0.10f, 1.0f);
            texture->SetPixel(x, y, color);
        }
    }
    // The pixels are set first and applied once, after the loops.
    texture->Apply();
    auto sprite = Engine::Sprite::Create(texture, {0, 0, ICON_SIZE, ICON_SIZE});
    // DrawCounted asks the atlas for the icon by this name.
    sprite->SetName(ZoltoRewardView::COIN_ICON);
    return sprite;
}

// A white die with rounded corners showing five pips.
Engine::SpritePtr MakeDicePackIcon() {
    auto texture =
        std::make_shared<Engine::Texture2D>(ICON_SIZE, ICON_SIZE, ZoltoRewardView::EXTRA_ROLL_ICON);
    const float half = ICON_SIZE / 2.0f, corner = 18.0f, pip = 8.0f;
    const float spots[5][2] = {{0.5f, 0.5f}, {0.27f, 0.27f}, {0.73f, 0.73f}, {0.27f, 0.73f}, {0.73f, 0.27f}};
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            // How far the pixel lies beyond the inner square of half side 48 - 18 = 30, or 0
            // inside it. Testing the length of (dx, dy) against the corner radius rounds only the
            // corners: pixel (0, 48) gives (17.5, 0) and is white, while pixel (0, 0) gives (17.5,
            // 17.5), about 24.7, and stays transparent.
            const float dx = std::max(std::abs(x + 0.5f - half) - (half - corner), 0.0f);
            const float dy = std::max(std::abs(y + 0.5f - half) - (half - corner), 0.0f);
            Engine::Color color(0, 0, 0, 0);
            if (std::hypot(dx, dy) <= corner)
                color = UiTheme::Snow();
            // The pips come after the body so that they paint over it. A spot is a share of the
            // icon's side: 0.27 puts a pip's centre at about pixel 26.
            for (const auto& spot : spots) {
                if (std::hypot(x - spot[0] * ICON_SIZE, y - spot[1] * ICON_SIZE) <= pip)
                    color = UiTheme::Indigo();
            }
            texture->SetPixel(x, y, color);
        }
    }
    texture->Apply();
    auto sprite = Engine::Sprite::Create(texture, {0, 0, ICON_SIZE, ICON_SIZE});
    sprite->SetName(ZoltoRewardView::EXTRA_ROLL_ICON);
    return sprite;
}

// A flat square face for the dice-skin die, centred on the object.
std::shared_ptr<const Engine::Mesh> DieFaceMesh() {
    // Built at the first call; later calls share the same mesh, which is const so that no view can
    // alter it for the others.
    static const auto mesh = [] {
        auto built = std::make_shared<Engine::Mesh>("RewardDieFace");
        // Corners and texture coordinates run in the same order, and the two triangles share the
        // diagonal from corner 0 to corner 2. The 80 units of width match the size given to the
        // die object in BuildRewardView.
        built->SetVertices({{-40, -40, 0}, {-40, 40, 0}, {40, 40, 0}, {40, -40, 0}});
        built->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        built->SetTriangles({0, 1, 2, 0, 2, 3});
        return std::shared_ptr<const Engine::Mesh>(built);
    }();
    return mesh;
}

} // namespace

std::shared_ptr<const Engine::SpriteAtlas> ZoltoRewardView::BuiltInAtlas() {
    // The icons are painted at the first call only; views built from the template hold this same
    // atlas.
    static const auto atlas = [] {
        auto built = std::make_shared<Engine::SpriteAtlas>("RewardIcons");
        built->Add(MakeCoinIcon());
        built->Add(MakeDicePackIcon());
        return std::shared_ptr<const Engine::SpriteAtlas>(built);
    }();
    return atlas;
}

void ZoltoRewardView::ShowOnly(bool avatar, bool diceSkin, bool other) {
    SetShown(avatarContainer.Get(), avatar);
    if (auto* renderer = diceSkinRenderer.Get()) {
        SetShown(&renderer->Owner(), diceSkin);
        // The die's holder is switched along with it, so the renderer's parent must be an object
        // that serves the die alone.
        SetShown(renderer->Owner().Parent(), diceSkin);
    }
    if (auto* image = otherRewardImage.Get())
        SetShown(&image->Owner(), other);
}

void ZoltoRewardView::SetCaption(const std::string& caption) {
    if (auto* label = text.Get())
        label->SetText(caption);
}

void ZoltoRewardView::UpdateView() {
    const auto& reward = GetReward();
    if (!reward) {
        // Hides all three pictures, so the icon of an earlier reward does not stay on screen.
        ShowOnly(false, false, false);
        Common::Log::Error("No reward to display. Is it intentionnal?", &Owner());
        return;
    }
    // Any type other than these two, coins and extra rolls included, is drawn as an amount, so a
    // new counted type needs no branch here.
    if (reward->type == DICE_SKIN_TYPE)
        DrawDiceSkin(reward->name);
    else if (reward->type == AVATAR_TYPE)
        DrawAvatar(reward->name);
    else
        DrawCounted(*reward);
}

void ZoltoRewardView::DrawDiceSkin(const std::string& id) {
    ShowOnly(false, true, false);
    if (auto* renderer = diceSkinRenderer.Get()) {
        auto* graphic = Common::MeshRendererToCanvasRenderer::GetOrAddComponent(*renderer);
        // An unknown id leaves the material and the colour as they were; the graphic is updated
        // either way.
        if (const auto skin = UsersLoader::Instance().GetDiceSkin(id)) {
            renderer->SetSharedMaterial(std::make_shared<Engine::Material>(skin->name));
            graphic->color = skin->faceColor;
        }
        graphic->Update();
    }
    SetCaption(doNotSpecifyRewardTypeOnUnlockable ? "NEW!" : "NEW SKIN!");
}

void ZoltoRewardView::DrawAvatar(const std::string& id) {
    ShowOnly(true, false, false);
    if (auto* image = avatarImage.Get())
        image->sprite = UsersLoader::Instance().GetAvatar(id);
    SetCaption(doNotSpecifyRewardTypeOnUnlockable ? "NEW!" : "NEW AVATAR!");
}

void ZoltoRewardView::DrawCounted(const Common::Reward& reward) {
    ShowOnly(false, false, true);
    // Coins and extra rolls use the names of the built-in icons; other types bring their own icon
    // name, which the atlas has to contain.
    const std::string icon = reward.type == COIN_TYPE         ? COIN_ICON
                             : reward.type == EXTRA_ROLL_TYPE ? EXTRA_ROLL_ICON
                                                              : reward.RewardIcon();
    // Without an atlas the sprite is cleared, so the icon of an earlier reward is not shown beside
    // the new amount.
    if (auto* image = otherRewardImage.Get())
        image->sprite = atlas ? atlas->GetSprite(icon) : nullptr;
    SetCaption("+" + std::to_string(reward.amount));
}

namespace {

Engine::SceneObject* BuildRewardView(Engine::SceneObject* parent) {
    using Engine::Color;
    using Engine::UIFactory;
    auto* root = UIFactory::CreateObject(ZoltoRewardView::TEMPLATE_PATH, parent);
    // Inactive until the children exist and the view's references are set, so that the view is not
    // activated half built.
    root->SetActive(false);
    UIFactory::PlaceCentered(root, {0, 0}, {120, 150});
    auto* view = root->AddComponent<ZoltoRewardView>();
    view->atlas = ZoltoRewardView::BuiltInAtlas();

    auto* avatar = UIFactory::CreateObject("Avatar", root);
    UIFactory::PlaceCentered(avatar, {0, 18}, {96, 96});
    // The picture is 10 units smaller than this white image and centred on it, which leaves a
    // frame 5 units wide. The last argument is half the side in both cases, 48 of 96 and 43 of 86.
    UIFactory::AddImage(avatar, Engine::Color::White(), 48.0f);
    auto* avatarPicture = UIFactory::CreateObject("Picture", avatar);
    UIFactory::PlaceCentered(avatarPicture, {0, 0}, {86, 86});
    view->avatarContainer = Engine::WeakRef<Engine::SceneObject>(avatar);
    view->avatarImage =
        Engine::WeakRef<Engine::Image>(UIFactory::AddImage(avatarPicture, Color::White(), 43.0f));

    // The die needs this holder because ShowOnly also switches the renderer's parent. Directly
    // under the root, hiding the die would hide the whole view.
    auto* dieHolder = UIFactory::CreateObject("DiceSkin", root);
    UIFactory::PlaceCentered(dieHolder, {0, 18}, {96, 96});
    auto* die = UIFactory::CreateObject("Die", dieHolder);
    UIFactory::PlaceCentered(die, {0, 0}, {80, 80});
    die->AddComponent<Engine::MeshFilter>()->SetSharedMesh(DieFaceMesh());
    view->diceSkinRenderer = Engine::WeakRef<Engine::MeshRenderer>(die->AddComponent<Engine::MeshRenderer>());

    auto* icon = UIFactory::CreateObject("Icon", root);
    UIFactory::PlaceCentered(icon, {0, 18}, {96, 96});
    auto* iconImage = UIFactory::AddImage(icon, Color::White());
    iconImage->preserveAspect = true;
    view->otherRewardImage = Engine::WeakRef<Engine::Image>(iconImage);

    auto* caption = UIFactory::CreateObject("Caption", root);
    // The picture covers heights -30 to 66 and the caption -72 to -32, so the two do not overlap
    // and both fit the root's -75 to 75.
    UIFactory::PlaceCentered(caption, {0, -52}, {140, 40});
    view->text = Engine::WeakRef<Engine::Text>(UIFactory::AddText(caption, "Text", "", 30, Color::White()));
    view->text.Get()->fontStyle = Engine::FontStyle::Bold;
    root->SetActive(true);
    return root;
}

} // namespace

void ZoltoRewardView::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, BuildRewardView);
}

} // namespace Quorvanel::Zolto
