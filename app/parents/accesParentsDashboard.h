#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// The parents' multiplication gate: a question of two factors from 3 to 8 and one answer per
// button, the right one among distinct wrong ones between half and twice it, shown sorted as
// texts. Each answer raises the events of the connection state and the add-profile mode; what
// they open is wired in the scene.
class accesParentsDashboard : public engine::Component {
public:
    static constexpr float QuestionDelay = 0.75f;
    static constexpr int MinFactor = 3;
    static constexpr int MaxFactorExclusive = 9;

    // The answer buttons' labels: their number is the number of answers.
    std::vector<engine::ComponentHandle<engine::Text>> AnswersButtons;
    engine::ComponentHandle<engine::Text> calcul;

    engine::Event<> OncalculRight;
    engine::Event<> OncalculRightWithConnection;
    engine::Event<> OncalculRightAddProfile;
    engine::Event<> OncalculRightWithoutConnection;
    engine::Event<> OncalculRightAddProfileWithoutConnection;
    engine::Event<> OncalculWrong;
    engine::Event<> OncalculWrongWithoutConnection;

    bool ignoreIfLocalAccount = false;
    bool addProfileMode = false;
    std::int32_t result = 0;
    std::vector<std::string> results;

    // Stops the running question and draws a new one after the delay.
    void launchCalcul();
    void setAddProfileMode(bool val) { addProfileMode = val; }
    // `rep` is the pressed button's label; a label that is not a whole number is ignored.
    void checkAnswer(const std::string& rep);
    // Empties the question and every answer label.
    void closePopup();

protected:
    void OnEnable() override { launchCalcul(); }

private:
    engine::Routine Question();
    void Show(const engine::ComponentHandle<engine::Text>& label, const std::string& text) const;
};

} // namespace TovixApp
