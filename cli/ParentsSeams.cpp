/*
 * Takes a snapshot of the parents panel from the scene objects as they stand, without changing
 * them. Read finds the panel and then looks at its gate, birth gate, dashboard, popup and
 * parameters screen in turn. For the dashboard and the parameters it hands over to ReadDashboard
 * and ReadParameters, which fill the same ParentsView. A part that is not shown leaves its fields
 * at their defaults, so the flags such as `gate` and `dashboard` tell whether the rest means
 * anything.
 */
#include "cli/ParentsSeams.h"

#include <cstddef>
#include <string>

#include "app/parents/ParentsPanel.h"
#include "app/parents/UIPArentParameters.h"
#include "app/parents/UIParentParamProfile.h"
#include "app/parents/UIParentalCalendar.h"
#include "app/parents/UIParentalCheckUp.h"
#include "app/parents/UIProfileCircleParent.h"
#include "app/parents/UIProfileParent.h"
#include "bridge/profiles/Profile.h"
#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/teeth/ToothChangeColor.h"

namespace TovixCli {

namespace {

using TovixApp::ParentsPanel;

// Null counts as not shown, so the result of a failed lookup can be passed straight in.
// ActiveInHierarchy is used because an object may be switched on below a parent that is off.
bool Shown(const engine::SceneObject* object) {
    return object != nullptr && !object->IsDestroyed() && object->ActiveInHierarchy();
}

bool Shown(const engine::ObjectHandle& handle) {
    // The local pointer keeps the object alive during the check; an expired handle gives null and
    // so false.
    const auto object = handle.lock();
    return Shown(object.get());
}

std::string TextOf(const engine::ComponentHandle<engine::Text>& handle) {
    const auto text = handle.lock();
    return text != nullptr ? text->text : std::string();
}

// The first text at or below the object of that name, searched depth first.
const engine::Text* TextNamed(const engine::SceneObject& object, const std::string& name) {
    // A match ends the search of this branch even if the object carries no text: its children are
    // not tried, but the caller's loop goes on with the siblings.
    if (object.Name() == name) {
        return object.GetComponent<engine::Text>();
    }
    for (const auto& child : object.Children()) {
        if (const auto* found = TextNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

std::string TextBelow(const engine::SceneObject& object, const std::string& name) {
    const auto* text = TextNamed(object, name);
    return text != nullptr ? text->text : std::string();
}

// The index of the colour a tooth view shows among its steps; -1 for none.
int StepOf(const Havlora::ToothChangeColor& tooth) {
    const auto* image = tooth.Object().GetComponent<engine::Image>();
    if (image == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < tooth.steps.size(); ++i) {
        // The comparison is exact, so a colour halfway through a blend gives -1. If two steps
        // share a colour, the lower index is returned.
        if (tooth.steps[i] == image->color) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Texts are found by object name at any depth, and one that is not found reads as empty. The icon
// is looked for among the direct children alone.
ParentsView::Row RowOf(const engine::SceneObject& row) {
    ParentsView::Row read;
    read.hour = TextBelow(row, "Hour");
    read.duration = TextBelow(row, "howlong");
    read.day = TextBelow(row, "Day");
    read.quality = TextBelow(row, "QualityText");
    for (const auto& child : row.Children()) {
        if (child->Name() == "iconQuality") {
            const auto* image = child->GetComponent<engine::Image>();
            read.icon = image != nullptr && image->sprite != nullptr ? image->sprite->Name() : std::string();
        }
    }
    for (const auto* tooth : row.GetComponentsInChildren<Havlora::ToothChangeColor>(true)) {
        // One entry is added per tooth view, -1 included, so positions in `zones` follow the order
        // in which the views are found.
        read.zones.push_back(StepOf(*tooth));
    }
    return read;
}

// The three parts are independent: a dashboard without a carousel, calendar or check-up leaves
// those fields untouched and still gives the others.
void ReadDashboard(const engine::SceneObject& dashboard, ParentsView& view) {
    if (const auto* carousel = dashboard.GetComponentInChildren<TovixApp::UIProfileCircleParent>(true)) {
        for (const auto* child : carousel->Profiles()) {
            view.children.push_back(child->Object().Name());
        }
        // With no children the carousel's own index would point at nothing, so -1 is reported
        // instead.
        view.centred = view.children.empty() ? -1 : carousel->CurrentIndex();
        view.moving = carousel->IsAnimating();
        view.userName = TextOf(carousel->userName);
    }
    if (const auto* calendar = dashboard.GetComponentInChildren<TovixApp::UIParentalCalendar>(true)) {
        for (std::size_t i = 0; i < calendar->DaysOfTheWeek.size(); ++i) {
            view.days.push_back({TextOf(calendar->DaysOfTheWeek[i]),
                                 i < calendar->checksSun.size() && Shown(calendar->checksSun[i]),
                                 i < calendar->checkMoon.size() && Shown(calendar->checkMoon[i])});
        }
        view.title = TextOf(calendar->Title);
        view.duration = TextOf(calendar->DurationText);
        view.coverage = TextOf(calendar->QualityText);
    }
    if (const auto* checkUp = dashboard.GetComponentInChildren<TovixApp::UIParentalCheckUp>(true)) {
        // The order sets the priority: the consent message is taken first, and the second is used
        // while `message` is still empty.
        for (const engine::ObjectHandle& message :
             {checkUp->NoBrushTextConsentWaiting, checkUp->NoBrushText}) {
            const auto object = message.lock();
            if (view.message.empty() && Shown(object.get())) {
                const auto* text = object->GetComponent<engine::Text>();
                // A message that is shown without text is reported by its object name, so it can
                // be told apart from no message at all.
                view.message = text != nullptr && !text->text.empty() ? text->text : object->Name();
            }
        }
        if (const auto zone = checkUp->CheckUpZone.lock()) {
            for (const auto& row : zone->Object().Children()) {
                // Destroyed rows can still hang below the zone, so they are left out.
                if (!row->IsDestroyed()) {
                    view.rows.push_back(RowOf(*row));
                }
            }
        }
    }
}

void ReadParameters(const engine::SceneObject& screen, ParentsView& view) {
    const auto* parameters = screen.GetComponent<TovixApp::UIPArentParameters>();
    if (parameters == nullptr) {
        return;
    }
    // The order is brush time, language, spit and sound; readers of `labels` depend on these
    // positions.
    view.labels = {TextOf(parameters->brushTimeLabel), TextOf(parameters->languageLabel),
                   TextOf(parameters->spitLabel), TextOf(parameters->soundLabel)};
    view.profilesPage = Shown(parameters->ProfilesMenu);
    const auto rows = parameters->ProfilItemDestination.lock();
    // The labels are read even when the profiles page is closed; the rows are read just while it
    // is shown.
    if (!view.profilesPage || rows == nullptr) {
        return;
    }
    for (const auto* row : rows->GetComponentsInChildren<TovixApp::UIParentParamProfile>(true)) {
        // A row that has no profile yet is skipped, which also keeps RowProfile()->Name() below
        // from going through a null pointer.
        if (row->Object().IsDestroyed() || row->RowProfile() == nullptr) {
            continue;
        }
        // Hands out handles rather than pointers, so the view does not keep the buttons alive. A
        // button that is gone gives an empty handle.
        const auto handle = [](const auto& button) {
            const auto shown = button.lock();
            return shown != nullptr ? shown->Object().Handle() : engine::ObjectHandle();
        };
        view.profiles.push_back({row->RowProfile()->Name(), row->WaitsForBackend(), handle(row->edit_button),
                                 handle(row->delete_button), handle(row->yes_button)});
    }
}

} // namespace

// Returns nullopt when the panel is absent or hidden, which differs from a shown panel with no
// part open: that gives a view with its flags unset.
std::optional<ParentsView> ParentsSeams::Read(engine::Engine& engine) {
    engine::SceneObject* panel = engine.Find(ParentsPanel::PanelName);
    if (!Shown(panel)) {
        return std::nullopt;
    }
    ParentsView view;
    if (const auto* gate = panel->FindChild(ParentsPanel::GateName); Shown(gate)) {
        view.gate = true;
        view.question = TextBelow(*gate, ParentsPanel::QuestionName);
        for (int i = 0; i < ParentsPanel::Answers; ++i) {
            // An answer object that is not found is left out rather than kept as a blank, so with
            // the second one gone, index 1 in `answers` holds the answer numbered 2.
            if (const auto* answer = gate->FindChild(ParentsPanel::AnswerPrefix + std::to_string(i))) {
                view.answers.push_back(TextBelow(*answer, "Text"));
            }
        }
    }
    view.birthGate = Shown(panel->FindChild(ParentsPanel::BirthGateName));
    // A dashboard that exists but is hidden is not read, so values from an earlier showing do not
    // reach the view.
    if (const auto* dashboard = panel->FindChild(ParentsPanel::DashboardName); Shown(dashboard)) {
        view.dashboard = true;
        ReadDashboard(*dashboard, view);
    }
    view.popup = Shown(panel->FindChild(ParentsPanel::PopupName));
    if (const auto* screen = panel->FindChild(ParentsPanel::ParametersName); Shown(screen)) {
        view.parameters = true;
        ReadParameters(*screen, view);
    }
    return view;
}

} // namespace TovixCli
