/*
 * Builds the news interface in code and registers each builder under its template name. A builder
 * creates the scene objects, then stores weak references to them in the fields of the view
 * component, which later fills and drives them; titles, dates and texts therefore start empty. The
 * news popup and the mailbox share the card, close button and scroll view helpers, and the popup
 * and the mailbox rows share the banner and likes helpers. Register has to run before any of these
 * templates is instantiated, and FillSeams connects pushed and redirected news to the popup.
 */
#include "game/news/NewsViews.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Slot.h"
#include "framework/ui/LoadingAnimation.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "framework/ui/VerticalScrollView.h"
#include "game/news/LikesContainer.h"
#include "game/news/MailboxPopup.h"
#include "game/news/NewsCartridge.h"
#include "game/news/NewsManager.h"
#include "game/news/NewsPopup.h"
#include "game/news/NewsPopupPresenter.h"
#include "game/presentation/UiTheme.h"
#include "game/rewards/ChestInfoPopup.h"
#include "game/rewards/ChestWithPopup.h"

#include <memory>

// Laid out for the 1080 x 1920 reference of the UI root.
namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::UIFactory;

// The one translucent colour of the palette: at 0.72 alpha the screen behind a card stays visible
// but dimmed.
const Color BACKDROP(0.01f, 0.02f, 0.08f, 0.72f);
const Color CARD(0.10f, 0.14f, 0.38f, 1.0f);
const Color CARD_EDGE(0.30f, 0.42f, 0.95f, 1.0f);
const Color INSET(0.05f, 0.08f, 0.24f, 1.0f);
const Color ROW(0.16f, 0.22f, 0.52f, 1.0f);
const Color GOLD(1.0f, 0.76f, 0.16f, 1.0f);
const Color PALE(0.82f, 0.87f, 1.0f, 1.0f);
const Color RED(0.9f, 0.16f, 0.24f, 1.0f);

// The layout code uses the result without a check, so the object has to carry a RectTransform.
RectTransform* Rect(SceneObject* object) { return object->GetComponent<RectTransform>(); }

// The card of a popup over a dimmed screen, with a lighter rim.
SceneObject* Card(SceneObject* popup, glm::vec2 size) {
    UIFactory::AddImage(popup, BACKDROP);
    // The rim is 12 larger in both directions, so 6 units show on each side of the panel: 960 x
    // 1640 gets a rim of 972 x 1652. Its radius of 54 is the panel's 48 plus those 6, which keeps
    // the border even around the corners.
    UIFactory::CreateBox(popup, "Rim", {0, 0}, size + glm::vec2(12, 12), CARD_EDGE, 54);
    return UIFactory::CreateBox(popup, "Panel", {0, 0}, size, CARD, 48);
}

Engine::Button* CloseButton(SceneObject* parent, glm::vec2 centre) {
    Engine::Button* button = UIFactory::CreateButton(parent, "CloseButton", "X", RED, Color::White(), 48);
    UIFactory::PlaceCentered(&button->Owner(), centre, {100, 100});
    // Half of the 100-unit side, which turns the square into a circle.
    button->Owner().GetComponent<Engine::Image>()->cornerRadius = 50;
    return button;
}

// A die drawn as a rounded square with five pips: the placeholder of a missing image.
void AddPlaceholderDie(SceneObject* parent, float size) {
    SceneObject* die = UIFactory::CreateBox(parent, "Die", {0, 0}, {size, size},
                                            Color(0.98f, 0.98f, 1.0f, 0.9f), size * 0.18f);
    die->Transform().SetLocalEulerAngles({0, 0, -12});
    // Sizes are fractions of the die, so it scales as a whole. For a die of 200 the outer pips sit
    // 54 from the centre and measure 36, reaching 72 of the 100 available. A pip's radius is half
    // its side, hence round, and the pips are children of the die, so they tilt with it.
    const float off = 0.27f * size;
    for (const glm::vec2 pip : {glm::vec2(-off, off), glm::vec2(off, off), glm::vec2(0, 0),
                                glm::vec2(-off, -off), glm::vec2(off, -off)})
        UIFactory::CreateBox(die, "Pip", pip, {size * 0.18f, size * 0.18f}, UiTheme::Danger(), size * 0.09f);
}

// The image frame of a news: the image, a loading text and the placeholder.
NewsBanner* AddBanner(SceneObject* parent, glm::vec2 centre, glm::vec2 size, float radius) {
    SceneObject* frame = UIFactory::CreateBox(parent, "NewsBanner", centre, size, INSET, radius);
    SceneObject* picture = UIFactory::CreateStretched("Image", frame);
    Engine::Image* image = UIFactory::AddImage(picture, Color::White(), radius);
    SceneObject* spinner = UIFactory::CreateStretched("Loading", frame);
    UIFactory::AddText(spinner, "Text", "Loading...", 30, PALE);
    spinner->AddComponent<Common::LoadingAnimation>();
    SceneObject* failure = UIFactory::CreateStretched("Failure", frame);
    UIFactory::AddImage(failure, Color(0.20f, 0.30f, 0.70f, 1), radius);
    // The shorter side sets the die's size so that it fits any frame: 880 x 480 gives 216, the 300
    // x 210 thumbnail gives 94.5.
    AddPlaceholderDie(failure, std::min(size.x, size.y) * 0.45f);
    auto* banner = frame->AddComponent<NewsBanner>();
    banner->image = Engine::WeakRef<Engine::Image>(image);
    banner->loadingSpinner = Engine::WeakRef<SceneObject>(spinner);
    banner->failure = Engine::WeakRef<SceneObject>(failure);
    return banner;
}

LikesContainer* AddLikes(SceneObject* parent, glm::vec2 centre) {
    // The likes come from their own template, so LikesContainer::RegisterTemplate must have run
    // before a news popup or a cartridge is built.
    SceneObject* object = Engine::Resources::Instantiate(LikesContainer::TEMPLATE_PATH, parent);
    Rect(object)->SetAnchoredPosition(centre);
    return object->GetComponent<LikesContainer>();
}

// A vertical scroll view over a masked viewport; answers the scroll view and its content.
Engine::ScrollRect* AddScrollView(SceneObject* parent, const std::string& name, glm::vec2 centre,
                                  glm::vec2 size, SceneObject*& content) {
    SceneObject* view = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(view, centre, size);
    auto* scroll = Common::VerticalScrollView::MakeScrollable(view);
    // The content begins with the viewport's height, 400 for the news text and 1400 for the
    // mailbox rows.
    scroll->Content()->SetSizeDelta({0, size.y});
    content = &scroll->Content()->Owner();
    return scroll;
}

SceneObject* BuildNewsPopup(SceneObject* parent) {
    auto* popup = Common::UITemplates::BeginElement<NewsPopup>(NewsPopup::TEMPLATE_PATH, parent,
                                                               Common::UIElementAnimations::Popup());
    SceneObject* panel = Card(&popup->Owner(), {960, 1640});
    // The centre is the panel's half size less the button's half size, 480 - 50 and 820 - 50, so
    // the button fills the top right corner. Resizing the panel means moving it too.
    popup->closeButton = Engine::WeakRef<Engine::Button>(CloseButton(panel, {430, 770}));
    popup->title = Engine::WeakRef<Engine::Text>(UIFactory::CreateLabel(
        panel, "Title", "", 58, Color::White(), {0, 700}, {780, 90}, Engine::TextAnchor::MiddleCenter, true));
    popup->dateAndAuthor = Engine::WeakRef<Engine::Text>(
        UIFactory::CreateLabel(panel, "DateAndAuthor", "", 32, PALE, {0, 630}, {800, 50}));
    popup->banner = Engine::WeakRef<NewsBanner>(AddBanner(panel, {0, 340}, {880, 480}, 32));
    // The chest spans 60 to 240 vertically while the banner's lower edge is at 100, so it overlaps
    // the banner's bottom right corner. It is created after the banner for that reason: the later
    // sibling lies on top.
    popup->chest =
        Engine::WeakRef<ChestWithPopup>(ChestWithPopup::Create(panel, "GiftChest", {330, 150}, {200, 180}));
    UIFactory::CreateBox(panel, "DescriptionFrame", {0, -150}, {880, 440}, INSET, 28);
    SceneObject* content = nullptr;
    // The 820 x 400 viewport leaves a margin of 30 at the sides and 20 above and below inside the
    // 880 x 440 frame, so text does not touch its edge.
    Engine::ScrollRect* scroll = AddScrollView(panel, "Description", {0, -150}, {820, 400}, content);
    Engine::Text* text = UIFactory::AddText(content, "Text", "", 38, PALE, Engine::TextAnchor::UpperLeft);
    popup->description = Engine::WeakRef<Engine::Text>(text);
    popup->scrollView = Engine::WeakRef<Engine::ScrollRect>(scroll);
    // The bar covers 420 to 430 horizontally, between the viewport's edge at 410 and the frame's
    // edge at 440, so it does not cover the text.
    popup->scrollBar = Engine::WeakRef<SceneObject>(
        UIFactory::CreateBox(panel, "ScrollBar", {425, -150}, {10, 380}, CARD_EDGE, 5));
    popup->likes = Engine::WeakRef<LikesContainer>(AddLikes(panel, {-310, -440}));
    Engine::Button* contact = UIFactory::CreateButton(panel, "ContactButton", "", ROW, Color::White(), 34);
    UIFactory::PlaceCentered(&contact->Owner(), {280, -440}, {320, 90});
    popup->contactButton = Engine::WeakRef<Engine::Button>(contact);
    popup->contactLabel =
        Engine::WeakRef<Engine::Text>(contact->Owner().GetComponentInChildren<Engine::Text>(true));
    Engine::Button* action = UIFactory::CreateButton(panel, "ActionButton", "", GOLD, UiTheme::Ink(), 56);
    UIFactory::PlaceCentered(&action->Owner(), {0, -640}, {620, 160});
    // The button factory makes the label even for an empty caption; it is fetched here because the
    // popup sets its text later. The next line relies on it being there.
    auto* actionText = action->Owner().GetComponentInChildren<Engine::Text>(true);
    actionText->fontStyle = Engine::FontStyle::Bold;
    popup->actionButton = Engine::WeakRef<Engine::Button>(action);
    popup->actionLabel = Engine::WeakRef<Engine::Text>(actionText);
    auto* shine = action->Owner().AddComponent<Engine::ShineEffect>();
    shine->duration = 1.6f;
    popup->actionShine = Engine::WeakRef<Engine::ShineEffect>(shine);
    return Common::UITemplates::Finish(popup);
}

SceneObject* BuildMailboxPopup(SceneObject* parent) {
    auto* popup = Common::UITemplates::BeginElement<MailboxPopup>(MailboxPopup::TEMPLATE_PATH, parent,
                                                                  Common::UIElementAnimations::Popup());
    SceneObject* panel = Card(&popup->Owner(), {980, 1660});
    popup->closeButton = Engine::WeakRef<Engine::Button>(CloseButton(panel, {440, 780}));
    UIFactory::CreateLabel(panel, "Title", "MAILBOX", 72, GOLD, {0, 720}, {700, 100},
                           Engine::TextAnchor::MiddleCenter, true);
    UIFactory::CreateBox(panel, "Divider", {0, 650}, {860, 6}, CARD_EDGE, 3);
    SceneObject* content = nullptr;
    // Only the content is kept, since the mailbox puts its rows there. The view spans -770 to 630,
    // which ends just below the divider at 650, and its 900 width equals that of a cartridge.
    AddScrollView(panel, "Rows", {0, -70}, {900, 1400}, content);
    popup->rowsContainer = Engine::WeakRef<RectTransform>(Rect(content));
    return Common::UITemplates::Finish(popup);
}

SceneObject* BuildCartridge(SceneObject* parent) {
    SceneObject* root = UIFactory::CreateObject(NewsCartridge::TEMPLATE_PATH, parent);
    UIFactory::PlaceCentered(root, {0, 0}, {900, MailboxPopup::ROW_HEIGHT});
    // The row stays inactive while it is assembled and is switched on at the end, once
    // NewsCartridge holds all its references, so it is not live half wired.
    root->SetActive(false);
    Engine::Image* background = UIFactory::AddImage(root, ROW, 32);
    auto* button = root->AddComponent<Engine::Button>();
    // The button sits on the root with the background as its graphic, so the row as a whole acts
    // as the button.
    button->SetTargetGraphic(background);
    SceneObject* thumbnail = UIFactory::CreateObject("Thumbnail", root);
    // Anchored to the row's left edge: 300 wide and centred at 170, the thumbnail covers 20 to
    // 320, and the texts begin at 340.
    Rect(thumbnail)->SetAnchors({0, 0.5f}, {0, 0.5f});
    Rect(thumbnail)->SetSizeDelta({300, 210});
    Rect(thumbnail)->SetAnchoredPosition({170, 0});
    NewsBanner* banner = AddBanner(thumbnail, {0, 0}, {300, 210}, 24);
    SceneObject* texts = UIFactory::CreateObject("Texts", root);
    Rect(texts)->SetAnchors({0, 0}, {1, 1});
    Rect(texts)->SetOffsetMin({340, 0});
    Rect(texts)->SetOffsetMax({-20, 0});
    // Positions are relative to the text area, which is 900 - 340 - 20 = 540 wide and centred 160
    // right of the row's centre. The title thus ends at 160 - 50 + 210 = 320 in row coordinates,
    // just before the badge, which starts at 380 - 55 = 325. Widening either makes them collide.
    Engine::Text* title = UIFactory::CreateLabel(texts, "Title", "", 42, Color::White(), {-50, 60},
                                                 {420, 110}, Engine::TextAnchor::UpperLeft, true);
    Engine::Text* date = UIFactory::CreateLabel(texts, "Date", "", 30, PALE, {-130, -80}, {260, 50},
                                                Engine::TextAnchor::MiddleLeft);
    LikesContainer* likes = AddLikes(texts, {160, -75});
    SceneObject* badge = UIFactory::CreateBox(root, "Badge", {380, 85}, {110, 54}, RED, 27);
    UIFactory::CreateLabel(badge, "Label", "NEW", 28, Color::White(), {0, 0}, {110, 54},
                           Engine::TextAnchor::MiddleCenter, true);
    auto* row = root->AddComponent<NewsCartridge>();
    row->button = Engine::WeakRef<Engine::Button>(button);
    row->title = Engine::WeakRef<Engine::Text>(title);
    row->date = Engine::WeakRef<Engine::Text>(date);
    row->badge = Engine::WeakRef<SceneObject>(badge);
    row->likes = Engine::WeakRef<LikesContainer>(likes);
    row->banner = Engine::WeakRef<NewsBanner>(banner);
    root->SetActive(true);
    return root;
}

// Pushed and redirected news open the news popup.
class NewsPopupViewPresenter final : public NewsPopupPresenter {
public:
    Engine::Task<void> Present(const News& news) override {
        auto showing = NewsPopup::Show(news);
        // Waits for the popup's result and drops it: Close and Redirect both just end the
        // presentation.
        co_await showing;
    }
};

} // namespace

void NewsViews::Register() {
    LikesContainer::RegisterTemplate();
    // The name is also what data can refer to: a redirection to "Popup_MailboxPopup" finds the
    // mailbox template only once it is registered here.
    Engine::Resources::RegisterTemplate(NewsPopup::TEMPLATE_PATH, BuildNewsPopup);
    Engine::Resources::RegisterTemplate(MailboxPopup::TEMPLATE_PATH, BuildMailboxPopup);
    Engine::Resources::RegisterTemplate(NewsCartridge::TEMPLATE_PATH, BuildCartridge);
    ChestInfoPopup::RegisterTemplate();
}

void NewsViews::FillSeams() {
    // From here on a news redirection opens the real popup; with the default presenter it would
    // only be logged.
    Common::Slot<NewsPopupPresenter>::Fill(std::make_shared<NewsPopupViewPresenter>());
}

} // namespace Quorvanel::Zolto
