/*
 * Makes flat badges look like a tumbling die by rotating a pivot and, on each Update, drawing just
 * the badge whose cube side points most towards the viewer. Awake collects the faces; SetupDice or
 * SetupDiceWithASpecialFace then labels them and fills the name map that TargetFace and HideFace
 * search. One tween slot drives the pivot, so the idle spin and a targeted turn replace each
 * other. The face list and the hidden flags share one index, which also picks the side of the
 * cube.
 */
#include "game/home/XpBonusDice.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/tools/ArrayExtensions.h"
#include "framework/tools/Log.h"
#include "game/home/XpBonusManager.h"

#include <fmt/format.h>

#include <cmath>

namespace Quorvanel::Zolto {

namespace {

using Common::Log;

// Front, right, back, left, top, bottom.
const std::array<glm::vec3, XpBonusDice::FACE_COUNT> FACE_EULERS{glm::vec3{0, 0, 0},   glm::vec3{0, 90, 0},
                                                                 glm::vec3{0, 180, 0}, glm::vec3{0, 270, 0},
                                                                 glm::vec3{90, 0, 0},  glm::vec3{270, 0, 0}};
// The side of a face pointing at the viewer (the camera looks along +z).
constexpr glm::vec3 TOWARDS_VIEWER{0, 0, -1};
// The narrowest a face gets while the die turns, so it never vanishes to a line.
constexpr float MIN_SQUEEZE = 0.62f;

// The remainder keeps the sign of its input: -90 stays -90 and gains a full turn to become 270,
// while 450 becomes 90.
float PositiveDegrees(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

// Needs at least one item, and the reference returned is good only while the vector is left
// unchanged.
template <class T>
const T& RandomItem(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(items.size())))];
}

} // namespace

// Throws for an index outside 0 to 5, which is why callers looping over the faces found pass the
// index modulo FACE_COUNT.
glm::quat XpBonusDice::FaceRotation(int face) {
    return Engine::Transform::FromEulerDegrees(FACE_EULERS.at(static_cast<std::size_t>(face)));
}

void XpBonusDice::Awake() { FindFaces(); }

// Has to run before a setup call, since with no faces the name map stays empty and a turn has
// nowhere to land. A count other than six is logged and the die goes on with the faces it has.
void XpBonusDice::FindFaces() {
    facesRenderer.clear();
    for (auto* face : Owner().GetComponentsInChildren<XpBonusDisplay>(true))
        facesRenderer.emplace_back(face);
    hiddenFaces_.assign(facesRenderer.size(), false);
    if (facesRenderer.size() != FACE_COUNT)
        Log::Error(
            fmt::format("The XP bonus die has {0} face images; its template needs six. Action: fix the "
                        "die template",
                        facesRenderer.size()));
}

void XpBonusDice::OnDestroy() { KillTween(); }

void XpBonusDice::KillTween() {
    if (diceTween_) {
        // The member is emptied before the kill, so code that runs because of it sees no tween,
        // and one it starts is not wiped out here.
        auto tween = std::move(diceTween_);
        tween->Kill();
    }
}

Engine::Transform* XpBonusDice::Pivot() const {
    auto* pivot = diceRect.Get();
    return pivot == nullptr ? nullptr : &pivot->Transform();
}

glm::quat XpBonusDice::Orientation() const {
    const auto* pivot = Pivot();
    // Without a pivot the die counts as unturned, which makes face 0 the front one.
    return pivot == nullptr ? glm::quat(1, 0, 0, 0) : pivot->LocalRotation();
}

void XpBonusDice::SetupDice() {
    const auto configs = XpBonusManager::BonusConfig();
    // The map is cleared because ShowFace appends to it; old entries would otherwise lead
    // TargetFace to faces that now carry another bonus.
    bonusNameToFaces.clear();
    for (std::size_t i = 0; i < facesRenderer.size(); ++i) {
        std::string name;
        if (i < configs.size()) {
            name = configs[i].bonusName;
        } else {
            // The fallback is taken at the face's own index: with four configured bonuses, faces 4
            // and 5 get the fifth and sixth fallback, both "+5" by default. A random fallback
            // serves only when that list is shorter than the die.
            name = i < fallback.size()
                       ? fallback[i]
                       : (fallback.empty() ? std::string(XpBonusManager::NO_BONUS) : RandomItem(fallback));
            Log::Warning(
                fmt::format("The XP bonus die has {0} faces and the bonus list {1} entries; face {2} shows "
                            "\"{3}\". Action: configure one bonus per face",
                            facesRenderer.size(), configs.size(), i + 1, name));
        }
        ShowFace(static_cast<int>(i), name);
    }
    PlayIdleTween();
}

void XpBonusDice::ShowFace(int face, const std::string& bonusName) {
    auto& display = facesRenderer[static_cast<std::size_t>(face)];
    if (auto* view = display.Get())
        view->UpdateSprite(bonusName);
    // Relabelling also undoes an earlier HideFace, so the next Update may draw this face again.
    hiddenFaces_[static_cast<std::size_t>(face)] = false;
    bonusNameToFaces[bonusName].push_back(display);
}

void XpBonusDice::PlayIdleTween() {
    KillTween();
    // Shared by both callbacks, which outlive this function; the weak reference beside it lets
    // them notice that the die is gone.
    auto value = std::make_shared<float>(0.0f);
    Engine::WeakRef<XpBonusDice> self(this);
    auto tween =
        Engine::Tweens::To<float>([value] { return *value; },
                                  [value, self](const float& next) {
                                      *value = next;
                                      if (auto* dice = self.Get())
                                          if (auto* pivot = dice->Pivot())
                                              pivot->SetLocalEulerAngles({0, -225.0f * next, 360.0f * next});
                                  },
                                  1.0f, IDLE_TURN_SECONDS);
    // Incremental loops go on from the last end value: 0 to 1, then 1 to 2, so y runs from -225 on
    // to -450. A restarting loop would jump y from -225 back to 0 every 0.63 seconds.
    tween->SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Incremental).SetTarget(this);
    Engine::Tweens::Link(*tween, this);
    diceTween_ = tween;
}

Engine::Task<void> XpBonusDice::TargetFace(const std::string& bonusName) {
    auto found = bonusNameToFaces.find(bonusName);
    if (found == bonusNameToFaces.end() || found->second.empty()) {
        Log::Exception(
            Engine::Exception("Face for bonus " + bonusName +
                              " not found, falling back to random value. Action: ensure you are using "
                              "bonus name that exist on the dice"));
        // An unknown name is logged and replaced, but an empty map, as before any setup, leaves
        // nothing to replace it with and the task fails.
        if (bonusNameToFaces.empty())
            throw Engine::InvalidOperationException("The XP bonus die has no face to turn to");
        found = std::next(bonusNameToFaces.begin(),
                          Engine::Random::Range(0, static_cast<int>(bonusNameToFaces.size())));
    }
    // Several faces may carry the same bonus, and any of them is a correct landing; with the
    // default fallback "x2" sits on three.
    const auto& face = RandomItem(found->second);
    int index = 0;
    while (index < static_cast<int>(facesRenderer.size()) && facesRenderer[index].Get() != face.Get())
        ++index;
    // The pivot must undo the face's own rotation: pivot times face is then the identity, and the
    // face's outward side points straight at the viewer.
    glm::vec3 target = Engine::Transform::ToEulerDegrees(glm::inverse(FaceRotation(index % FACE_COUNT)));
    target = {PositiveDegrees(target.x), PositiveDegrees(target.y), PositiveDegrees(target.z)};
    // One axis gets six extra full turns, another one and the third none, in random order. Whole
    // turns vary the path but not the landing: a target of 270 with one turn ends at 630, the same
    // pose.
    std::vector<int> turns{6, 1, 0};
    Common::ArrayExtensions::Shuffle(turns);
    // The idle spin must stop first, or two tweens would write the pivot's angles at once.
    KillTween();
    Engine::WeakRef<XpBonusDice> self(this);
    auto tween = Engine::Tweens::ToEuler(
        [self] {
            auto* dice = self.Get();
            return dice != nullptr && dice->Pivot() != nullptr ? dice->Pivot()->LocalEulerAngles()
                                                               : glm::vec3(0);
        },
        [self](const glm::vec3& angles) {
            if (auto* dice = self.Get())
                if (auto* pivot = dice->Pivot())
                    pivot->SetLocalEulerAngles(angles);
        },
        target + 360.0f * glm::vec3(turns[0], turns[1], turns[2]), TARGET_TURN_SECONDS,
        Engine::RotateMode::FastBeyond360);
    tween->SetEase(Engine::Ease::OutCirc).SetTarget(this);
    Engine::Tweens::Link(*tween, this);
    diceTween_ = tween;
    co_await Engine::Tweens::AwaitCompletion(tween);
}

Engine::Task<void> XpBonusDice::TargetRandomBonus() {
    if (bonusNameToFaces.empty())
        co_return;
    // Draws among distinct names, not faces or configured weights: five "x2" faces and one "+5"
    // face are still just two entries. The name is copied into this task, so the reference
    // TargetFace receives stays valid during the wait.
    const auto name = std::next(bonusNameToFaces.begin(),
                                Engine::Random::Range(0, static_cast<int>(bonusNameToFaces.size())))
                          ->first;
    co_await TargetFace(name);
}

// Hides just the first face with this bonus; others with the same name stay visible, and the
// hidden one remains in the map as a possible target.
void XpBonusDice::HideFace(const std::string& bonusName) {
    const auto found = bonusNameToFaces.find(bonusName);
    if (found == bonusNameToFaces.end() || found->second.empty())
        return;
    // Deactivating the object is not enough, as the next Update would switch it on again when it
    // comes to the front; the flag prevents that.
    for (std::size_t i = 0; i < facesRenderer.size(); ++i)
        if (facesRenderer[i].Get() == found->second.front().Get())
            hiddenFaces_[i] = true;
    if (auto* face = found->second.front().Get())
        face->Owner().SetActive(false);
}

// Unlike SetupDice this starts no idle spin. With bonuses "x2", "x3", "+5" and "x3" asked for at
// face 0, the faces show "x3", "x2", "+5".
void XpBonusDice::SetupDiceWithASpecialFace(int faceIndex, const std::string& bonusName) {
    std::vector<std::string> names;
    for (const auto& config : XpBonusManager::BonusConfig())
        names.push_back(config.bonusName);
    // One matching entry is taken out so that the special bonus is not dealt a second time;
    // further duplicates in the list stay.
    if (const auto first = std::find(names.begin(), names.end(), bonusName); first != names.end())
        names.erase(first);
    bonusNameToFaces.clear();
    for (int i = 0; i < static_cast<int>(facesRenderer.size()); ++i) {
        if (i == faceIndex) {
            ShowFace(i, bonusName);
        } else if (!names.empty()) {
            ShowFace(i, names.front());
            names.erase(names.begin());
        } else {
            const std::string name = i < static_cast<int>(fallback.size())
                                         ? fallback[static_cast<std::size_t>(i)]
                                         : std::string(XpBonusManager::NO_BONUS);
            Log::Error(
                "There is not enough multipliers config, Please check the \"multipliers\" list or the "
                "config");
            ShowFace(i, name);
        }
    }
}

int XpBonusDice::FrontFace() const {
    const glm::quat orientation = Orientation();
    int front = -1;
    // Lower than any possible score, which runs from -1 to 1, so the first face is always
    // accepted. On a tie the lower index stays in front.
    float best = -2.0f;
    for (int i = 0; i < static_cast<int>(facesRenderer.size()); ++i) {
        // Applied right to left: the face's place on the cube first, then the turn of the whole
        // die. The viewer looks along +z, so -normal.z is 1 for a face seen squarely and 0 for one
        // seen edge-on.
        const glm::vec3 normal = orientation * FaceRotation(i % FACE_COUNT) * TOWARDS_VIEWER;
        if (-normal.z > best) {
            best = -normal.z;
            front = i;
        }
    }
    return front;
}

void XpBonusDice::Update() { PresentFrontFace(); }

// Only the face towards the viewer is drawn; its squeeze follows how far it is turned away, which
// reads as a tumbling die on a flat screen.
void XpBonusDice::PresentFrontFace() {
    const int front = FrontFace();
    const glm::quat orientation = Orientation();
    for (int i = 0; i < static_cast<int>(facesRenderer.size()); ++i) {
        auto* face = facesRenderer[static_cast<std::size_t>(i)].Get();
        if (face == nullptr)
            continue;
        const bool shown = i == front && !hiddenFaces_[static_cast<std::size_t>(i)];
        // Switched only on a change, so a face that stays in front is not activated anew each
        // frame.
        if (face->Owner().ActiveSelf() != shown)
            face->Owner().SetActive(shown);
        if (!shown)
            continue;
        const glm::vec3 normal = orientation * FaceRotation(i % FACE_COUNT) * TOWARDS_VIEWER;
        // The front side of a cube never scores below about 0.577, reached when a corner points at
        // the viewer. That maps to 0.62 and a square view to 1; at 45 degrees the score of 0.707
        // gives about 0.74.
        const float squeeze =
            MIN_SQUEEZE + (1.0f - MIN_SQUEEZE) * std::clamp((-normal.z - 0.577f) / 0.423f, 0.0f, 1.0f);
        // Height shrinks half as much as width: a width of 0.62 goes with a height of 0.81.
        face->Owner().Transform().SetLocalScale({squeeze, 1.0f - (1.0f - squeeze) * 0.5f, 1.0f});
    }
}

} // namespace Quorvanel::Zolto
