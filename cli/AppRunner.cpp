/*
 * Drives the app as a scripted user would, one step at a time, and answers each step with success
 * or a reason for failure. Run notes the app's state, does what the step's kind asks, and for the
 * kinds that act on the app then lets frames pass in Settle until the state is steady. Frame is
 * the one place where the engine, the clock and the timeline advance together, and taps, slides
 * and waits are built on it. Controls are looked up on the current screen shortly before use, as a
 * frame can take them away.
 */
#include "cli/AppRunner.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "app/game/GameScene.h"
#include "app/onboarding/LaunchActionByClickedColor.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "cli/AppControls.h"
#include "cli/AppSession.h"
#include "cli/AppTimeline.h"
#include "cli/GamePlay.h"
#include "cli/ParentsWalk.h"
#include "cli/Snapshot.h"
#include "core/popups/ChoicePopup.h"
#include "core/scenes/SceneUtils.h"
#include "core/utils/TextureUtils.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "platform/phone/SimulatedBackendWrapper.h"

namespace TovixCli {

namespace {

using Result = tl::expected<void, std::string>;

Result Fail(std::string reason) {
    return tl::unexpected(std::move(reason));
}

// The walk starts at the object itself, so an object counts as below itself. TapControl asks in
// both directions, so a hit on the control, on its label or on a parent does not count as being
// covered.
bool IsBelow(const engine::SceneObject& object, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

// The left and lower edges belong to the rect, the right and upper ones do not: with x 0 and width
// 100, 99.5 is inside and 100 is not. A rect of zero width or height holds no point.
bool Inside(const engine::Rect& rect, engine::Vector2 point) {
    return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.width &&
           point.y < rect.y + rect.height;
}

// A file name's part made of the screen's name.
std::string FileNamePart(const std::string& name) {
    // Works byte by byte: "Shop/Page 2" becomes "Shop_Page_2", and a letter of two UTF-8 bytes
    // becomes two underscores. Different names can give the same part; the number that
    // ScreenLanded puts in front keeps their files apart.
    std::string part;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        part += plain ? c : '_';
    }
    return part.empty() ? "screen" : part;
}

template <class T>
T* OnOrBelow(engine::SceneObject& object) {
    return object.GetComponentInChildren<T>();
}

} // namespace

AppRunner::AppRunner(AppSession& session, AppTimeline& timeline, AppClock& clock, Options options)
    : session_(session), timeline_(timeline), clock_(clock), options_(std::move(options)) {
    // Without a snapshots folder no callback is registered and landings take no pictures. The
    // callback captures this, so the runner has to stay at its address while it is registered.
    if (!options_.snapshots.empty()) {
        timeline_.OnScreenLanded([this](const engine::SceneObject& screen) { ScreenLanded(screen); });
    }
}

AppRunner::~AppRunner() {
    // The timeline must not keep a callback that points to a runner that is gone. The timeline is
    // held by reference, so it has to outlive the runner.
    timeline_.OnScreenLanded({});
}

engine::Engine& AppRunner::Engine() {
    return session_.Engine();
}

// The order matters: the engine moves first, then the clock, and the timeline looks last, so it
// sees the app as this tick left it with the clock already on this frame.
void AppRunner::Frame() {
    Engine().Tick(FrameStep());
    ++clock_.frame;
    clock_.time += FrameStep();
    timeline_.Poll();
}

// Collects what Settle compares from frame to frame. A change outside these fields, such as a new
// text on the same screen, does not count as movement.
AppRunner::State AppRunner::Current() {
    State state;
    for (const auto& scene : Engine().Scenes().Loaded()) {
        state.scenes.push_back(scene->Name());
    }
    state.screen = timeline_.CurrentScreen();
    state.landing = timeline_.ScreenLanding();
    for (const TovixCore::Popup* popup : timeline_.ShownPopups()) {
        state.popups.push_back(popup);
    }
    state.panel = timeline_.MenuPanelNow();
    state.carousel = timeline_.MenuCarouselNow();
    // A panel or a carousel on the move is still on its way, as a screen is.
    state.landing =
        state.landing || (state.panel && state.panel->moving) || (state.carousel && state.carousel->moving);
    return state;
}

// The caller must take before ahead of its action: the action has run a frame of its own by now
// and may already have changed the state. Using up the whole budget is no failure; the method just
// returns, and the next step meets the app as it then is.
void AppRunner::Settle(const State& before) {
    State last = Current();
    int stable = 0;
    for (int frame = 0; frame < BudgetFrames(); ++frame) {
        Frame();
        State now = Current();
        if (now == last) {
            // Counts the frames in a row that show the same state. If a popup opens on the fifth
            // frame, the four steady frames before it are thrown away and the count starts again
            // from 0.
            ++stable;
        } else {
            last = std::move(now);
            stable = 0;
        }
        // The state differs from before, so the action took effect, and kSettleFrames steady
        // frames with nothing landing end the wait.
        if (last != before && !last.landing && stable >= kSettleFrames) {
            return;
        }
        // No change so far can mean that the action has no visible effect or that an answer is
        // still due. So this exit waits for the backend's pending requests and then for
        // kQuietSeconds without a change; a quiet time of 0.5 s at 30 fps would be 15 frames. A
        // state that changed and came back to before leaves here too.
        if (last == before && !last.landing && session_.Backend().PendingRequests() == 0 &&
            stable >= static_cast<int>(kQuietSeconds * options_.fps)) {
            return;
        }
    }
}

// A step marked now skips the wait, so the next step acts on the app while it may still be moving.
void AppRunner::After(const AppStep& step, const State& before) {
    if (!step.now) {
        Settle(before);
    }
}

// The callback gives nullopt once the condition holds, else the reason it does not yet. It is
// asked once before the first frame, so a condition already met costs no time, and again after
// each frame. The failure carries the last reason, which tells how things stood when the budget
// ran out.
AppRunner::Result AppRunner::Expect(const std::function<std::optional<std::string>()>& met) {
    std::optional<std::string> missing = met();
    for (int frame = 0; missing && frame < BudgetFrames(); ++frame) {
        Frame();
        missing = met();
    }
    if (missing) {
        return Fail(fmt::format("{} (after {:g} s)", *missing, kBudgetSeconds));
    }
    return {};
}

// Press and release are both given before a single frame, so one tick gets the whole tap at one
// point. App objects can be destroyed in that frame, so pointers taken earlier may be dead when
// this returns.
void AppRunner::Tap(engine::Vector2 point) {
    engine::Input& input = Engine().GetInput();
    input.PressPointer(point);
    input.ReleasePointer(point);
    Frame();
}

// Searches the screen that is current at the time of the call. Null means that no control answers
// to the name, which callers report with Missing.
engine::SceneObject* AppRunner::Control(const std::string& name) {
    return AppControls(Engine(), timeline_.CurrentScreen()).Find(name);
}

std::string AppRunner::Missing(const std::string& name) {
    const engine::SceneObject* screen = timeline_.CurrentScreen();
    return screen != nullptr ? fmt::format("no control {} on the screen {}", name, timeline_.NameOf(*screen))
                             : fmt::format("no control {}", name);
}

// Success means that the tap was made, not that the control reacted: a covered or inactive control
// is tapped all the same, with a warning in the timeline. Callers that need an effect check it
// afterwards, as Type and Toggle do. The name serves the messages alone; the point comes from the
// control.
AppRunner::Result AppRunner::TapControl(const engine::SceneObject& control, const std::string& name) {
    const auto centre = AppControls(Engine(), timeline_.CurrentScreen()).Centre(control);
    if (!centre) {
        return Fail(fmt::format("{} is not drawn on the screen", name));
    }
    // A finger meets what is on top: a control under another is still tapped, and said so.
    if (const engine::SceneObject* hit = engine::EventSystem::Raycast(Engine(), *centre);
        hit != nullptr && !IsBelow(*hit, control) && !IsBelow(control, *hit)) {
        timeline_.Note("warning", fmt::format("{} lies under {} at ({:g}, {:g})", name,
                                              AppControls::PathOf(*hit, nullptr), centre->x, centre->y));
    }
    if (const auto* button = control.GetComponent<engine::Button>();
        button != nullptr && !button->interactable) {
        timeline_.Note("warning", fmt::format("{} does not answer taps now", name));
    }
    Tap(*centre);
    return {};
}

AppRunner::Result AppRunner::Run(const AppStep& step) {
    // A standard exception thrown during the step becomes a failed result with its text, so the
    // script gets a reason and the run is not torn down.
    try {
        // Taken ahead of the switch so that Settle can tell whether the step changed anything.
        // Cases that break go on to After at the end; cases that return do their own waiting or
        // need none.
        const State before = Current();
        switch (step.kind) {
        case AppStepKind::Tap: {
            engine::SceneObject* control = Control(step.name);
            if (control == nullptr) {
                return Fail(Missing(step.name));
            }
            if (auto tapped = TapControl(*control, step.name); !tapped) {
                return tapped;
            }
            break;
        }
        case AppStepKind::TapLink:
            if (auto tapped = TapLink(step); !tapped) {
                return tapped;
            }
            break;
        case AppStepKind::TapAt:
            if (auto tapped = TapAt(step); !tapped) {
                return tapped;
            }
            break;
        case AppStepKind::Type:
            if (auto typed = Type(step); !typed) {
                return typed;
            }
            break;
        case AppStepKind::Toggle:
            if (auto toggled = Toggle(step); !toggled) {
                return toggled;
            }
            break;
        case AppStepKind::Keys:
            if (auto pressed = Keys(step); !pressed) {
                return pressed;
            }
            break;
        case AppStepKind::Popup:
            if (auto chosen = Popup(step); !chosen) {
                return chosen;
            }
            break;
        case AppStepKind::Back:
            Engine().GetInput().PressBack();
            Frame();
            break;
        case AppStepKind::Swipe:
            if (auto swiped = Swipe(step); !swiped) {
                return swiped;
            }
            break;
        case AppStepKind::Drag:
            if (auto dragged = Drag(step); !dragged) {
                return dragged;
            }
            break;
        case AppStepKind::OpenLink:
            // The failure lists the addresses that did get a link, so that a misspelt address in
            // the script is easy to spot.
            if (!session_.Backend().OpenMagicLink(step.name)) {
                const auto mailed = session_.Backend().MailedLinks();
                return Fail(fmt::format("no link was mailed to {} ({})", step.name,
                                        mailed.empty()
                                            ? "none was mailed"
                                            : fmt::format("mailed to: {}", fmt::join(mailed, ", "))));
            }
            break;
        case AppStepKind::Consent:
            if (!session_.Backend().SetParentalConsent(step.name, step.on)) {
                return Fail(fmt::format("no account has the address {}", step.name));
            }
            break;
        case AppStepKind::Backend:
            // For this kind of step, on means that the backend is silent.
            session_.SetBackendSilent(step.on);
            break;
        case AppStepKind::Wait: {
            // A count of frames is used as given, cut to a whole number, while seconds are rounded
            // up: 0.05 s at 30 fps is 1.5 frames and waits 2. The case returns without After, so
            // the wait is not lengthened by settling.
            const int frames = step.frames ? static_cast<int>(step.amount)
                                           : static_cast<int>(std::ceil(step.amount * options_.fps));
            for (int frame = 0; frame < frames; ++frame) {
                Frame();
            }
            return {};
        }
        case AppStepKind::Restart:
        case AppStepKind::NewPhone:
            // Reopen settles by itself and is not told of the step's now mark, so a restart waits
            // for the app either way.
            return Reopen(step.kind == AppStepKind::NewPhone);
        case AppStepKind::Play:
            return Play(step);
        case AppStepKind::Parents:
            return ParentsWalk(*this).Run(step);
        case AppStepKind::List:
            List();
            return {};
        case AppStepKind::Show:
            return Show(step.name);
        case AppStepKind::Tour:
            return Tour(step.name);
        case AppStepKind::TapItem:
        case AppStepKind::Buy:
            return TapItem(step, step.kind == AppStepKind::Buy);
        case AppStepKind::ExpectScreen:
            return Expect([&]() -> std::optional<std::string> {
                const engine::SceneObject* screen = timeline_.CurrentScreen();
                const std::string name = screen != nullptr ? timeline_.NameOf(*screen) : "none";
                // A screen has to be there for a match; the word "none" merely fills the message
                // when there is no screen.
                if (screen != nullptr && name == step.name) {
                    return std::nullopt;
                }
                return fmt::format("the screen is {}, not {}", name, step.name);
            });
        case AppStepKind::ExpectScene:
            return Expect([&]() -> std::optional<std::string> {
                std::vector<std::string> names;
                for (const auto& scene : Engine().Scenes().Loaded()) {
                    // One match among the loaded scenes is enough, whatever else is loaded beside
                    // it. The names gathered on the way serve the failure's message, for example
                    // "Menu + Overlay".
                    if (scene->Name() == step.name) {
                        return std::nullopt;
                    }
                    names.push_back(scene->Name());
                }
                return fmt::format("the scene is {}, not {}", fmt::join(names, " + "), step.name);
            });
        case AppStepKind::ExpectPanel:
            return Expect([&]() -> std::optional<std::string> {
                const auto& panel = timeline_.CurrentPanel();
                if (panel && panel->name == step.name) {
                    return std::nullopt;
                }
                return fmt::format("the panel is {}, not {}", panel ? panel->name : "none", step.name);
            });
        case AppStepKind::ExpectPopup:
            return Expect([&]() -> std::optional<std::string> {
                std::vector<std::string> names;
                for (const TovixCore::Popup* popup : timeline_.ShownPopups()) {
                    if (popup->Object().Name() == step.name) {
                        return std::nullopt;
                    }
                    names.push_back(popup->Object().Name());
                }
                // "none" asks for the absence of popups. It is tested after the loop, when names
                // is known to hold what is showing.
                if (step.name == "none" && names.empty()) {
                    return std::nullopt;
                }
                return fmt::format("the popups showing are [{}], not {}", fmt::join(names, ", "), step.name);
            });
        case AppStepKind::ExpectText:
            return Expect([&]() -> std::optional<std::string> {
                // Looked up anew on each try, so a control that appears or is replaced while the
                // frames run is still found. The text must match exactly.
                const engine::SceneObject* control = Control(step.name);
                if (control == nullptr) {
                    return Missing(step.name);
                }
                const auto shown = AppControls::TextOf(*control);
                if (shown && *shown == step.value) {
                    return std::nullopt;
                }
                return shown ? fmt::format("{} shows \"{}\", not \"{}\"", step.name, *shown, step.value)
                             : fmt::format("{} shows no text", step.name);
            });
        }
        After(step, before);
        return {};
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}

AppRunner::Result AppRunner::TapLink(const AppStep& step) {
    engine::SceneObject* control = Control(step.name);
    if (control == nullptr) {
        return Fail(Missing(step.name));
    }
    const engine::Rect area = engine::EventSystem::ScreenRect(*control);
    // The link on the control, or on the text it lies over (a clear button over a sentence).
    const TovixApp::LaunchActionByClickedColor* link =
        control->GetComponentInChildren<TovixApp::LaunchActionByClickedColor>();
    // The search widens in steps: the control and what lies under it, then its parents, then other
    // objects of the screen whose rect holds the control's centre. The last covers a button and a
    // sentence that overlap on the screen without being related in the tree.
    if (link == nullptr) {
        link = control->GetComponentInParent<TovixApp::LaunchActionByClickedColor>();
    }
    const engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
    // Goes from the topmost object down, so when several linked texts overlap at the centre, the
    // upper one wins. The test at the top of the loop ends it at once if a link is already known.
    for (const engine::SceneObject* object :
         AppControls(Engine(), timeline_.CurrentScreen()).TopmostFirst()) {
        if (link != nullptr) {
            break;
        }
        const auto* found = object->GetComponent<TovixApp::LaunchActionByClickedColor>();
        if (found != nullptr && Inside(engine::EventSystem::ScreenRect(*object), centre)) {
            link = found;
        }
    }
    if (link == nullptr) {
        return Fail(fmt::format("{} carries no link", step.name));
    }
    const auto screen = Engine().Services().TryResolve<engine::Screen>();
    if (screen == nullptr) {
        return Fail("the app has no screen to look at");
    }
    // Where the control and the link's text meet, the link is where its colour is painted. Both
    // are read before the frame that paints, which may take them away.
    const engine::Rect text = engine::EventSystem::ScreenRect(link->Object());
    // The overlap of the two rects: a control from x 100 with width 200 and a text from x 150 with
    // width 300 share 150 to 300, so left is 150 and the width is 150. Searching there keeps the
    // tap on both the control and the text.
    const float left = std::max(area.x, text.x);
    const float bottom = std::max(area.y, text.y);
    const engine::Rect both{left, bottom, std::min(area.x + area.width, text.x + text.width) - left,
                            std::min(area.y + area.height, text.y + text.height) - bottom};
    const engine::Color colour = link->ClickableColor;
    // The frame has to be requested before it runs, and the screenshot taken after it, so that the
    // search looks at a picture of the current screen.
    screen->RequestFrame();
    Frame();
    const engine::Texture2D frame = TovixCore::TextureUtils::TakeScreenshot(*screen);
    const auto pixel =
        AppControls::FirstPixelOf(frame, both, colour, TovixApp::LaunchActionByClickedColor::colorTolerance);
    if (!pixel) {
        return Fail(fmt::format("no pixel of {} shows its link's colour", step.name));
    }
    // Aims at the middle of the pixel: pixel (10, 20) is tapped at (10.5, 20.5). The point goes
    // straight to Tap, because the centre that TapControl uses may lie on words that are not the
    // link.
    Tap({pixel->x + 0.5f, pixel->y + 0.5f});
    return {};
}

AppRunner::Result AppRunner::TapAt(const AppStep& step) {
    const auto screen = Engine().Services().TryResolve<engine::Screen>();
    // Pixels count from 0, so on a screen 1080 wide x 1079 is accepted and 1080 is refused.
    // Without a screen service there is no size to compare with, and the point is tapped as given.
    if (screen != nullptr &&
        (step.x >= static_cast<float>(screen->Width()) || step.y >= static_cast<float>(screen->Height()))) {
        return Fail(fmt::format("({:g}, {:g}) is off the screen of {} x {}", step.x, step.y, screen->Width(),
                                screen->Height()));
    }
    Tap({step.x, step.y});
    return {};
}

// Plays one finger through a whole touch: a frame where it goes down at from, then as many frames
// as asked, the last of which lifts it at from + by. That makes frames + 1 ticks in all. The count
// must be at least 1, since it divides the distance and the final round sends Ended.
void AppRunner::Slide(engine::Vector2 from, engine::Vector2 by, int frames) {
    engine::Input& input = Engine().GetInput();
    engine::Touch touch{0, from, {}, engine::TouchPhase::Began};
    input.SetTouches({touch});
    Frame();
    const engine::Vector2 step{by.x / static_cast<float>(frames), by.y / static_cast<float>(frames)};
    for (int frame = 1; frame <= frames; ++frame) {
        touch.deltaPosition = step;
        // Each position is worked out from the start and not added to the last one, so rounding
        // does not build up. From x 100 by -60 in 3 frames gives 80, 60 and 40, with Ended sent at
        // 40.
        touch.position = {from.x + step.x * static_cast<float>(frame),
                          from.y + step.y * static_cast<float>(frame)};
        touch.phase = frame == frames ? engine::TouchPhase::Ended : engine::TouchPhase::Moved;
        input.SetTouches({touch});
        Frame();
    }
}

AppRunner::Result AppRunner::Swipe(const AppStep& step) {
    const auto screen = Engine().Services().TryResolve<engine::Screen>();
    // Without a screen service the swipe falls back on a portrait size, so it still has a middle
    // and a length.
    const engine::Vector2 size = screen != nullptr ? engine::Vector2{static_cast<float>(screen->Width()),
                                                                     static_cast<float>(screen->Height())}
                                                   : engine::Vector2{1080, 1920};
    const float across = size.x * kSwipeShare;
    // An upward or downward swipe covers half the share of the height that a sideways one covers
    // of the width.
    const float along = size.y * kSwipeShare / 2;
    // Left moves the finger to the left, as on a phone: the row follows it.
    const engine::Vector2 by = step.name == "left"    ? engine::Vector2{-across, 0}
                               : step.name == "right" ? engine::Vector2{across, 0}
                               : step.name == "up"    ? engine::Vector2{0, along}
                                                      : engine::Vector2{0, -along};
    // Starting half the way back from the middle centres the stroke on the screen. On a width of
    // 1080, a left swipe of 400 runs from x 740 to x 340. The y axis points up, so "up" has a
    // positive step.
    Slide({size.x / 2 - by.x / 2, size.y / 2 - by.y / 2}, by, kSwipeFrames);
    return {};
}

AppRunner::Result AppRunner::Drag(const AppStep& step) {
    const auto screen = Engine().Services().TryResolve<engine::Screen>();
    // The check covers the start of the drag; its end may lie beyond the edge, as a finger can
    // slide off a phone.
    if (screen != nullptr &&
        (step.x >= static_cast<float>(screen->Width()) || step.y >= static_cast<float>(screen->Height()))) {
        return Fail(fmt::format("({:g}, {:g}) is off the screen of {} x {}", step.x, step.y, screen->Width(),
                                screen->Height()));
    }
    // The length in time is fixed, so the number of frames follows the frame rate. At least one is
    // kept, because Slide divides by it.
    Slide({step.x, step.y}, {step.dx, step.dy}, std::max(1, static_cast<int>(kDragSeconds * options_.fps)));
    return {};
}

AppRunner::Result AppRunner::Type(const AppStep& step) {
    engine::SceneObject* control = Control(step.name);
    if (control == nullptr) {
        return Fail(Missing(step.name));
    }
    // The name may belong to a wrapper around the entry field. From here on the tap and the checks
    // go to the field that was found, not to the named object.
    auto* field = OnOrBelow<engine::InputField>(*control);
    if (field == nullptr) {
        return Fail(fmt::format("{} is no entry field", step.name));
    }
    // The tap runs a frame in which the app may destroy the field, so a weak handle is kept and
    // the raw pointer is not used after the tap.
    const auto handle = field->WeakFromThis<engine::InputField>();
    if (auto tapped = TapControl(field->Object(), step.name); !tapped) {
        return tapped;
    }
    const auto focused = handle.lock();
    // Focus proves that the tap reached the field. Without this check, text would be set in a
    // field that a user could not have typed into, for example one under a popup.
    if (focused == nullptr || focused->IsDestroyed() || !focused->isFocused) {
        return Fail(fmt::format("{} took no focus from the tap", step.name));
    }
    focused->SetText(step.value);
    // Ending the entry comes after the text is set, so the field closes with the new text in it.
    // The timeline is polled at once, without a frame, so what the text changed is seen before the
    // app moves on.
    focused->DeactivateInputField();
    timeline_.Poll();
    return {};
}

AppRunner::Result AppRunner::Toggle(const AppStep& step) {
    engine::SceneObject* control = Control(step.name);
    if (control == nullptr) {
        return Fail(Missing(step.name));
    }
    auto* toggle = OnOrBelow<engine::Toggle>(*control);
    if (toggle == nullptr) {
        return Fail(fmt::format("{} is no toggle", step.name));
    }
    // A tap flips the toggle, so tapping one that already stands as asked would switch it the
    // wrong way. The step succeeds with a note and no tap.
    if (toggle->isOn == step.on) {
        timeline_.Note("info", fmt::format("{} is {} already", step.name, step.on ? "on" : "off"));
        return {};
    }
    const auto handle = toggle->WeakFromThis<engine::Toggle>();
    if (auto tapped = TapControl(toggle->Object(), step.name); !tapped) {
        return tapped;
    }
    const auto switched = handle.lock();
    // Read right after the tap's own frame, so the toggle has to flip within that frame. One that
    // vanished meanwhile counts as not switched.
    if (switched == nullptr || switched->isOn != step.on) {
        return Fail(fmt::format("{} did not switch {}", step.name, step.on ? "on" : "off"));
    }
    return {};
}

AppRunner::Result AppRunner::Keys(const AppStep& step) {
    // Each key is looked up anew, since the tap before it ran a frame and may have changed the
    // pad. No settling happens between keys, and a failure halfway leaves the earlier ones
    // pressed.
    for (const char digit : step.value) {
        const std::string label(1, digit);
        engine::SceneObject* key = AppControls(Engine(), timeline_.CurrentScreen()).KeyShowing(label);
        if (key == nullptr) {
            return Fail(fmt::format("no key shows {}", label));
        }
        if (auto tapped = TapControl(*key, "the key " + label); !tapped) {
            return tapped;
        }
    }
    return {};
}

AppRunner::Result AppRunner::Popup(const AppStep& step) {
    const auto shown = timeline_.ShownPopups();
    if (shown.empty()) {
        return Fail("no popup shows");
    }
    // With several popups showing, the last in the timeline's list is the one acted on.
    TovixCore::Popup& popup = *shown.back();
    const std::string& name = popup.Object().Name();
    // Option 0 means a tap beside the window, on the overlay; 1 is the first option of a choice
    // popup, and any other number takes the second.
    if (step.option == 0) {
        engine::SceneObject* overlay = popup.ModalOverlay();
        if (overlay == nullptr || !overlay->ActiveInHierarchy()) {
            return Fail(fmt::format("the popup {} has no overlay", name));
        }
        // A point of the overlay outside the window: its corners and the middles of its sides.
        const engine::Rect area = engine::EventSystem::ScreenRect(*overlay);
        const engine::SceneObject* window = popup.PopupWindow();
        const engine::Rect inner =
            window != nullptr ? engine::EventSystem::ScreenRect(*window) : engine::Rect{};
        constexpr float inset = 2;
        const float left = area.x + inset;
        const float right = area.x + area.width - inset;
        const float bottom = area.y + inset;
        const float top = area.y + area.height - inset;
        const float middleX = area.x + area.width / 2;
        const float middleY = area.y + area.height / 2;
        // The corners are tried first, then the middles of the sides, each 2 units in from the
        // edge. An overlay of 1080 x 1920 at the origin gives (2, 1918) as the first point. A
        // window that fills the upper part rules out the top points, and (2, 2) is reached next.
        for (const engine::Vector2 point :
             {engine::Vector2{left, top}, engine::Vector2{right, top}, engine::Vector2{left, bottom},
              engine::Vector2{right, bottom}, engine::Vector2{middleX, top}, engine::Vector2{middleX, bottom},
              engine::Vector2{left, middleY}, engine::Vector2{right, middleY}}) {
            if (Inside(area, point) && !Inside(inner, point)) {
                Tap(point);
                return {};
            }
        }
        return Fail(fmt::format("the window of the popup {} covers its overlay", name));
    }
    // A popup of another type gives a null choice, hence no option and no button, and ends in the
    // same failure as an option whose button is hidden or destroyed.
    const auto* choice = dynamic_cast<const TovixCore::ChoicePopup*>(&popup);
    const TovixCore::ChoicePopup::PopupOption* option = choice == nullptr  ? nullptr
                                                        : step.option == 1 ? &choice->FirstOption()
                                                                           : &choice->SecondOption();
    const auto button = option != nullptr ? option->button.lock() : nullptr;
    if (button == nullptr || button->IsDestroyed() || !button->Object().ActiveInHierarchy()) {
        return Fail(fmt::format("the popup {} shows no option {}", name, step.option));
    }
    return TapControl(button->Object(), fmt::format("option {} of the popup {}", step.option, name));
}

AppRunner::Result AppRunner::Reopen(bool newPhone) {
    const State before = Current();
    // The timeline lets go of the old session before that is replaced, and is attached again
    // before Start, so that it is already watching when the app opens its first scene.
    timeline_.Detach();
    if (newPhone) {
        session_.NewPhone();
    } else {
        session_.Restart();
    }
    timeline_.Attach(session_);
    session_.Start();
    timeline_.Poll();
    Settle(before);
    return {};
}

AppRunner::Result AppRunner::Play(const AppStep& step) {
    engine::Engine& engine = Engine();
    if (!engine.Scenes().IsRegistered(kGameScene)) {
        return Fail(fmt::format("the app has no scene {}", kGameScene));
    }
    const auto& loaded = engine.Scenes().Loaded();
    // Decides how the step ends: a game already open is left with its home button, one loaded here
    // by loading the former scene again.
    const bool inGame = std::any_of(loaded.begin(), loaded.end(),
                                    [](const auto& scene) { return scene->Name() == kGameScene; });
    // A game the app launched is played where it stands, then left by the end panel's home
    // button; one started here goes back to the scene it left.
    const std::string back = inGame || loaded.empty() ? std::string() : loaded.front()->Name();
    if (!inGame) {
        engine.Scenes().Load(kGameScene);
        timeline_.Poll();
    }

    GamePlay::Options options;
    // Skill and seed replace the defaults of GamePlay's options just where the step gives them.
    if (step.skill) {
        options.child.skill = *step.skill;
    }
    if (step.seed) {
        options.child.seed = *step.seed;
    }
    options.frameStep = FrameStep();
    // The game advances through Frame, so the clock, the timeline and the snapshots keep going
    // during play as in any other step.
    options.tick = [this] { Frame(); };
    // A stream without a buffer discards what is written to it. The game's own output is dropped
    // here, and the note below sums up the result instead.
    std::ostream nowhere(nullptr);
    // Brackets the play together with EndGame, which gives the count of log lines that the note
    // reports.
    timeline_.BeginGame();
    const GamePlay::Result result = GamePlay::Play(session_, GamePlay::Find(engine),
                                                   session_.Connector().CurrentProfile(), options, nowhere);
    const int gameLogLines = timeline_.EndGame();
    const auto& debrief = result.record.GetDebrief();
    // A game without a debrief is reported with zeros and an empty tier text. A record that lacks
    // "brushing", or "sent" inside it, reads as kept on the phone.
    timeline_.Note(
        "info",
        fmt::format(
            "game: score {}%, tier {} \"{}\", {} diamonds, {} games finished, brushing {}, {} app log "
            "lines kept in the record",
            debrief ? debrief->score : 0, debrief ? debrief->tier : 0, debrief ? debrief->tierText : "",
            debrief ? debrief->diamonds : 0, debrief ? debrief->finishedGames : 0,
            result.record.ToJson().value("brushing", nlohmann::json::object()).value("sent", false)
                ? "sent"
                : "kept on the phone",
            gameLogLines));
    if (inGame) {
        engine::SceneObject* home = Control(TovixApp::GameScene::HomeButtonName);
        if (home == nullptr) {
            return Fail(Missing(TovixApp::GameScene::HomeButtonName));
        }
        // A fresh state, taken after the game: compared with the one from before it, the app would
        // look changed at once and Settle could end before the home button has had its effect.
        const State before = Current();
        if (auto tapped = TapControl(*home, TovixApp::GameScene::HomeButtonName); !tapped) {
            return tapped;
        }
        Settle(before);
        return {};
    }
    // The former scene is loaded by name, which works if it is registered; otherwise the app is
    // left in the game scene and the step still succeeds.
    if (!back.empty() && back != kGameScene && engine.Scenes().IsRegistered(back)) {
        const State before = Current();
        engine.Scenes().Load(back);
        timeline_.Poll();
        Settle(before);
    }
    return {};
}

// A tour's hands on the app: the runner's own taps, drags and waits.
struct AppRunner::Guide : AppTourGuide {
    // Keeps a reference to the runner, so a guide must not outlive it; Tour makes one on the stack
    // for the length of a single tour.
    explicit Guide(AppRunner& runner) : runner(runner) {}
    engine::Engine& Engine() override { return runner.Engine(); }
    Result Tap(const engine::SceneObject& control, const std::string& name) override {
        // Unlike the runner's TapControl, a tour's tap also settles, so the tour finds the app at
        // rest when it gets control back. Drag does not settle; a tour waits for its outcome with
        // Until.
        const State before = runner.Current();
        if (auto tapped = runner.TapControl(control, name); !tapped) {
            return tapped;
        }
        runner.Settle(before);
        return {};
    }
    void Drag(engine::Vector2 from, engine::Vector2 by) override {
        runner.Slide(from, by, std::max(1, static_cast<int>(kDragSeconds * runner.options_.fps)));
    }
    Result Until(const std::function<std::optional<std::string>()>& met) override {
        return runner.Expect(met);
    }
    Result Show(const std::string& view) override { return runner.Show(view); }
    void Note(const std::string& text) override { runner.timeline_.Note("info", text); }

    AppRunner& runner;
};

namespace {

template <class T>
std::string NamesOf(const std::map<std::string, T>& known) {
    // The names come out in the map's sorted order, for messages that tell the script's writer
    // what could have been asked for.
    std::vector<std::string> names;
    for (const auto& [name, value] : known) {
        names.push_back(name);
    }
    return names.empty() ? std::string("none") : fmt::format("{}", fmt::join(names, ", "));
}

} // namespace

// A view read until it shows something.
AppRunner::Result AppRunner::Show(const std::string& name) {
    const auto view = options_.views.find(name);
    // An entry whose read function is empty is refused here, before the loop below would call it
    // and throw.
    if (view == options_.views.end() || !view->second.read) {
        return Fail(fmt::format("the app has no view {} (its views: {})", name, NamesOf(options_.views)));
    }
    std::optional<AppReport> shown;
    // The report that ends the wait is kept in shown, so what gets printed is the very reading
    // that succeeded and the view is not read a second time.
    auto seen = Expect([&]() -> std::optional<std::string> {
        shown = view->second.read(session_);
        return shown ? std::nullopt : std::optional<std::string>(fmt::format("the app shows no {}", name));
    });
    if (!seen) {
        return seen;
    }
    timeline_.Shown(name, shown->lines, shown->record);
    return {};
}

AppRunner::Result AppRunner::Tour(const std::string& name) {
    const auto tour = options_.tours.find(name);
    if (tour == options_.tours.end()) {
        return Fail(fmt::format("the app has no tour {} (its tours: {})", name, NamesOf(options_.tours)));
    }
    Guide guide(*this);
    return tour->second(guide);
}

AppRunner::Result AppRunner::TapItem(const AppStep& step, bool buy) {
    // The shop's functions are optional. Without the item lookup the step cannot begin, whereas a
    // missing buy button lookup is treated further down as a shop that offers nothing.
    if (!options_.shop.item) {
        return Fail("the app tells of no shop items");
    }
    // A tab to change and a filter to clear at most.
    for (int way = 0; way < 3; ++way) {
        // Asked anew in each round, because the tap on a tab or a filter changes the grid. A
        // typical path is the tab, then the filter, then the cell, which uses all three rounds.
        const AppItemTarget target = options_.shop.item(Engine(), step.name);
        engine::SceneObject* control = target.cell != nullptr ? target.cell : target.way;
        if (control == nullptr) {
            return Fail(target.reason.empty() ? fmt::format("no way to the item {}", step.name)
                                              : target.reason);
        }
        State before = Current();
        if (auto tapped =
                TapControl(*control, target.cell != nullptr ? "the cell of " + step.name
                                                            : AppControls::PathOf(*control, nullptr));
            !tapped) {
            return tapped;
        }
        // This tap was just a step on the way, so the app settles even if the step is marked now;
        // the next round needs the new grid to be in place.
        if (target.cell == nullptr) {
            Settle(before);
            continue;
        }
        if (!buy) {
            After(step, before);
            return {};
        }
        // Looked up after just the one frame of the cell's tap. No button is not a failure: the
        // step ends well, with a note that the item cannot be bought now.
        engine::SceneObject* button = options_.shop.buyButton ? options_.shop.buyButton(Engine()) : nullptr;
        if (button == nullptr) {
            timeline_.Note("info", fmt::format("the buy screen offers no purchase of {}", step.name));
            After(step, before);
            return {};
        }
        // Taken again so that Settle measures the effect of the purchase. Against the older state,
        // the change made by the cell's tap would already count as the effect.
        before = Current();
        if (auto tapped = TapControl(*button, "the buy button"); !tapped) {
            return tapped;
        }
        After(step, before);
        return {};
    }
    // Reached when the third round still led to a tab or a filter. The limit keeps a shop that
    // goes on naming ways from holding the step forever.
    return Fail(fmt::format("the shop never showed the item {}", step.name));
}

void AppRunner::List() {
    // The same screen is used for the heading and for the controls below it. No frame runs in
    // between, so the listing describes a single moment.
    const engine::SceneObject* screen = timeline_.CurrentScreen();
    std::vector<std::string> scenes;
    for (const auto& scene : Engine().Scenes().Loaded()) {
        scenes.push_back(scene->Name());
    }
    std::vector<std::string> popups;
    for (const TovixCore::Popup* popup : timeline_.ShownPopups()) {
        popups.push_back(popup->Object().Name());
    }
    timeline_.Print("list", fmt::format("scene {}, screen {}, popups [{}]", fmt::join(scenes, " + "),
                                        screen != nullptr ? timeline_.NameOf(*screen) : "none",
                                        fmt::join(popups, ", ")));
    for (const std::string& line : AppControls(Engine(), screen).Listing()) {
        timeline_.Print("list", "  " + line);
    }
}

void AppRunner::ScreenLanded(const engine::SceneObject& screen) {
    // Painted as the frame that landed it left it, into a picture of the screen's size.
    const auto shown = Engine().Services().TryResolve<engine::Screen>();
    // Without a screen service there is no size for the picture, so the landing passes without a
    // snapshot or a message.
    if (shown == nullptr) {
        return;
    }
    // The number is padded to three digits so that files sort in the order the screens landed:
    // shot 7 of a screen named Shop is 007-Shop.png. It rises before the picture is written, so a
    // failed write leaves a gap and no number is used twice.
    const std::filesystem::path path =
        options_.snapshots / fmt::format("{:03}-{}.png", ++shots_, FileNamePart(timeline_.NameOf(screen)));
    // Runs inside the timeline's callback, often in the middle of a step. A picture that cannot be
    // painted or written is noted as an error in the timeline, and the step itself goes on.
    try {
        engine::Texture2D picture(shown->Width(), shown->Height(), engine::TextureFormat::RGBA32, false);
        Engine().GetScreenPainter().PaintFrame(picture);
        Snapshot::Write(picture, path);
        timeline_.Print("snapshot", path.string());
    } catch (const std::exception& error) {
        timeline_.Note("error", error.what());
    }
}

} // namespace TovixCli
