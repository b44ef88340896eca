#pragma once

#include "engine/Forward.h"
#include "engine/scene/Prefab.h"

namespace TovixApp {

// The parental zone's content under the home scene's parents' panel: the multiplication gate and
// the birth-date gate, the dashboard (carousel of the children, seven-day calendar, check-up),
// the parameters screen with its profile page, and the profile edit popup. The gate shows first;
// a right answer or an adult's birth date opens the dashboard.
class ParentsPanel {
public:
    static constexpr const char* PanelName = "ParentalDashboard";
    static constexpr const char* GateName = "ParentsGate";
    static constexpr const char* BirthGateName = "BirthDateGate";
    static constexpr const char* BirthButtonName = "UseBirthDate";
    static constexpr const char* CheckButtonName = "CheckBirthDate";
    static constexpr const char* DashboardName = "Dashboard";
    static constexpr const char* CarouselName = "Carousel";
    static constexpr const char* UserNameName = "userName";
    static constexpr const char* QuestionName = "calcul";
    // Followed by 0 to Answers - 1; each holds its label "Text".
    static constexpr const char* AnswerPrefix = "AnswersButtons";
    static constexpr const char* CalendarName = "Calendar";
    static constexpr const char* CheckUpName = "CheckUp";
    static constexpr const char* ParametersButtonName = "OpenParameters";
    static constexpr const char* ParametersName = "Parameters";
    static constexpr const char* ProfilesButtonName = "OpenProfiles";
    static constexpr const char* BackButtonName = "Back";
    static constexpr const char* PopupName = "PopupEditProfil";
    static constexpr const char* TimerMinusName = "TimerMinus";
    static constexpr const char* TimerPlusName = "TimerPlus";
    static constexpr const char* LanguageMinusName = "LanguageMinus";
    static constexpr const char* LanguagePlusName = "LanguagePlus";
    static constexpr const char* SpitButtonName = "SpitSwitch";
    static constexpr const char* SoundButtonName = "SoundSwitch";
    static constexpr int Answers = 4;
    static constexpr int TimerStep = 15;       // seconds a press
    static constexpr int ToothViewsPerRow = 6; // one per zone and a second upper-incisor view
    static constexpr const char* TitleTemplate = "[DAYWEEK] [DAYNUM] [MONTH] - [DAYWEEK2] [DAYNUM2] [MONTH2]";
    static constexpr const char* RowDayTemplate = "[DAYWEEK] [DAYNUM] [MONTH] [HOUR]";
    // Texts.
    static constexpr const char* NoBrushKey = "parents_no_brush";
    static constexpr const char* ConsentWaitingKey = "parents_consent_waiting";

    ParentsPanel() = delete;

    // Builds the content under `panel`; the parameters screen takes its profile provider and the
    // audio mixer (made from the settings when the container has none) from `container`.
    static void Build(engine::SceneObject& panel, const engine::Container& container);
    // One check-up row and one profile row.
    static engine::Prefab CheckUpRowTemplate();
    static engine::Prefab ProfileRowTemplate();
};

} // namespace TovixApp
