/*
 * Takes a child's name, age and favourite colour from the screen, checks them and records them in
 * the shared onboarding state. Template builds the objects and gives the controller weak handles
 * to them; Start then ties the confirm button to ProfileCreationChecking. A confirm runs the two
 * field checks, reads the colour from the selector, records the profile, raises the analytics
 * event and last of all sends Next to the flow. The onboarding state must be injected before that,
 * or the confirm is logged and dropped.
 */
#include "app/onboarding/ProfileCreationController.h"

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/onboarding/ErrorFeedback.h"
#include "app/onboarding/GuardianColorSelector.h"
#include "app/onboarding/OnboardingControllerState.h"
#include "app/onboarding/OnboardingScreenAnalytics.h"
#include "app/onboarding/ScreenKit.h"
#include "bridge/pictures/ImageCodec.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/TextParse.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/profiles/FavoriteColors.h"
#include "game/profiles/TovixProfile.h"

namespace TovixApp {

void ProfileCreationController::InjectBindings(std::shared_ptr<OnboardingControllerState> state) {
    // Refused before the move, so a state injected earlier survives a null one.
    if (!state) {
        throw std::invalid_argument("the profile creation needs the onboarding's state");
    }
    controllerState = std::move(state);
}

void ProfileCreationController::Inject(const engine::Container& container) {
    // The base class takes its own bindings first. The cast is needed because the header's
    // using-declaration makes InjectBindings an overloaded name, and its bare address would not
    // tell Invoke which one is meant.
    OnboardingScreenController::Inject(container);
    container.Invoke(
        *this, static_cast<void (ProfileCreationController::*)(std::shared_ptr<OnboardingControllerState>)>(
                   &ProfileCreationController::InjectBindings));
}

void ProfileCreationController::Start() {
    if (const auto confirm = Button.lock()) {
        // The handler captures this. confirm_ is the last member declared, so it is destroyed
        // first, ahead of the state and the event the handler uses.
        confirm_ = confirm->onClick.Connect([this] { ProfileCreationChecking(); });
    }
}

namespace {

// A vanished field reads as empty, which both checks treat as wrong, so no profile is recorded
// without its entries.
std::string FieldText(const engine::ComponentHandle<engine::InputField>& field) {
    const auto entry = field.lock();
    return entry ? entry->Text() : std::string();
}

void Shake(const engine::ComponentHandle<ErrorFeedback>& feedback) {
    if (const auto shake = feedback.lock()) {
        shake->PlayError();
    }
}

} // namespace

// The result is inverted: true means wrong. A name of three blanks trims to nothing and shakes.
bool ProfileCreationController::CheckNameField() {
    if (!TovixCore::Trim(FieldText(NameField)).empty()) {
        return false;
    }
    Shake(NameFeedback);
    return true;
}

// True means wrong here too. Both bounds are included: with the default limits 1 and 107 pass, 0
// and 108 shake, and so does text that gives no number.
bool ProfileCreationController::CheckAge() {
    const auto age =
        TovixCore::ParseInteger<std::int32_t>(FieldText(AgeField), TovixCore::NumberText::Lenient);
    if (age && minAge <= *age && *age <= maxAge) {
        return false;
    }
    Shake(AgeFeedback);
    return true;
}

void ProfileCreationController::ProfileCreationChecking() {
    // A click can still arrive after the flow has moved on; without this test it would record the
    // profile again and send a second Next.
    if (!IsCurrentScreen()) {
        Havlora::MobileDebugView::LogInfo("Profile creation confirm ignored: the flow has left the screen");
        return;
    }
    // Both run, so both wrong fields shake.
    const bool wrongName = CheckNameField();
    const bool wrongAge = CheckAge();
    if (wrongName || wrongAge) {
        return;
    }
    if (!controllerState) {
        Havlora::MobileDebugView::LogError(Object().Name() +
                                           ": the profile creation has no onboarding state");
        return;
    }
    // Without its selector the screen still confirms, with the default colour.
    const auto selector = GuardianColor.lock();
    const std::string color =
        selector ? selector->CurrentColor() : std::string(Havlora::TovixProfile::DefaultFavoriteColor);
    // CheckAge has just accepted the same text through the same parse, so the optional holds a
    // value and can be dereferenced below. The two parses have to stay alike for that to remain
    // true.
    const auto age =
        TovixCore::ParseInteger<std::int32_t>(FieldText(AgeField), TovixCore::NumberText::Lenient);
    controllerState->RecordProfile(std::string(TovixCore::Trim(FieldText(NameField))), color, *age);
    eventOccured_.Raise(OnboardingAnalyticsEvent::ScreenEngagement_GoToParentalZonePage);
    // Comes last because it moves the flow on: the profile must already be in the state for the
    // screens that follow, and the engagement belongs to this one.
    HandleEvent(OnboardingEvents::Next);
}

namespace {

using Area = ScreenKit::Area;

// The tint of a colour's built-in avatar: the most common colour of its opaque pixels (the
// face, not the eyes). Grey, logged, when the picture cannot be read.
engine::Color AvatarTint(const engine::Resources& assets, const std::string& colorName) {
    constexpr engine::Color unknown{0.75f, 0.75f, 0.75f, 1};
    // A colour names a picture of the avatars folder, never a path.
    if (colorName.empty() || colorName.find_first_of("/\\.") != std::string::npos) {
        Havlora::MobileDebugView::LogError("Profile creation: '" + colorName + "' names no avatar");
        return unknown;
    }
    // The colour "red" gives "avatars/red.png".
    const std::string path = "avatars/" + colorName + ".png";
    const auto bytes = assets.LoadBytes(path);
    if (!bytes) {
        Havlora::MobileDebugView::LogError("Profile creation: no avatar for the colour " + colorName + " (" +
                                           bytes.error() + ")");
        return unknown;
    }
    engine::Texture2D picture(1, 1, engine::TextureFormat::RGBA32, false);
    try {
        // The pixel limit bounds the decoding. Only ImageDecodeError is turned into grey; another
        // exception would leave the function.
        Havlora::ImageCodec::LoadImage(picture, *bytes,
                                       Havlora::DecodeLimits{Havlora::DecodeLimits::avatarMaxPixels});
    } catch (const Havlora::ImageDecodeError& error) {
        Havlora::MobileDebugView::LogError("Profile creation: the avatar " + path + " cannot be read (" +
                                           error.what() + ")");
        return unknown;
    }
    // Keyed by exact red, green and blue. Alpha is left out, so pixels of one colour at 128 and at
    // 255 are counted together.
    std::map<std::tuple<int, int, int>, int> counts;
    for (const engine::Color32& pixel : picture.GetPixels32()) {
        if (pixel.a >= 128) {
            ++counts[{pixel.r, pixel.g, pixel.b}];
        }
    }
    // A picture with no pixel of alpha 128 or more has nothing to count. It gives grey without a
    // log line, and begin() must not be dereferenced on an empty map.
    if (counts.empty()) {
        return unknown;
    }
    auto most = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        // The map runs in ascending colour order and the comparison is strict, so a tie keeps the
        // smaller key: with 50 pixels each, (10, 0, 0) wins over (200, 0, 0).
        if (it->second > most->second) {
            most = it;
        }
    }
    const auto [r, g, b] = most->first;
    // Channels go from 0-255 to 0-1, so 204 becomes 0.8; the tint is fully opaque whatever the
    // pixels' alpha was.
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1};
}

// The guardian over a row of colour choices, each with its arrow above it.
GuardianColorSelector& ColorPicker(engine::SceneObject& parent) {
    const auto& assets = parent.GetEngine().Assets();
    const Havlora::FavoriteColors favorites = Havlora::FavoriteColors::Load(assets);
    constexpr float width = 920;
    auto& picker = ScreenKit::Group(parent, "GuardianColor", {80, 900, width, 660});
    auto& selector = picker.AddComponent<GuardianColorSelector>();
    auto& guardian =
        ScreenKit::Image(picker, "Guardian", engine::Color::White(), {(width - 300) / 2, 0, 300, 300});
    selector.Guardian = guardian.WeakFromThis<engine::Image>();

    // The click handlers hold the selector weakly, so a button does not keep it alive and a click
    // after it is gone does nothing.
    const std::weak_ptr<GuardianColorSelector> chooser = selector.WeakFromThis<GuardianColorSelector>();
    const auto count = static_cast<float>(favorites.colorNames.size());
    // Five colours give slots of 920 / 5 = 184, centred at 92, 276, 460 and so on, which leaves 24
    // between swatches of 160. With no colours the division is avoided and the loop below does not
    // run.
    const float slot = count > 0 ? width / count : width;
    constexpr float swatch = 160;
    for (std::size_t index = 0; index < favorites.colorNames.size(); ++index) {
        const std::string& name = favorites.colorNames[index];
        const float centre = slot * (static_cast<float>(index) + 0.5f);
        auto& arrow = ScreenKit::Image(picker, name, ScreenKit::Ink, {centre - 30, 380, 60, 30});
        auto& choice =
            ScreenKit::Button(picker, name + "Choice", {}, {centre - swatch / 2, 430, swatch, swatch});
        // Relies on ScreenKit::Button putting an Image on the button's own object; the pointer is
        // not tested.
        auto& face = *choice.Object().GetComponent<engine::Image>();
        face.color = AvatarTint(assets, name);
        // `name` refers into `favorites`, which ends with this function. Capturing it by value
        // copies the string, so the handler can outlive the list.
        choice.onClick.Add([chooser, name] {
            if (const auto picked = chooser.lock()) {
                picked->SetColor(name);
            }
        });
        // Arrows and Colors grow together, so one index means the same colour in both; anything
        // added to one needs its partner in the other.
        selector.Arrows.push_back(arrow.Object().Handle());
        selector.Colors.push_back(face.color);
    }
    return selector;
}

} // namespace

// The lambda captures nothing, so each use of the prefab builds a separate screen under the parent
// it is given.
engine::Prefab ProfileCreationController::Template() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& screen = ScreenKit::ScreenRoot(parent, "ProfileCreationScreen");
        ScreenKit::Image(screen, "Background", ScreenKit::Paper,
                         {0, 0, ScreenKit::ScreenWidth, ScreenKit::ScreenHeight});
        ScreenKit::Label(screen, "Title", "profile_creation_title", {80, 120, 920, 100},
                         ScreenKit::TitleSize);

        ScreenKit::Label(screen, "NameLabel", "profile_creation_name_label", {80, 290, 920, 60});
        auto& name = ScreenKit::Field(screen, "NameField", "profile_creation_name", {80, 360, 920, 130});
        auto& nameShake = name.Object().AddComponent<ErrorFeedback>();

        ScreenKit::Label(screen, "AgeLabel", "profile_creation_age_label", {80, 540, 920, 60});
        auto& age = ScreenKit::Field(screen, "AgeField", "profile_creation_age", {80, 610, 400, 130});
        auto& ageShake = age.Object().AddComponent<ErrorFeedback>();

        ScreenKit::Label(screen, "ColorLabel", "profile_creation_color", {80, 800, 920, 60});
        auto& picker = ColorPicker(screen);

        auto& confirm =
            ScreenKit::Button(screen, "Button", "profile_creation_confirm", {240, 1730, 600, 140});

        // Added after the widgets, because its handles are taken from them.
        auto& controller = screen.AddComponent<ProfileCreationController>();
        controller.GuardianColor = picker.WeakFromThis<GuardianColorSelector>();
        controller.NameField = name.WeakFromThis<engine::InputField>();
        controller.AgeField = age.WeakFromThis<engine::InputField>();
        controller.NameFeedback = nameShake.WeakFromThis<ErrorFeedback>();
        controller.AgeFeedback = ageShake.WeakFromThis<ErrorFeedback>();
        controller.Button = confirm.WeakFromThis<engine::Button>();
        screen.AddComponent<OnboardingScreenAnalytics>();
        return screen;
    };
}

} // namespace TovixApp
