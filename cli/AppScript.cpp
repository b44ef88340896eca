/*
 * Turns the text of a user script into a list of typed steps, and fills the placeholders of a
 * script template beforehand. Reading goes line by line: a line is cut into words, its first word
 * (after an optional "now") picks a row of a constant table, and that row's reader checks the
 * remaining words and stores them in the step. The readers raise plain reasons without knowing
 * their line; the line reader adds the number and rethrows. Filling escapes values the way the
 * word splitter unescapes them, so filled text has to go through the reader to get its values
 * back. Nothing is kept between calls.
 */
#include "cli/AppScript.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include <fmt/format.h>

#include "core/utils/TextParse.h"

namespace TovixCli {

namespace {

// Beyond these a wait is a typing mistake, not a plan: it would run for hours.
constexpr double kLongestWaitSeconds = 3600;
constexpr int kLongestWaitFrames = 1'000'000;
// Farther than any screen is wide.
constexpr int kLongestMove = 100'000;

// A line feed is missing here because Read has already cut the script at it. The carriage return
// counts as blank, so a script saved with CRLF line ends reads the same as one with LF.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Keeps whether the word stood in quotes, since the text alone can't tell tap from "tap", and
// keywords and fixed choices accept just the bare form. A word with empty text can come only from
// a quoted "".
struct Word {
    std::string text;
    bool quoted = false;
};
using Words = std::vector<Word>;

// The words of one line, up to a '#' that starts a word outside quotes.
Words Split(std::string_view line, int number) {
    Words words;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i])) {
            ++i;
        }
        // A '#' is tested only where a word would begin, so a#b stays one word while a #b drops
        // the rest of the line.
        if (i == line.size() || line[i] == '#') {
            return words;
        }
        Word word;
        if (line[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash as the last character leaves the loop with closed still false,
                    // so it is reported below as a missing closing quote rather than read past the
                    // end of the line.
                    if (i == line.size()) {
                        break;
                    }
                    const char escaped = line[i++];
                    if (escaped != '"' && escaped != '\\') {
                        throw AppScriptError(number, fmt::format("unknown escape \\{} in a quoted text (only "
                                                                 "\\\" and \\\\ are known)",
                                                                 escaped));
                    }
                    // The escaped character is added without being looked at again, so \" puts a
                    // quote into the text and doesn't end it.
                    word.text += escaped;
                    continue;
                }
                word.text += c;
            }
            if (!closed) {
                throw AppScriptError(number, "a quoted text has no closing quote");
            }
            // Refuses "a"b, which could otherwise be taken for one word or two. A '#' right after
            // the closing quote is refused too: a comment needs a blank before it.
            if (i < line.size() && !IsBlank(line[i])) {
                throw AppScriptError(number, "a closing quote must end its word");
            }
        } else {
            while (i < line.size() && !IsBlank(line[i])) {
                if (line[i] == '"') {
                    throw AppScriptError(number, "a quote inside a word: quote the whole word");
                }
                word.text += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
}

// Reads the words after a step's keyword into the step, or raises the reason (a plain
// std::invalid_argument, given its line by the reader).
using Reader = void (*)(AppStep& step, const Words& arguments);

// One row of the step table, tying a keyword to the kind it yields, to whether "now" may precede
// it, and to the function that reads its arguments.
struct Grammar {
    std::string_view keyword;
    AppStepKind kind;
    // As the errors show it.
    std::string_view usage;
    // An action may be asked to act `now`.
    bool action;
    Reader read;
};

// Carries no line number, because the readers don't know it; ReadLine catches the exception and
// adds it. Being noreturn lets functions such as Choice end with a call to it and no return value.
[[noreturn]] void Refuse(const std::string& reason) {
    throw std::invalid_argument(reason);
}

// Exactly these words; names must not be empty.
void Want(const Words& arguments, std::string_view usage, std::initializer_list<std::string_view> names,
          std::initializer_list<std::string_view> mayBeEmpty = {}) {
    // Words are checked from left to right, so the first missing or empty one is the one reported,
    // and surplus words are looked at last. Once this returns, a caller may index arguments up to
    // the count of names without checking the size again.
    std::size_t index = 0;
    for (const std::string_view name : names) {
        if (index >= arguments.size()) {
            Refuse(fmt::format("{}: {} is missing", usage, name));
        }
        // The exception is matched by the displayed name, so an entry of mayBeEmpty must be
        // spelled exactly as in names.
        const bool emptyAllowed = std::find(mayBeEmpty.begin(), mayBeEmpty.end(), name) != mayBeEmpty.end();
        if (arguments[index].text.empty() && !emptyAllowed) {
            Refuse(fmt::format("{}: {} is empty", usage, name));
        }
        ++index;
    }
    if (arguments.size() > index) {
        Refuse(fmt::format("{}: extra word \"{}\"", usage, arguments[index].text));
    }
}

// Returns true for the word passed as yes and false for the one passed as no; anything else is
// refused, a quoted "on" included.
bool Choice(const Word& word, std::string_view usage, std::string_view what, std::string_view yes,
            std::string_view no) {
    if (!word.quoted && word.text == yes) {
        return true;
    }
    if (!word.quoted && word.text == no) {
        return false;
    }
    Refuse(fmt::format("{}: {} is {} or {}, not \"{}\"", usage, what, yes, no, word.text));
}

float Pixels(const Word& word, std::string_view usage, std::string_view name) {
    const auto value = TovixCore::ParseFloat(word.text);
    // The finite test is needed beside the comparison: NaN < 0 is false, so NaN would otherwise
    // pass as a position.
    if (!value || !std::isfinite(*value) || *value < 0) {
        Refuse(fmt::format("{}: {} must be a number of pixels from 0, not \"{}\"", usage, name, word.text));
    }
    return *value;
}

// A movement in pixels, either way.
float Offset(const Word& word, std::string_view usage, std::string_view name) {
    const auto value = TovixCore::ParseFloat(word.text);
    // The limit applies to the distance in either direction, so -100000 and 100000 are both
    // accepted.
    if (!value || !std::isfinite(*value) || std::abs(*value) > kLongestMove) {
        Refuse(fmt::format("{}: {} must be a number of pixels from -{} to {}, not \"{}\"", usage, name,
                           kLongestMove, kLongestMove, word.text));
    }
    return *value;
}

// Shared by the steps whose single argument is a NAME. The usage passed in serves only to begin
// the error text.
void ReadName(AppStep& step, const Words& arguments, std::string_view usage) {
    Want(arguments, usage, {"NAME"});
    step.name = arguments[0].text;
}

void ReadTap(AppStep& step, const Words& arguments) {
    ReadName(step, arguments, "tap NAME");
}

void ReadTapLink(AppStep& step, const Words& arguments) {
    ReadName(step, arguments, "tap-link NAME");
}

void ReadTapAt(AppStep& step, const Words& arguments) {
    constexpr std::string_view usage = "tap-at X Y";
    Want(arguments, usage, {"X", "Y"});
    step.x = Pixels(arguments[0], usage, "X");
    step.y = Pixels(arguments[1], usage, "Y");
}

void ReadType(AppStep& step, const Words& arguments) {
    // Empty text is allowed here, so type NAME "" is a valid step; the name still has to be
    // non-empty.
    Want(arguments, "type NAME TEXT", {"NAME", "TEXT"}, {"TEXT"});
    step.name = arguments[0].text;
    step.value = arguments[1].text;
}

void ReadToggle(AppStep& step, const Words& arguments) {
    constexpr std::string_view usage = "toggle NAME on|off";
    Want(arguments, usage, {"NAME", "on|off"});
    step.name = arguments[0].text;
    step.on = Choice(arguments[1], usage, "the state", "on", "off");
}

void ReadKeys(AppStep& step, const Words& arguments) {
    constexpr std::string_view usage = "keys DIGITS";
    Want(arguments, usage, {"DIGITS"});
    // Want has already refused an empty word, so at least one digit is present. The digits stay
    // text, which keeps leading zeros: 007 is stored as three characters.
    for (const char c : arguments[0].text) {
        if (c < '0' || c > '9') {
            Refuse(fmt::format("{}: only the digits 0 to 9, not \"{}\"", usage, arguments[0].text));
        }
    }
    step.value = arguments[0].text;
}

void ReadPopup(AppStep& step, const Words& arguments) {
    constexpr std::string_view usage = "popup 1|2|overlay";
    Want(arguments, usage, {"1|2|overlay"});
    const std::string& which = arguments[0].text;
    if (which == "1" || which == "2") {
        // Turns the digit character into its number: '2' - '0' is 2. The overlay takes 0, which
        // neither numbered option uses.
        step.option = which[0] - '0';
    } else if (which == "overlay") {
        step.option = 0;
    } else {
        Refuse(fmt::format("{}: the popup's option 1 or 2, or its overlay, not \"{}\"", usage, which));
    }
}

void ReadNothing(std::string_view usage, const Words& arguments) {
    Want(arguments, usage, {});
}

void ReadBack(AppStep&, const Words& arguments) {
    ReadNothing("back", arguments);
}

void ReadSwipe(AppStep& step, const Words& arguments) {
    constexpr std::string_view usage = "swipe left|right|up|down";
    Want(arguments, usage, {"left|right|up|down"});
    const Word& direction = arguments[0];
    // A match returns from inside the loop, so the refusal below is reached only when no direction
    // fits. A quoted direction matches none of them.
    for (const std::string_view known : {"left", "right", "up", "down"}) {
        if (!direction.quoted && direction.text == known) {
            step.name = direction.text;
            return;
        }
    }
    Refuse(fmt::format("{}: the direction is left, right, up or down, not \"{}\"", usage, direction.text));
}

void ReadDrag(AppStep& step, const Words& arguments) {
    constexpr std::string_view usage = "drag X Y DX DY";
    Want(arguments, usage, {"X", "Y", "DX", "DY"});
    step.x = Pixels(arguments[0], usage, "X");
    step.y = Pixels(arguments[1], usage, "Y");
    // The start must lie at 0 or above, while the movement may be negative: drag 200 50 -120 0
    // starts at x 200 and moves 120 pixels to the left.
    step.dx = Offset(arguments[2], usage, "DX");
    step.dy = Offset(arguments[3], usage, "DY");
}

void ReadOpenLink(AppStep& step, const Words& arguments) {
    Want(arguments, "open-link EMAIL", {"EMAIL"});
    step.name = arguments[0].text;
}

void ReadConsent(AppStep& step, const Words& arguments) {
    constexpr std::string_view usage = "consent EMAIL yes|no";
    Want(arguments, usage, {"EMAIL", "yes|no"});
    step.name = arguments[0].text;
    step.on = Choice(arguments[1], usage, "the answer", "yes", "no");
}

void ReadWait(AppStep& step, const Words& arguments) {
    constexpr std::string_view usage = "wait N s|frames";
    Want(arguments, usage, {"N", "s|frames"});
    // Choice gives true for "s", hence the negation. The unit is read before the number because it
    // decides how N is parsed and which range applies.
    step.frames = !Choice(arguments[1], usage, "the unit", "s", "frames");
    const std::string& amount = arguments[0].text;
    if (step.frames) {
        const auto frames = TovixCore::ParseInteger<int>(amount);
        if (!frames || *frames < 1 || *frames > kLongestWaitFrames) {
            Refuse(fmt::format("{}: N must be a whole number of frames from 1 to {}, not \"{}\"", usage,
                               kLongestWaitFrames, amount));
        }
        step.amount = *frames;
    } else {
        const auto seconds = TovixCore::ParseFloat(amount);
        // Zero is refused but a fraction is fine: 0.5 s passes, 0 s does not, and exactly 3600 s
        // is the longest accepted.
        if (!seconds || !std::isfinite(*seconds) || *seconds <= 0 || *seconds > kLongestWaitSeconds) {
            Refuse(fmt::format("{}: N must be a number of seconds above 0 and at most {}, not \"{}\"", usage,
                               kLongestWaitSeconds, amount));
        }
        step.amount = *seconds;
    }
}

void ReadRestart(AppStep&, const Words& arguments) {
    ReadNothing("restart", arguments);
}

void ReadNewPhone(AppStep&, const Words& arguments) {
    ReadNothing("new-phone", arguments);
}

void ReadBackend(AppStep& step, const Words& arguments) {
    constexpr std::string_view usage = "backend silent|answering";
    Want(arguments, usage, {"silent|answering"});
    // True stands for silent, the first of the two words, and false for answering.
    step.on = Choice(arguments[0], usage, "the backend", "silent", "answering");
}

void ReadPlay(AppStep& step, const Words& arguments) {
    constexpr std::string_view usage = "play [--skill X] [--seed N]";
    // Walks the words in pairs, option then value, in any order. With no words the loop doesn't
    // run and both fields stay unset, which lets the step's user tell "not given" from a given 0.
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& option = arguments[i].text;
        if (option != "--skill" && option != "--seed") {
            Refuse(fmt::format("{}: unknown option \"{}\"", usage, option));
        }
        if (i + 1 == arguments.size()) {
            Refuse(fmt::format("{}: {} needs its value", usage, option));
        }
        const std::string& value = arguments[i + 1].text;
        if (option == "--skill") {
            const auto skill = TovixCore::ParseFloat(value);
            if (step.skill) {
                Refuse(fmt::format("{}: --skill is given twice", usage));
            }
            // Written as a negated range so that NaN is refused too: both comparisons are false
            // for it, and the negation turns that into a refusal.
            if (!skill || !(*skill >= 0 && *skill <= 1)) {
                Refuse(fmt::format("{}: --skill wants a number from 0 to 1, not \"{}\"", usage, value));
            }
            step.skill = *skill;
        } else {
            const auto seed = TovixCore::ParseInteger<std::uint32_t>(value);
            if (step.seed) {
                Refuse(fmt::format("{}: --seed is given twice", usage));
            }
            if (!seed) {
                Refuse(fmt::format("{}: --seed wants a whole number from 0 to 4294967295, not \"{}\"", usage,
                                   value));
            }
            step.seed = *seed;
        }
    }
}

// Every option with an empty value stands for one not given, so a scenario's unset options fall away.
void ReadParents(AppStep& step, const Words& arguments) {
    constexpr std::string_view usage =
        "parents [--birth DD/MM/YYYY] [--child NAME] [--duration S] [--language ENG|FRA|CHI] [--spit on|off] "
        "[--sound on|off] [--rename OLD=NEW] [--delete NAME]";
    constexpr std::string_view names[] = {"birth", "child", "duration", "language",
                                          "spit",  "sound", "rename",   "delete"};
    // True for a non-empty run of the characters 0 to 9. A sign, a blank or an empty part
    // therefore fails.
    const auto digits = [](std::string_view text) {
        return !text.empty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& option = arguments[i].text;
        // A word without the leading dashes becomes an empty name, which is not in the list, so
        // birth is refused just like --unknown.
        const std::string name = option.rfind("--", 0) == 0 ? option.substr(2) : std::string();
        if (std::find(std::begin(names), std::end(names), name) == std::end(names)) {
            Refuse(fmt::format("{}: unknown option \"{}\"", usage, option));
        }
        if (i + 1 == arguments.size()) {
            Refuse(fmt::format("{}: {} needs its value", usage, option));
        }
        const std::string& value = arguments[i + 1].text;
        // Skipped before the check for repeats and before the value checks, so --child "" --child
        // Ann counts as one use. The option's name has already been checked, so a misspelt one is
        // refused even with an empty value.
        if (value.empty()) {
            continue;
        }
        if (step.options.contains(name)) {
            Refuse(fmt::format("{}: {} is given twice", usage, option));
        }
        if (name == "birth") {
            const auto first = value.find('/');
            // When there is no first slash, npos is carried over, so the one test below covers
            // both a missing first and a missing second slash.
            const auto second = first == std::string::npos ? first : value.find('/', first + 1);
            // For 05/11/2019 first is 2 and second is 5, giving the parts 05, 11 and 2019. A third
            // slash lands in the last part and fails the digit test. This checks the shape, not
            // the number of digits in a part.
            if (second == std::string::npos || !digits(value.substr(0, first)) ||
                !digits(value.substr(first + 1, second - first - 1)) || !digits(value.substr(second + 1))) {
                Refuse(fmt::format("{}: --birth wants a date DD/MM/YYYY, not \"{}\"", usage, value));
            }
        } else if (name == "duration") {
            // At most four digits, so 0 to 9999.
            if (!digits(value) || value.size() > 4) {
                Refuse(fmt::format("{}: --duration wants whole seconds, not \"{}\"", usage, value));
            }
        } else if (name == "language") {
            if (value != "ENG" && value != "FRA" && value != "CHI") {
                Refuse(fmt::format("{}: --language wants ENG, FRA or CHI, not \"{}\"", usage, value));
            }
        } else if (name == "spit" || name == "sound") {
            if (value != "on" && value != "off") {
                Refuse(fmt::format("{}: {} wants on or off, not \"{}\"", usage, option, value));
            }
        } else if (name == "rename") {
            const auto equals = value.find('=');
            // Both sides of the first '=' must hold something: =Ann and Ann= are refused. The
            // value is stored whole, not split.
            if (equals == std::string::npos || equals == 0 || equals + 1 == value.size()) {
                Refuse(fmt::format("{}: --rename wants OLD=NEW, not \"{}\"", usage, value));
            }
        }
        // Stored as text under the name without dashes, also for durations and on/off values;
        // whoever runs the step converts them.
        step.options[name] = value;
    }
}

void ReadList(AppStep&, const Words& arguments) {
    ReadNothing("list", arguments);
}

void ReadShow(AppStep& step, const Words& arguments) {
    ReadName(step, arguments, "show NAME");
}

void ReadTour(AppStep& step, const Words& arguments) {
    ReadName(step, arguments, "tour NAME");
}

void ReadTapItem(AppStep& step, const Words& arguments) {
    Want(arguments, "tap-item ID", {"ID"});
    step.name = arguments[0].text;
}

void ReadBuy(AppStep& step, const Words& arguments) {
    Want(arguments, "buy ID", {"ID"});
    step.name = arguments[0].text;
}

void ReadExpect(AppStep& step, const Words& arguments) {
    constexpr std::string_view usage = "expect screen|scene|panel|popup|text ...";
    // Has to come before the copy below, since begin() + 1 on an empty list would be past its end.
    if (arguments.empty()) {
        Refuse(fmt::format("{}: what to expect is missing", usage));
    }
    const std::string& what = arguments[0].text;
    const Words rest(arguments.begin() + 1, arguments.end());
    if (what == "screen" || what == "scene" || what == "panel") {
        // Replaces the kind ReadLine took from the table, where the one "expect" row can name a
        // single kind for all its forms.
        step.kind = what == "screen"  ? AppStepKind::ExpectScreen
                    : what == "scene" ? AppStepKind::ExpectScene
                                      : AppStepKind::ExpectPanel;
        // The formatted usage is a temporary seen through a string_view; it lives until the call
        // ends, which is as long as Want needs it. Storing that view for later use would leave it
        // dangling.
        Want(rest, fmt::format("expect {} NAME", what), {"NAME"});
        step.name = rest[0].text;
    } else if (what == "popup") {
        step.kind = AppStepKind::ExpectPopup;
        // The word none is not treated apart here: it is stored as the name, and the step's user
        // must recognise it.
        Want(rest, "expect popup NAME|none", {"NAME|none"});
        step.name = rest[0].text;
    } else if (what == "text") {
        step.kind = AppStepKind::ExpectText;
        Want(rest, "expect text CONTROL TEXT", {"CONTROL", "TEXT"}, {"TEXT"});
        step.name = rest[0].text;
        step.value = rest[1].text;
    } else {
        Refuse(fmt::format("{}: nothing to expect named \"{}\"", usage, what));
    }
}

// The single list of steps: lookup and the "unknown step" message both go through it, so a new
// step needs its kind, its reader and a row here. The fourth column decides whether "now" is
// accepted. Row order is the order in which the error lists the keywords.
constexpr Grammar kGrammar[] = {
    {"tap", AppStepKind::Tap, "tap NAME", true, ReadTap},
    {"tap-link", AppStepKind::TapLink, "tap-link NAME", true, ReadTapLink},
    {"tap-at", AppStepKind::TapAt, "tap-at X Y", true, ReadTapAt},
    {"type", AppStepKind::Type, "type NAME TEXT", true, ReadType},
    {"toggle", AppStepKind::Toggle, "toggle NAME on|off", true, ReadToggle},
    {"keys", AppStepKind::Keys, "keys DIGITS", true, ReadKeys},
    {"popup", AppStepKind::Popup, "popup 1|2|overlay", true, ReadPopup},
    {"back", AppStepKind::Back, "back", true, ReadBack},
    {"swipe", AppStepKind::Swipe, "swipe left|right|up|down", true, ReadSwipe},
    {"drag", AppStepKind::Drag, "drag X Y DX DY", true, ReadDrag},
    {"open-link", AppStepKind::OpenLink, "open-link EMAIL", true, ReadOpenLink},
    {"consent", AppStepKind::Consent, "consent EMAIL yes|no", true, ReadConsent},
    {"wait", AppStepKind::Wait, "wait N s|frames", false, ReadWait},
    {"restart", AppStepKind::Restart, "restart", false, ReadRestart},
    {"new-phone", AppStepKind::NewPhone, "new-phone", false, ReadNewPhone},
    {"backend", AppStepKind::Backend, "backend silent|answering", true, ReadBackend},
    {"play", AppStepKind::Play, "play [--skill X] [--seed N]", false, ReadPlay},
    {"parents", AppStepKind::Parents, "parents [--birth DD/MM/YYYY] [--child NAME] ...", false, ReadParents},
    {"list", AppStepKind::List, "list", false, ReadList},
    {"show", AppStepKind::Show, "show NAME", false, ReadShow},
    {"tour", AppStepKind::Tour, "tour NAME", false, ReadTour},
    {"tap-item", AppStepKind::TapItem, "tap-item ID", true, ReadTapItem},
    {"buy", AppStepKind::Buy, "buy ID", true, ReadBuy},
    {"expect", AppStepKind::ExpectScreen, "expect screen|scene|panel|popup|text ...", false, ReadExpect},
};

// Returns a pointer into the constant table, valid for the whole run, or null when the word is no
// keyword.
const Grammar* FindGrammar(const Word& word) {
    if (word.quoted) {
        return nullptr;
    }
    for (const Grammar& grammar : kGrammar) {
        if (grammar.keyword == word.text) {
            return &grammar;
        }
    }
    return nullptr;
}

std::string Keywords() {
    std::vector<std::string_view> keywords;
    for (const Grammar& grammar : kGrammar) {
        keywords.push_back(grammar.keyword);
    }
    return fmt::format("{}", fmt::join(keywords, ", "));
}

// Gives no step for a blank or comment line. Otherwise every refusal leaves as an AppScriptError
// with this line's number, whether raised by the splitter, here or by a reader.
std::optional<AppStep> ReadLine(std::string_view line, int number) {
    Words words = Split(line, number);
    if (words.empty()) {
        return std::nullopt;
    }
    AppStep step;
    step.line = number;
    // Taken from the raw line, so it keeps the quotes, the "now" prefix and a trailing comment.
    step.text = std::string(TovixCore::Trim(line));
    std::size_t first = 0;
    if (!words[0].quoted && words[0].text == "now") {
        step.now = true;
        first = 1;
        if (words.size() == 1) {
            throw AppScriptError(number, "now: the action to do now is missing");
        }
    }
    const Grammar* grammar = FindGrammar(words[first]);
    if (grammar == nullptr) {
        throw AppScriptError(
            number, fmt::format("unknown step \"{}\" (the steps: {})", words[first].text, Keywords()));
    }
    if (step.now && !grammar->action) {
        throw AppScriptError(number,
                             fmt::format("now goes before an action, not before \"{}\"", grammar->keyword));
    }
    // Set before the reader runs, because ReadExpect overwrites it; the other order would turn
    // every expectation into a screen one.
    step.kind = grammar->kind;
    // Drops the keyword and a possible "now": for now tap Play, first is 1 and the arguments begin
    // at index 2.
    const Words arguments(words.begin() + static_cast<std::ptrdiff_t>(first) + 1, words.end());
    try {
        grammar->read(step, arguments);
    } catch (const std::invalid_argument& refused) {
        throw AppScriptError(number, refused.what());
    }
    return step;
}

bool IsPlaceholderChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

} // namespace

// what() carries the "line N: " prefix, while Reason() gives the bare text for a caller that shows
// the line in its own way.
AppScriptError::AppScriptError(int line, const std::string& reason)
    : std::runtime_error(fmt::format("line {}: {}", line, reason)), line_(line), reason_(reason) {}

std::vector<AppStep> AppScript::Read(std::string_view script) {
    std::vector<AppStep> steps;
    int number = 0;
    std::size_t start = 0;
    // With "a\nb" the lines start at 0 and 2, and the next start, 4, exceeds the size of 3 and
    // ends the loop. The <= also admits the empty line after a final line break, which yields no
    // step.
    while (start <= script.size()) {
        const std::size_t end = std::min(script.find('\n', start), script.size());
        // Counted for blank and comment lines too, so the number matches what an editor shows.
        ++number;
        if (auto step = ReadLine(script.substr(start, end - start), number)) {
            steps.push_back(std::move(*step));
        }
        start = end + 1;
    }
    return steps;
}

// Works in one pass and doesn't look at inserted values again, so a value containing {name} stays
// as it is. Placeholders are looked for in the whole text, comment lines included.
std::string AppScript::Fill(std::string_view script, const std::map<std::string, std::string>& values) {
    std::string filled;
    int line = 1;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (c == '\n') {
            ++line;
        }
        if (c != '{') {
            filled += c;
            continue;
        }
        std::size_t end = i + 1;
        while (end < script.size() && IsPlaceholderChar(script[end])) {
            ++end;
        }
        // Refuses {} with no name, a name cut off by the end of the script, and a name followed by
        // anything but '}'. A '}' on its own is copied like other characters.
        if (end == i + 1 || end == script.size() || script[end] != '}') {
            throw AppScriptError(line, "a '{' opens no placeholder {name}");
        }
        const std::string name(script.substr(i + 1, end - i - 1));
        const auto found = values.find(name);
        if (found == values.end()) {
            throw AppScriptError(line, fmt::format("no value for {{{}}}", name));
        }
        for (const char v : found->second) {
            // A line break would end the quoted word and let the rest of the value be read as
            // further steps. Refusing it also keeps the line numbers of the filled script equal to
            // those of the template.
            if (v == '\n' || v == '\r') {
                throw AppScriptError(line, fmt::format("the value of {{{}}} has a line break", name));
            }
            // The value a"b is written as a\"b, which Split reads back as a"b. Outside quotes
            // Split treats a backslash as an ordinary character, so this works only for a quoted
            // placeholder.
            if (v == '"' || v == '\\') {
                filled += '\\';
            }
            filled += v;
        }
        // Leaves i on the closing '}', which the loop's own increment then steps over.
        i = end;
    }
    return filled;
}

} // namespace TovixCli
