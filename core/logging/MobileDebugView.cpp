/*
 * Shows log entries as cards and reuses those cards once the pool is full. The static shortcuts
 * hand text to the injected logger, whose announcement comes back through the subscription to Log,
 * so InjectBindings must run before they have any effect. Log drops entries while the console is
 * off, counts a repeat on its existing card, and otherwise picks or builds a card. SetupEntry
 * fills that card while it is transparent, and the FitEntry routine later sizes and reveals it.
 * The pool holds weak handles, so a card may vanish between any two uses.
 */
#include "core/logging/MobileDebugView.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "core/utils/TextParse.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Havlora {

namespace {

// Turns a missing child into an exception naming parent and child, so callers can use the result
// without a null check.
engine::SceneObject& RequireChild(const engine::SceneObject& parent, std::string_view name) {
    engine::SceneObject* child = parent.FindChild(name);
    if (child == nullptr) {
        throw std::logic_error(fmt::format("{} has no child \"{}\"", parent.Name(), name));
    }
    return *child;
}

template <class T>
T& Require(const engine::SceneObject& object, const char* what) {
    T* component = object.GetComponent<T>();
    if (component == nullptr) {
        throw std::logic_error(fmt::format("{} has no {}", object.Name(), what));
    }
    return *component;
}

engine::Text& MessageText(const engine::SceneObject& card) {
    return Require<engine::Text>(RequireChild(card, "Text"), "text");
}

engine::SceneObject& NumberObject(const engine::SceneObject& card) {
    return RequireChild(card, "Number");
}

// The counter's text lies under "Number", apart from the card's own "Text", which holds the
// message.
engine::Text& NumberText(const engine::SceneObject& card) {
    return Require<engine::Text>(RequireChild(NumberObject(card), "Text"), "text");
}

// What a card shows: prefix + title, a blank line, the message.
std::string CardText(const std::string& prefix, const std::string& obj, const std::string& text) {
    std::string shown;
    // The 2 stands for the two line breaks: "---- ", "info" and "hi" need 5 + 4 + 2 + 2 = 13
    // characters. SameLog compares against this exact layout, so it must build its text here too.
    shown.reserve(prefix.size() + obj.size() + 2 + text.size());
    shown.append(prefix).append(obj).append("\n\n").append(text);
    return shown;
}

int ParseCounter(const std::string& text) {
    const auto value = TovixCore::ParseInteger<int>(text);
    if (!value) {
        throw std::invalid_argument(fmt::format("repeat counter \"{}\" is not a number: {}", text, value.error()));
    }
    return *value;
}

} // namespace

MobileDebugView* MobileDebugView::instance_ = nullptr;

MobileDebugView::MobileDebugView(Setup setup) : setup_(std::move(setup)), prefix_("---- ") {
    // Refused here because Log calls the template without checking it.
    if (!setup_.PrefabText) {
        throw std::invalid_argument("MobileDebugView: no entry card template");
    }
}

MobileDebugView::~MobileDebugView() {
    // In case the component goes without OnDestroy (never awoken): never leave a dangling
    // instance behind (the subscription leaves with its member).
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void MobileDebugView::Awake() {
    // Must come before SetActive below, which places the scroll view from this saved position.
    if (auto scrollview = setup_.DebugScrollview.lock()) {
        initialScrollviewPosition_ = scrollview->Object().position;
    }
    if (instance_ != nullptr) {
        // One console per run: a later copy takes only itself away, not its object.
        GetEngine().Destroy(*this);
        return;
    }
    entriesPool_.clear();
    instance_ = this;
    GetEngine().Scenes().KeepAcrossLoads(Object());
    // Only a stored value of 1 turns the console on at startup.
    SetActive(GetEngine().Settings().GetInt(settingsKey, 0) == 1);
}

void MobileDebugView::OnDestroy() {
    // Unsubscribing here keeps the logger from calling Log on a destroyed console. A surplus copy
    // also comes through here, hence the check before the shared pointer is cleared.
    logSubscription_.Reset();
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void MobileDebugView::Forward(LogLevel level, const std::string& tag, const std::string& content) {
    if (instance_ == nullptr || !instance_->logger_) {
        return;
    }
    // The empty argument list makes the logger keep the content as it stands, braces included. The
    // card appears only if the logger stores the entry and announces it.
    instance_->logger_->Log(level, tag, content, {});
}

void MobileDebugView::LogInfo(const std::string& content) {
    Forward(LogLevel::Info, "info", content);
}

void MobileDebugView::LogInfo(const std::string& title, const std::string& content) {
    Forward(LogLevel::Info, title, content);
}

void MobileDebugView::LogDebug(const std::string& content) {
    Forward(LogLevel::Debug, "debug", content);
}

void MobileDebugView::LogWarning(const std::string& content) {
    Forward(LogLevel::Warning, "debug", content);
}

void MobileDebugView::LogError(const std::string& content) {
    Forward(LogLevel::Error, "error", content);
}

void MobileDebugView::InjectBindings(std::shared_ptr<ILogger> logger) {
    if (!logger) {
        throw std::invalid_argument("MobileDebugView::InjectBindings: no logger");
    }
    // A subscription made now would come too late for the Reset in OnDestroy.
    if (IsDestroyed()) {
        throw std::logic_error("MobileDebugView::InjectBindings on a destroyed console");
    }
    // Assigning over the old subscription leaves the previous logger.
    logSubscription_ = logger->NewLog().Connect([this](const Havlora::Log& entry) { Log(entry); });
    // Moved last, since the line above still needs the pointer. Keeping it gives Forward its
    // target.
    logger_ = std::move(logger);
}

void MobileDebugView::SetActive(bool value) {
    isActive_ = value;
    auto buttons = setup_.Buttons.lock();
    if (!buttons) {
        throw std::logic_error("MobileDebugView: no button bar");
    }
    const engine::SceneObject& displayButton = RequireChild(*buttons, "DisplayButton");
    // A visible "DisplayButton" means the list was put away, so switching the console on keeps it
    // away. ActiveSelf is read from the button itself, and the bar is switched only afterwards.
    DisplayScrollview(value && !displayButton.ActiveSelf());
    buttons->SetActive(value);
}

void MobileDebugView::DisplayScrollview(bool value) {
    auto scrollview = setup_.DebugScrollview.lock();
    if (!scrollview) {
        throw std::logic_error("MobileDebugView: no scroll view");
    }
    engine::Vector3 target = initialScrollviewPosition_;
    if (!value) {
        // Hiding moves the list sideways and leaves its object active: from (500, 800, 0) it goes
        // to (-1000, 800, 0). Showing it restores the saved position.
        target.x = -1000;
    }
    scrollview->Object().position = target;
}

void MobileDebugView::CleanAll() {
    for (const auto& entry : entriesPool_) {
        if (auto card = entry.card.lock()) {
            card->SetActive(false);
        }
    }
}

// The pointers are plain and keep nothing alive, so use them at once. Cards already destroyed are
// left out.
std::vector<engine::SceneObject*> MobileDebugView::EntriesPool() const {
    std::vector<engine::SceneObject*> cards;
    for (const auto& entry : entriesPool_) {
        if (auto card = entry.card.lock()) {
            cards.push_back(card.get());
        }
    }
    return cards;
}

void MobileDebugView::Log(const Havlora::Log& entry) {
    Log(entry.Tag, entry.Message,
        entry.Level == LogLevel::Error ? engine::Color::Red() : engine::Color::White());
}

void MobileDebugView::Log(const std::string& title, const std::string& content,
                          std::optional<engine::Color> color) {
    // SameLog stays last because it changes a counter when it finds a match; an inactive console
    // must not get that far.
    if (!isActive_ || instance_ == nullptr || SameLog(content, title)) {
        return;
    }
    // Cards destroyed from outside are no longer ours to reuse.
    entriesPool_.remove_if([](const PoolEntry& e) { return e.card.expired(); });

    PoolEntry chosen;
    if (entriesPool_.size() >= static_cast<std::size_t>(maximumEntriesCount)) {
        // Picks the first hidden card. The lock cannot come back empty, since expired handles were
        // removed just above.
        auto it = std::find_if(entriesPool_.begin(), entriesPool_.end(), [](const PoolEntry& e) {
            auto card = e.card.lock();
            return !card->ActiveSelf();
        });
        // With 50 cards all showing, the front one, set up longest ago, gives way to the new
        // entry.
        if (it == entriesPool_.end()) {
            it = entriesPool_.begin();
        }
        chosen = *it;
        entriesPool_.erase(it);
        // Its earlier fade-in must not run on the new entry.
        StopRoutine(chosen.fit);
    } else {
        // Inside this block the name means the parent object and hides the parameter; after it,
        // content is the message again.
        auto content = setup_.Content.lock();
        if (!content) {
            throw std::logic_error("MobileDebugView: no content to hold entry cards");
        }
        chosen.card = setup_.PrefabText(*content).Handle();
    }
    auto card = chosen.card.lock();
    chosen.fit = SetupEntry(*card, content, title, color);
    // Going to the back keeps the pool ordered by setup, which the choice of the front card relies
    // on.
    entriesPool_.push_back(chosen);
}

// Searches the whole pool, not just the newest card, for the same title and message. The counter
// starts at "0", so the second identical entry makes it "1".
bool MobileDebugView::SameLog(const std::string& text, const std::string& obj) {
    // The one place that recovers from a failure: a card it cannot read counts as no repeat.
    try {
        const std::string shown = CardText(prefix_, obj, text);
        for (const auto& entry : entriesPool_) {
            auto card = entry.card.lock();
            if (!card || MessageText(*card).text != shown) {
                continue;
            }
            engine::Text& number = NumberText(*card);
            const int count = ParseCounter(number.text);
            // Checked before adding, as going past the largest int is undefined. The throw lands
            // in the handler below, and Log then sets up another card.
            if (count == std::numeric_limits<int>::max()) {
                throw std::overflow_error("repeat counter overflow");
            }
            number.text = std::to_string(count + 1);
            return true;
        }
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

// Resets everything an earlier use may have left on the card, then starts its fade-in. Text comes
// before title here, the reverse of Log's order.
engine::RoutineId MobileDebugView::SetupEntry(engine::SceneObject& block, const std::string& text,
                                              const std::string& obj, std::optional<engine::Color> color) {
    auto& background = Require<engine::Image>(RequireChild(block, "bkg"), "image");
    background.color.a = 0;

    engine::SceneObject& number = NumberObject(block);
    NumberText(block).text =
        std::string("0"); // a temporary: GCC 12 -O3 warns wrongly on assign from a literal

    engine::Text& message = MessageText(block);
    message.text = CardText(prefix_, obj, text);
    message.color = color.value_or(engine::Color::White());
    message.color.a = 0;

    auto& closeButton = Require<engine::Button>(RequireChild(block, "Close"), "button");
    // A reused card still carries the handler from its last use; without this they would pile up.
    closeButton.RemoveAllListeners();
    // Holds a weak handle, so a click after the card is gone does nothing.
    closeButton.onClick.Add([card = block.Handle()] {
        if (auto shown = card.lock()) {
            shown->SetActive(false);
        }
    });

    // The card must be active for the layout to measure it, so it is kept unseen by zero alpha and
    // by hiding the counter and button.
    block.SetActive(true);
    number.SetActive(false);
    closeButton.Object().SetActive(false);

    // The returned id goes into the pool entry, letting Log stop this routine if the card is
    // reused early.
    return StartRoutine(FitEntry(block.Handle(), message.WeakFromThis<engine::Text>(),
                                 background.WeakFromThis<engine::Image>(),
                                 closeButton.WeakFromThis<engine::Button>(), number.Handle()));
}

// Runs on after SetupEntry has returned, so it takes handles by value; references could dangle by
// the time it resumes.
engine::Routine MobileDebugView::FitEntry(engine::ObjectHandle block,
                                          engine::ComponentHandle<engine::Text> text,
                                          engine::ComponentHandle<engine::Image> background,
                                          engine::ComponentHandle<engine::Button> closeButton,
                                          engine::ObjectHandle number) {
    // Give the layout time to size the message before reading its height.
    co_await engine::WaitForSeconds(0.5);
    {
        // These pointers end with the block, so none is held across the second wait.
        auto card = block.lock();
        auto message = text.lock();
        auto bkg = background.lock();
        auto close = closeButton.lock();
        auto counter = number.lock();
        if (!card || !message || !bkg || !close || !counter) {
            co_return;
        }
        message->color.a = 1;
        // A text height of 400 gives 500 for both values below. A height of 120 gives a minimum of
        // 250 and a rectangle of 220.
        const float height = message->LaidOutHeight();
        Require<engine::LayoutElement>(*card, "layout element").minHeight =
            std::max(height + 100, static_cast<float>(minimumEntryHeight));
        Require<engine::RectTransform>(*card, "rectangle transform").sizeDelta.y = height + 100;
        bkg->color.a = 0.4f;
        close->Object().SetActive(true);
        counter->SetActive(true);
    }
    // The card's height has just changed, so the list gets a moment to settle before it is
    // scrolled.
    co_await engine::WaitForSeconds(0.1);
    if (auto scrollview = setup_.DebugScrollview.lock()) {
        scrollview->verticalNormalizedPosition = 0;
    }
}

} // namespace Havlora
