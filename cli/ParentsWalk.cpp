/*
 * Plays a scripted parent in the parental zone and records what its screens show. Run leads: it
 * gets past the gate, visits the dashboard of each child, and goes on to the parameters and the
 * profile page when the step's options ask for them. The methods press, swipe and type through the
 * runner, let frames run, and then read a new ParentsView to see what came of it. The screens open
 * one from another, so each part relies on the one before it, and the first failed Result ends the
 * walk.
 */
#include "cli/ParentsWalk.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/parents/ParentsPanel.h"
#include "app/parents/UIPArentParameters.h"
#include "cli/AppRunner.h"
#include "cli/AppSession.h"
#include "cli/AppTimeline.h"
#include "engine/scene/SceneObject.h"
#include "platform/phone/SimulatedBackendWrapper.h"

namespace TovixCli {

namespace {

using TovixApp::ParentsPanel;
using Result = ParentsWalk::Result;

// The kind under which this walk's records and printed lines are filed; the notes Step makes about
// values it cannot reach go under "warning" instead.
constexpr const char* kKind = "parents";
// Duration, language, spit pause, sound: the labels of the parameters screen, in that order.
constexpr int kDuration = 0;
constexpr int kLanguage = 1;
constexpr int kSpit = 2;
constexpr int kSound = 3;
// More presses than any value needs: a press that changes nothing stops sooner.
constexpr int kMostPresses = 64;

// Puts the reason on the error side of Result, so that a method can leave with `return Fail(...)`;
// an empty Result, `{}`, means success.
Result Fail(std::string reason) {
    return tl::unexpected(std::move(reason));
}

// Reads the whole number at the start of the text and ignores what follows it, so "120 sec" gives
// 120, which is how Step compares duration labels. Text that does not open with a number, such as
// "ON" or " 4" with its leading blank, gives none, and so does a number too large for an int.
std::optional<int> Number(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end == text.data()) {
        return std::nullopt;
    }
    return value;
}

// The right answer of a question "AxB".
std::optional<int> Product(const std::string& question) {
    // Splits at the first 'x' and needs a number right at the start of both halves: "3x4" gives 3
    // and 4, hence 12, while "3 x 4" gives none because its second half starts with a blank.
    const auto times = question.find('x');
    if (times == std::string::npos) {
        return std::nullopt;
    }
    const auto a = Number(question.substr(0, times));
    const auto b = Number(question.substr(times + 1));
    return a && b ? std::optional<int>(*a * *b) : std::nullopt;
}

std::string Marks(const ParentsView::Day& day) {
    if (day.morning && day.evening) {
        return "morning+evening";
    }
    return day.morning ? "morning" : day.evening ? "evening" : "none";
}

// Prints one mark per zone in the order given, with "-" for any negative step: {2, -1, 0} becomes
// "2 - 0".
std::string Steps(const std::vector<int>& zones) {
    std::vector<std::string> steps;
    for (const int step : zones) {
        steps.push_back(step < 0 ? "-" : std::to_string(step));
    }
    return fmt::format("{}", fmt::join(steps, " "));
}

// The zones stay plain numbers here, so a tooth without a colour is -1 in the record, where the
// printed line has "-" from Steps.
nlohmann::json RowJson(const ParentsView::Row& row) {
    return {{"hour", row.hour},       {"duration", row.duration}, {"day", row.day},
            {"quality", row.quality}, {"icon", row.icon},         {"zones", row.zones}};
}

// Keeps the order of the rows and any repeated name. Rename and Delete search this list to see
// whether the page has changed, and print it when a name is not found.
std::vector<std::string> Names(const ParentsView& view) {
    std::vector<std::string> names;
    for (const auto& profile : view.profiles) {
        names.push_back(profile.name);
    }
    return names;
}

} // namespace

// Takes a new reading on each call, so a view kept in a variable does not follow later frames.
// None means either that the app supplies no seam or that the zone is not showing; the seam is
// tested first because calling an empty std::function throws.
std::optional<ParentsView> ParentsWalk::View() {
    const auto& seam = runner_.timeline_.MenuSeams().parents;
    return seam ? seam(runner_.Engine()) : std::nullopt;
}

// The condition is tested before a frame is run, so one that already holds costs no time. A
// reading of none counts as not met, which lets the wait outlast a moment when the zone is not
// showing. On success no frame runs after the test, so the caller can read the same state again
// with View.
Result ParentsWalk::WaitFor(const std::function<bool(const ParentsView&)>& met, const std::string& what) {
    for (int frame = 0; frame <= runner_.BudgetFrames(); ++frame) {
        const auto view = View();
        if (view && met(*view)) {
            return {};
        }
        runner_.Frame();
    }
    return Fail(fmt::format("{} (after {:g} s)", what, AppRunner::kBudgetSeconds));
}

// Turns the seconds into a number of frames, rounded down, and runs frames until that many in a
// row brought no change: 0.5 s at 30 frames per second asks for 15. Any change starts the count
// again. When the budget runs out it returns without a word, so callers must read the view
// afterwards and judge for themselves.
void ParentsWalk::Settle(double seconds) {
    const int wanted = static_cast<int>(seconds * runner_.options_.fps);
    auto last = View();
    int stable = 0;
    for (int frame = 0; frame < runner_.BudgetFrames() && stable < wanted; ++frame) {
        runner_.Frame();
        auto now = View();
        // An unchanged view is not enough: a request still pending may yet change it, and a row
        // still sliding can look the same from one frame to the next. Either one sets the count
        // back to zero.
        const bool waiting = runner_.session_.Backend().PendingRequests() != 0 || (now && now->moving);
        // The comparison of profile rows covers the name and the waiting flag but not the object
        // handles, so a page built again with the same rows counts as unchanged.
        if (now == last && !waiting) {
            ++stable;
        } else {
            last = std::move(now);
            stable = 0;
        }
    }
}

Result ParentsWalk::Tap(const std::string& path) {
    engine::SceneObject* control = runner_.Control(path);
    if (control == nullptr) {
        return Fail(runner_.Missing(path));
    }
    return runner_.TapControl(*control, path);
}

// For buttons known from a row of the view and not by a path. A handle can outlive what it points
// to, so an object that is gone, destroyed or inactive gives the same failure; `name` serves only
// the messages and the tap's label.
Result ParentsWalk::TapHandle(const engine::ObjectHandle& handle, const std::string& name) {
    const auto control = handle.lock();
    if (control == nullptr || control->IsDestroyed() || !control->ActiveInHierarchy()) {
        return Fail(fmt::format("{} is not showing", name));
    }
    return runner_.TapControl(*control, name);
}

// Builds the step a script would hold for typing, with the path as its name and the text as its
// value, so the text goes in by the runner's own Type.
Result ParentsWalk::Type(const std::string& path, const std::string& text) {
    AppStep typing;
    typing.kind = AppStepKind::Type;
    typing.name = path;
    typing.value = text;
    return runner_.Type(typing);
}

// Each stage runs only while `done` holds, so the Result returned is that of the first stage to
// fail. The stages keep a fixed order whatever the order of the options: gate, dashboards,
// parameters, rename, delete.
Result ParentsWalk::Run(const AppStep& step) {
    if (!runner_.timeline_.MenuSeams().parents) {
        return Fail("this app tells nothing of a parental zone");
    }
    if (!View()) {
        return Fail(fmt::format("the parental zone ({}) is not showing", ParentsPanel::PanelName));
    }
    // An option left out and one given as empty text both come back as "", and the code below
    // takes that as not asked for.
    const auto option = [&step](const char* name) {
        const auto found = step.options.find(name);
        return found != step.options.end() ? found->second : std::string();
    };
    Result done = option("birth").empty() ? Gate() : Birth(option("birth"));
    if (done) {
        done = Dashboards();
    }
    // Any one of these five opens the parameters. With "child" alone, the screen is opened and
    // printed but nothing is stepped.
    const bool parameters = !option("child").empty() || !option("duration").empty() ||
                            !option("language").empty() || !option("spit").empty() ||
                            !option("sound").empty();
    if (done && parameters) {
        done = OpenParameters(option("child"));
        if (done && !option("duration").empty()) {
            // The target must equal the label's whole text, hence the added " sec": an option of
            // "120" looks for "120 sec", and Number gets 120 back out of it to choose the
            // direction.
            done = Step(kDuration, option("duration") + " sec", ParentsPanel::TimerMinusName,
                        ParentsPanel::TimerPlusName);
        }
        if (done && !option("language").empty()) {
            // An empty minus tells Step that there is only one button, so the value can only go
            // round forward. The spit pause and the sound are stepped the same way.
            done = Step(kLanguage, option("language"), "", ParentsPanel::LanguagePlusName);
        }
        if (done && !option("spit").empty()) {
            // "on" asks for the label "ON"; any other text that is not empty asks for "OFF".
            done = Step(kSpit, option("spit") == "on" ? "ON" : "OFF", "", ParentsPanel::SpitButtonName);
        }
        if (done && !option("sound").empty()) {
            done = Step(kSound, option("sound") == "on" ? "ON" : "OFF", "", ParentsPanel::SoundButtonName);
        }
        if (done) {
            PrintParameters("parameters set");
        }
    }
    const std::string rename = option("rename");
    if (done && (!rename.empty() || !option("delete").empty())) {
        done = OpenProfiles();
        if (done && !rename.empty()) {
            // The option reads "old=new" and is split at the first '=', so "Tom=Ben" gives "Tom"
            // and "Ben". The new name may hold a further '=', the old one may not.
            const auto equals = rename.find('=');
            done = Rename(rename.substr(0, equals), rename.substr(equals + 1));
        }
        // Deleting comes after renaming, so with both options given the name to delete is looked
        // up among the names as they stand after the rename.
        if (done && !option("delete").empty()) {
            done = Delete(option("delete"));
        }
    }
    return done;
}

// Waits for a question that Product can solve and not just for the gate, since the screen may show
// before its text is ready.
Result ParentsWalk::Gate() {
    if (auto shown = WaitFor([](const ParentsView& view) { return view.gate && Product(view.question); },
                             "the gate shows no question");
        !shown) {
        return shown;
    }
    // Both dereferences rely on the wait above: it returned on a view with a solvable question,
    // and no frame has run since.
    const ParentsView view = *View();
    const int right = *Product(view.question);
    runner_.timeline_.Record(kKind,
                             fmt::format("gate {}  answers {}", view.question, fmt::join(view.answers, " ")),
                             {{"what", "gate"}, {"question", view.question}, {"answers", view.answers}});
    // The answers are compared as text, and the place of the match numbers the button. For "3x4"
    // with the answers 10, 12 and 15, the match is at index 1, so the path ends in the answer
    // prefix followed by 1.
    const auto answer = std::find(view.answers.begin(), view.answers.end(), std::to_string(right));
    if (answer == view.answers.end()) {
        return Fail(fmt::format("no answer of the gate shows {}", right));
    }
    const std::string button = fmt::format("{}/{}{}", ParentsPanel::GateName, ParentsPanel::AnswerPrefix,
                                           answer - view.answers.begin());
    runner_.timeline_.Record(kKind, fmt::format("gate answered {}", right),
                             {{"what", "answer"}, {"answer", right}});
    if (auto tapped = Tap(button); !tapped) {
        return tapped;
    }
    return WaitFor([](const ParentsView& shown) { return shown.dashboard; },
                   "the right answer did not open the dashboard");
}

// The other way past the gate. It needs only the gate itself, not its question, because it leaves
// by the birth-date button.
Result ParentsWalk::Birth(const std::string& date) {
    if (auto shown = WaitFor([](const ParentsView& view) { return view.gate; }, "the gate is not showing");
        !shown) {
        return shown;
    }
    if (auto tapped = Tap(fmt::format("{}/{}", ParentsPanel::GateName, ParentsPanel::BirthButtonName));
        !tapped) {
        return tapped;
    }
    if (auto shown = WaitFor([](const ParentsView& view) { return view.birthGate; },
                             "the birth-date check did not open");
        !shown) {
        return shown;
    }
    // Cuts day/month/year at its two slashes: in "05/03/1980" they stand at 2 and 5, which gives
    // "05", then two characters from position 3, "03", then "1980". The parts keep the order of
    // the field names below and are typed as written, with leading zeros.
    const auto first = date.find('/');
    const auto second = date.find('/', first + 1);
    const std::string parts[] = {date.substr(0, first), date.substr(first + 1, second - first - 1),
                                 date.substr(second + 1)};
    const char* fields[] = {"dayText", "monthText", "yearText"};
    for (int i = 0; i < 3; ++i) {
        if (auto typed = Type(fmt::format("{}/{}", ParentsPanel::BirthGateName, fields[i]), parts[i]);
            !typed) {
            return typed;
        }
    }
    if (auto tapped = Tap(fmt::format("{}/{}", ParentsPanel::BirthGateName, ParentsPanel::CheckButtonName));
        !tapped) {
        return tapped;
    }
    // Settles instead of waiting for the dashboard, because a refusal is an outcome too: it has to
    // be recorded with "accepted" false before the step fails.
    Settle(AppRunner::kQuietSeconds / 2);
    const auto view = View();
    const bool open = view && view->dashboard;
    runner_.timeline_.Record(kKind, fmt::format("birth date {} {}", date, open ? "accepted" : "refused"),
                             {{"what", "birth"}, {"date", date}, {"accepted", open}});
    if (!open) {
        return Fail(fmt::format("the birth date {} did not open the dashboard", date));
    }
    return {};
}

// The zone is left to settle first, so that the row of children is at rest when its centre is
// read. An account without children is no failure: it leaves one record whose child is null.
Result ParentsWalk::Dashboards() {
    Settle(AppRunner::kQuietSeconds / 2);
    auto view = View();
    if (!view || !view->dashboard) {
        return Fail("the dashboard is not showing");
    }
    if (view->children.empty()) {
        runner_.timeline_.Record(kKind, "dashboard: no child on the account",
                                 {{"what", "dashboard"}, {"child", nullptr}});
        return {};
    }
    // The centred child first, then the others in row order.
    const int first = view->centred;
    // The order is fixed before the first slide, since `centred` changes with each one. With three
    // children and the second centred it is 1, 0, 2, so the first visit needs no swipe and the
    // last one needs the row to pass the middle child again.
    std::vector<int> order{first};
    for (int i = 0; i < static_cast<int>(view->children.size()); ++i) {
        if (i != first) {
            order.push_back(i);
        }
    }
    for (const int index : order) {
        if (auto slid = SlideTo(index); !slid) {
            return slid;
        }
        // SlideTo succeeds only on a view with the dashboard showing and the child centred, and
        // runs no frame after that reading, so this view is present and is that child's.
        PrintDashboard(*View());
    }
    return {};
}

// Gives the same view twice: first as one record with all its fields, then as indented lines for a
// reader. The child's name is the user name on the screen, not the carousel's item, so the output
// shows whose data the zone really displays.
void ParentsWalk::PrintDashboard(const ParentsView& view) {
    AppTimeline& timeline = runner_.timeline_;
    const std::string child = view.userName;
    nlohmann::json days = nlohmann::json::array();
    std::vector<std::string> columns;
    for (const auto& day : view.days) {
        days.push_back({{"letter", day.letter}, {"morning", day.morning}, {"evening", day.evening}});
        columns.push_back(fmt::format("{} {}", day.letter, Marks(day)));
    }
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : view.rows) {
        rows.push_back(RowJson(row));
    }
    timeline.Record(
        kKind, fmt::format("dashboard of {}", child),
        {{"what", "dashboard"},
         {"child", child},
         {"days", days},
         {"title", view.title},
         {"average", view.duration},
         {"coverage", view.coverage},
         {"message", view.message.empty() ? nlohmann::json(nullptr) : nlohmann::json(view.message)},
         {"rows", rows}});
    timeline.Print(kKind, fmt::format("  days {}", fmt::join(columns, " | ")));
    timeline.Print(kKind, fmt::format("  title {}", view.title));
    timeline.Print(kKind, fmt::format("  average {}  coverage {}", view.duration, view.coverage));
    if (!view.message.empty()) {
        timeline.Print(kKind, fmt::format("  check-up {}", view.message));
    }
    for (const auto& row : view.rows) {
        timeline.Print(kKind, fmt::format("  check-up {}  {}  {}  {}  {}  teeth {}", row.hour, row.duration,
                                          row.day, row.quality, row.icon, Steps(row.zones)));
    }
}

// Swipes once, settles and reads the row again, choosing the direction anew each time, so it does
// not count on a swipe moving the row by exactly one child. From child 0 to child 2 it swipes left
// until 2 is centred. A swipe that leaves the same child centred fails at once, and kMostPresses
// bounds the rest.
Result ParentsWalk::SlideTo(int index) {
    for (int swipes = 0; swipes <= kMostPresses; ++swipes) {
        const auto view = View();
        if (!view || !view->dashboard) {
            return Fail("the dashboard is not showing");
        }
        if (view->centred == index) {
            return {};
        }
        AppStep swipe;
        swipe.kind = AppStepKind::Swipe;
        // The row follows the finger: to the left for the next child.
        swipe.name = index > view->centred ? "left" : "right";
        if (auto swiped = runner_.Swipe(swipe); !swiped) {
            return swiped;
        }
        Settle(AppRunner::kQuietSeconds / 2);
        const auto after = View();
        if (!after || after->centred == view->centred) {
            return Fail(fmt::format("a swipe {} did not move the children's row", swipe.name));
        }
    }
    return Fail("the children's row never reached its child");
}

// An empty name means the child centred now. After Dashboards that is the last child visited, not
// the one the zone opened on.
Result ParentsWalk::OpenParameters(const std::string& child) {
    auto view = View();
    if (!view || !view->dashboard) {
        return Fail("the dashboard is not showing");
    }
    if (!child.empty()) {
        const auto found = std::find(view->children.begin(), view->children.end(), child);
        if (found == view->children.end()) {
            return Fail(fmt::format("no child named {} on the dashboard; the children are: {}", child,
                                    fmt::join(view->children, ", ")));
        }
        // `children` is in row order, so the distance from its start is the index SlideTo wants.
        // Of two children with the same name, the first is taken.
        if (auto slid = SlideTo(static_cast<int>(found - view->children.begin())); !slid) {
            return slid;
        }
    }
    // Read before the tap, while the dashboard still shows whose parameters are about to open.
    const std::string shown = View()->userName;
    if (auto tapped =
            Tap(fmt::format("{}/{}", ParentsPanel::DashboardName, ParentsPanel::ParametersButtonName));
        !tapped) {
        return tapped;
    }
    if (auto open =
            WaitFor([](const ParentsView& now) { return now.parameters; }, "the parameters did not open");
        !open) {
        return open;
    }
    Settle(AppRunner::kQuietSeconds / 4);
    PrintParameters(fmt::format("parameters of {}", shown));
    return {};
}

// Presses a button until the label reads exactly as the target. A value the control cannot reach
// gives a warning and still counts as success, so the options after it are set too; only a screen
// that is not showing or a failed tap is a failure.
Result ParentsWalk::Step(int label, const std::string& target, const std::string& minus,
                         const std::string& plus) {
    const auto wanted = Number(target);
    std::optional<bool> down;
    for (int press = 0; press < kMostPresses; ++press) {
        const auto view = View();
        if (!view || !view->parameters) {
            return Fail("the parameters are not showing");
        }
        const std::string before = view->labels[static_cast<std::size_t>(label)];
        if (before == target) {
            return {};
        }
        // The duration goes one way to its value and stops once there or past it, as its steps
        // may not meet it; the others go round.
        const auto now = Number(before);
        if (!minus.empty() && now && wanted) {
            // The first press fixes the direction, and needing the other one later means the
            // target was passed. Were the labels 60, 90 and 120 sec and the target 100 sec, the
            // presses from 60 would go up to 120; there 100 lies below, so it stops at 120 instead
            // of swinging between 90 and 120 for ever.
            if (down && *down != (*wanted < *now)) {
                runner_.timeline_.Note(
                    "warning", fmt::format("{} lies between two steps: it stays at {}", target, before));
                return {};
            }
            down = *wanted < *now;
        }
        // Without a direction, as for the labels that have no minus button, the plus button is
        // pressed.
        const std::string& button = down.value_or(false) ? minus : plus;
        if (auto tapped = Tap(fmt::format("MainMenu/{}", button)); !tapped) {
            return tapped;
        }
        Settle(AppRunner::kQuietSeconds / 4);
        const auto after = View();
        const std::string shown = after ? after->labels[static_cast<std::size_t>(label)] : std::string();
        // The labels that go round are given as many presses as there are languages, enough to see
        // each language once. With three languages the third press ends the round, and if the
        // target still does not show, it is not on offer.
        const bool round = label != kDuration &&
                           press + 1 >= static_cast<int>(TovixApp::UIPArentParameters::languages.size());
        if (shown == before || (round && shown != target)) {
            runner_.timeline_.Note(
                "warning", fmt::format("{} changes nothing: it stays at {}, not {}", button, shown, target));
            return {};
        }
    }
    return {};
}

// Adds to the output only: with no zone showing it leaves no record and reports no failure.
void ParentsWalk::PrintParameters(const std::string& what) {
    const auto view = View();
    if (!view) {
        return;
    }
    const auto& labels = view->labels;
    runner_.timeline_.Record(kKind,
                             fmt::format("{}: duration {}, language {}, spit pause {}, sound {}", what,
                                         labels[kDuration], labels[kLanguage], labels[kSpit], labels[kSound]),
                             {{"what", "parameters"},
                              {"duration", labels[kDuration]},
                              {"language", labels[kLanguage]},
                              {"spit", labels[kSpit]},
                              {"sound", labels[kSound]}});
}

// The profile page is reached from the parameters. If an earlier option has opened them they are
// used as they are; otherwise they are opened for the child now centred.
Result ParentsWalk::OpenProfiles() {
    auto view = View();
    if (!view || !view->parameters) {
        if (auto opened = OpenParameters(""); !opened) {
            return opened;
        }
    }
    if (auto tapped = Tap(fmt::format("MainMenu/{}", ParentsPanel::ProfilesButtonName)); !tapped) {
        return tapped;
    }
    // Waits for a first profile as well as for the page, because Rename and Delete look up their
    // rows in the list at once.
    if (auto shown = WaitFor([](const ParentsView& now) { return now.profilesPage && !now.profiles.empty(); },
                             "the profile page shows no profile");
        !shown) {
        return shown;
    }
    Settle(AppRunner::kQuietSeconds / 4);
    PrintProfiles();
    return {};
}

// Expects the profile page to be open, as OpenProfiles leaves it. `row` points into `view`, so the
// view must be kept for as long as the row is used.
Result ParentsWalk::Rename(const std::string& from, const std::string& to) {
    const auto view = View();
    const auto row =
        std::find_if(view->profiles.begin(), view->profiles.end(),
                     [&from](const ParentsView::ProfileRow& profile) { return profile.name == from; });
    if (row == view->profiles.end()) {
        return Fail(fmt::format("no profile named {} on the profile page; the profiles are: {}", from,
                                fmt::join(Names(*view), ", ")));
    }
    if (auto tapped = TapHandle(row->edit, fmt::format("the edit button of {}", from)); !tapped) {
        return tapped;
    }
    if (auto open = WaitFor([](const ParentsView& now) { return now.popup; }, "the edit popup did not open");
        !open) {
        return open;
    }
    if (auto typed = Type(fmt::format("{}/NewProfileName", ParentsPanel::PopupName), to); !typed) {
        return typed;
    }
    if (auto tapped = Tap(fmt::format("{}/Ok", ParentsPanel::PopupName)); !tapped) {
        return tapped;
    }
    // Both signs are needed: the popup may close before the list has the new name, and the name
    // alone does not tell that the popup is out of the way for the next press.
    if (auto renamed = WaitFor(
            [&to](const ParentsView& now) {
                const auto names = Names(now);
                return !now.popup && std::find(names.begin(), names.end(), to) != names.end();
            },
            fmt::format("the profile page never showed {}", to));
        !renamed) {
        return renamed;
    }
    Settle(AppRunner::kQuietSeconds / 2);
    PrintProfiles();
    return {};
}

// Deleting takes two presses in the profile's row, first the delete button and then the yes
// button. It expects the page to be open, as Rename does.
Result ParentsWalk::Delete(const std::string& name) {
    const auto view = View();
    const auto row =
        std::find_if(view->profiles.begin(), view->profiles.end(),
                     [&name](const ParentsView::ProfileRow& profile) { return profile.name == name; });
    if (row == view->profiles.end()) {
        return Fail(fmt::format("no profile named {} on the profile page; the profiles are: {}", name,
                                fmt::join(Names(*view), ", ")));
    }
    // Taken from the row found by name before anything is pressed, so that the confirmation goes
    // to the same row as the delete button.
    const engine::ObjectHandle yes = row->yes;
    if (auto tapped = TapHandle(row->remove, fmt::format("the delete button of {}", name)); !tapped) {
        return tapped;
    }
    // TapHandle refuses a button that is not active, so the press on delete gets a frame to take
    // effect before the yes button is tried.
    runner_.Frame();
    if (auto tapped = TapHandle(yes, fmt::format("the yes button of {}", name)); !tapped) {
        return tapped;
    }
    if (auto gone = WaitFor(
            [&name, this](const ParentsView& now) {
                const auto names = Names(now);
                // A name gone from the list does not end the wait while a request is pending,
                // since the backend has not answered yet. An empty list counts as gone, so the
                // last profile can be deleted too.
                return runner_.session_.Backend().PendingRequests() == 0 &&
                       std::find(names.begin(), names.end(), name) == names.end();
            },
            fmt::format("the profile page still shows {}", name));
        !gone) {
        return gone;
    }
    // The page is built again a moment after the backend's answer.
    Settle(TovixApp::UIPArentParameters::ProfilesDelay + AppRunner::kQuietSeconds / 2);
    PrintProfiles();
    return {};
}

// With no zone showing, the record has an empty list and its line reads "none", the same as for a
// page without profiles.
void ParentsWalk::PrintProfiles() {
    const auto view = View();
    const std::vector<std::string> names = view ? Names(*view) : std::vector<std::string>{};
    runner_.timeline_.Record(
        kKind,
        fmt::format("profiles: {}", names.empty() ? "none" : fmt::format("{}", fmt::join(names, ", "))),
        {{"what", "profiles"}, {"profiles", names}});
}

} // namespace TovixCli
