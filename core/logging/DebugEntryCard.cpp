/*
 * Assembles one entry card as a small object tree: a root sized for the list, a translucent
 * backdrop, the message text, a repeat counter and a close button. MobileDebugView finds these
 * parts by child name when it fills, fits or recounts a card, so a renamed child makes its lookups
 * throw. The texts and the button built here are blank starting points, and the console supplies
 * content, colours and the click handler.
 */
#include "core/logging/DebugEntryCard.h"

#include "core/logging/MobileDebugView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Havlora {

engine::SceneObject& DebugEntryCard::Build(engine::SceneObject& parent) {
    const auto minHeight = static_cast<float>(MobileDebugView::minimumEntryHeight);

    engine::SceneObject& card = parent.CreateChild("Entry");
    card.AddComponent<engine::RectTransform>(engine::Vector2{width, minHeight});
    // Only a starting height: FitEntry replaces it once the message has been laid out.
    card.AddComponent<engine::LayoutElement>().minHeight = minHeight;

    engine::SceneObject& background = card.CreateChild("bkg");
    background.AddComponent<engine::RectTransform>(engine::Vector2{width, minHeight});
    // Only the card's close button takes taps: the app under the console stays usable.
    background.AddComponent<engine::Image>(engine::Color{0, 0, 0, 0.4f}).raycastTarget = false;

    engine::SceneObject& message = card.CreateChild("Text");
    // 250 - 100 leaves 150 for the text, the same 100 that FitEntry adds around the measured
    // height.
    message.AddComponent<engine::RectTransform>(engine::Vector2{textWidth, minHeight - 100});
    auto& messageText = message.AddComponent<engine::Text>();
    messageText.fontSize = fontSize;
    messageText.raycastTarget = false;

    engine::SceneObject& number = card.CreateChild("Number");
    number.AddComponent<engine::RectTransform>(engine::Vector2{80, 60});
    number.AddComponent<engine::Image>(engine::Color{0.2f, 0.2f, 0.2f, 1}).raycastTarget = false;
    engine::SceneObject& counter = number.CreateChild("Text");
    counter.AddComponent<engine::RectTransform>(engine::Vector2{80, 60});
    auto& counterText = counter.AddComponent<engine::Text>("0");
    counterText.fontSize = fontSize;
    counterText.raycastTarget = false;

    engine::SceneObject& close = card.CreateChild("Close");
    close.AddComponent<engine::RectTransform>(engine::Vector2{60, 60});
    close.AddComponent<engine::Image>(engine::Color::Red());
    close.AddComponent<engine::Button>();

    return card;
}

} // namespace Havlora
