/*
 * Draws a multiplication question after a short delay, fills the answer buttons and turns the
 * pressed answer into events. The routine started by launchCalcul writes the product into result
 * and the button texts into results; checkAnswer later compares the pressed text with that same
 * result. An accepted answer, right or wrong, raises its events, then clears the add-profile mode
 * and empties the labels.
 */
#include "app/parents/accesParentsDashboard.h"

#include <algorithm>
#include <charconv>

#include "bridge/backend/HavloraBackendConnector.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"

namespace TovixApp {

namespace {

// Accepts a text only if the number uses it up: "12" gives 12, while "12a", an empty text and a
// value too large for int give nothing. Emptied buttons therefore count as no answer in
// checkAnswer.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// The old routine must stop first, since Question can pause halfway through filling results and
// two of them would write to the same list.
void accesParentsDashboard::launchCalcul() {
    StopAllRoutines();
    StartRoutine(Question());
}

engine::Routine accesParentsDashboard::Question() {
    co_await engine::WaitForSeconds(QuestionDelay);
    engine::Random& random = GetEngine().Rng();
    const int a = random.Range(MinFactor, MaxFactorExclusive);
    const int b = random.Range(MinFactor, MaxFactorExclusive);
    Show(calcul, std::to_string(a) + "x" + std::to_string(b));
    result = a * b;
    results = {std::to_string(result)};
    // Wrong answers are drawn until each button has a different text; a repeat waits a frame and
    // draws again. For 3x4 the draws start at 6 and stay below 24.
    while (results.size() < AnswersButtons.size()) {
        const std::string candidate = std::to_string(random.Range(result / 2, 2 * result));
        if (std::find(results.begin(), results.end(), candidate) != results.end()) {
            co_await engine::NextFrame();
            continue;
        }
        results.push_back(candidate);
    }
    // The order is that of texts, not of numbers: "100" comes before "56". It also hides the right
    // answer, which was put in first.
    std::sort(results.begin(), results.end());
    for (std::size_t i = 0; i < AnswersButtons.size(); ++i) {
        Show(AnswersButtons[i], results[i]);
    }
}

void accesParentsDashboard::checkAnswer(const std::string& rep) {
    const std::optional<int> answer = WholeNumber(rep);
    if (!answer) {
        return;
    }
    const bool right = *answer == result;
    const auto* connector = HavloraBackendConnector::Instance();
    const bool connected = connector != nullptr && connector->IsConnected();
    // An ignored local profile sends a right answer down the branch without connection; a wrong
    // answer looks at the connection alone.
    const bool localIgnored = connected && ignoreIfLocalAccount && connector->IsProfileLocal();
    if (right) {
        OncalculRight.Raise();
        if (connected && !localIgnored) {
            (addProfileMode ? OncalculRightAddProfile : OncalculRightWithConnection).Raise();
        } else {
            (addProfileMode ? OncalculRightAddProfileWithoutConnection : OncalculRightWithoutConnection)
                .Raise();
        }
    } else {
        (connected ? OncalculWrong : OncalculWrongWithoutConnection).Raise();
    }
    // Cleared after the events above, which are chosen by it, so the mode lasts for one accepted
    // answer.
    addProfileMode = false;
    closePopup();
}

void accesParentsDashboard::closePopup() {
    for (const auto& label : AnswersButtons) {
        Show(label, "");
    }
    Show(calcul, "");
}

void accesParentsDashboard::Show(const engine::ComponentHandle<engine::Text>& label,
                                 const std::string& text) const {
    if (const auto shown = label.lock()) {
        shown->text = text;
    }
}

} // namespace TovixApp
