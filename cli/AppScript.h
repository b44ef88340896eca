#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace TovixCli {

// What one line of a user's script does.
enum class AppStepKind {
    Tap,          // tap NAME
    TapLink,      // tap-link NAME
    TapAt,        // tap-at X Y
    Type,         // type NAME TEXT
    Toggle,       // toggle NAME on|off
    Keys,         // keys DIGITS
    Popup,        // popup 1|2|overlay
    Back,         // back
    Swipe,        // swipe left|right|up|down
    Drag,         // drag X Y DX DY
    OpenLink,     // open-link EMAIL
    Consent,      // consent EMAIL yes|no
    Wait,         // wait N s|frames
    Restart,      // restart
    NewPhone,     // new-phone
    Backend,      // backend silent|answering
    Play,         // play [--skill X] [--seed N]
    Parents,      // parents [--birth DD/MM/YYYY] [--child NAME] [--duration S] ...
    List,         // list
    ExpectScreen, // expect screen NAME
    ExpectScene,  // expect scene NAME
    ExpectPopup,  // expect popup NAME|none
    ExpectText,   // expect text CONTROL TEXT
    ExpectPanel,  // expect panel NAME
    Show,         // show NAME: a view or a report
    Tour,         // tour NAME
    TapItem,      // tap-item ID
    Buy,          // buy ID
};

// One step as read; only the fields of its kind are set.
struct AppStep {
    AppStepKind kind = AppStepKind::List;
    int line = 0;     // from 1
    std::string text; // the line as written, without the blanks around it
    // Acts without waiting for the change it causes.
    bool now = false;

    std::string name;  // the control, link, e-mail address, screen, scene, panel or popup ("none": no
                       // popup), the swipe's direction, the view or report shown, the tour taken, the
                       // shop item
    std::string value; // the text typed or expected, the keypad digits
    float x = 0;       // tap-at and drag, pixels from the bottom-left corner
    float y = 0;
    float dx = 0; // drag: how far the finger moves, in pixels, right and up
    float dy = 0;
    bool on = false;   // toggle on, consent given, backend silent
    int option = 0;    // popup: 1 or 2; 0 for the overlay
    double amount = 0; // wait: seconds, or whole frames
    bool frames = false;
    std::optional<double> skill;       // play
    std::optional<std::uint32_t> seed; // play
    // parents: each option given with a value, by its name without the dashes.
    std::map<std::string, std::string> options;
};

// A script that cannot be read: the line (from 1) and why.
class AppScriptError : public std::runtime_error {
public:
    AppScriptError(int line, const std::string& reason);
    int Line() const { return line_; }
    const std::string& Reason() const { return reason_; }

private:
    int line_;
    std::string reason_;
};

// The language of the desktop runner's scripted user: one step a line, blank lines and lines
// starting with '#' ignored, words split by blanks, "..." for a word with blanks (with \" for a
// quote and \\ for a backslash inside). An action can take the prefix `now`.
class AppScript {
public:
    AppScript() = delete;

    // Every step, in order; the first line that cannot be read is an AppScriptError.
    static std::vector<AppStep> Read(std::string_view script);

    // Fills each {name} of the script with its value, escaped to stand inside quotes (built-in
    // scripts quote their placeholders). A placeholder without a value, a value with a line
    // break, or a '{' that opens no placeholder is an AppScriptError of its line.
    static std::string Fill(std::string_view script, const std::map<std::string, std::string>& values);
};

} // namespace TovixCli
