#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/Forward.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Component.h"

namespace TovixApp {

class accesParentsDashboard;

// The parents' birth-date gate: day, month and year typed in three fields, passed by adults
// only (from noon of the 18th birthday), following the add-profile mode of the linked
// multiplication gate.
class checkAge : public engine::Component {
public:
    static constexpr const char* ErrorState = "Error";

    engine::ComponentHandle<engine::InputField> dayText;
    engine::ComponentHandle<engine::InputField> monthText;
    engine::ComponentHandle<engine::InputField> yearText;
    engine::ComponentHandle<accesParentsDashboard> accessParent;
    engine::ComponentHandle<engine::Animator> errorAnim;

    engine::Event<> OnCheckOk;
    engine::Event<> OnCheckWrong;
    engine::Event<> GoWithAddProfile;
    engine::Event<> GoWithoutAddProfile;

    void checking();
    // Moves the typing on once a field is full: day to month, month to year, year closes.
    void checkNumCharInDay();
    void checkNumCharInMonth();
    void checkNumCharInYear();
    // With every field filled: a month above 12 becomes "01", then checkDayMax.
    void checkMonthMax();
    // A day past the end of its month (leap years counted) becomes "01".
    void checkDayMax();

    // True when a person born on that day is an adult at `now`; texts that are not whole
    // numbers, a month of 0 and dates past the calendar's range are not.
    static bool IsAdult(const std::string& day, const std::string& month, const std::string& year,
                        engine::WallClock::LocalTime now);

private:
    static std::string TextOf(const engine::ComponentHandle<engine::InputField>& field);
};

} // namespace TovixApp
