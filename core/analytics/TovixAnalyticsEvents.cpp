/*
 * Turns the rows of seven event enumerations into text and builds the events from that text. Each
 * constructor calls its class's static Name, which looks the row up in a constexpr table, and
 * passes the result to SingleEntryEvent, which copies it. The quoted strings are therefore what an
 * event carries, and the numbers of the enumerations do not travel. A row added to an enumeration
 * in the header needs its pair in the table here.
 */
#include "core/analytics/TovixAnalyticsEvents.h"

namespace TovixHavlora {

namespace {

using Action = TovixActionEvent::AppPanelState;
using Exit = TovixExitEvent::AppPanelState;
using Activity = TovixFirstActivityEvent::FirstActivityChoice;
using FirstGame = TovixFirstGameEvent::FirstGameChoice;
using Account = TovixAccountCreationEvent::AccountCreationChoice;
using ProfileChoice = TovixProfileCreationEvent::ProfileCreationChoice;
using Tutorial = TovixTutorialStepEvent::TutorialState;

// The text serves in two ways: as the value under "ActionAtState", or, when the caller gives a
// value, as both the event's name and its key. Changing a string, even the lower-case start of
// gameProgress, changes what is reported although the enumeration stays the same.
constexpr auto actionNames =
    TovixCore::MakeEnumNames<Action>({{Action::IntroSkipped, "IntroSkipped"},
                                      {Action::IntroPartial, "IntroPartial"},
                                      {Action::IntroComplete, "IntroComplete"},
                                      {Action::TutoSkipped, "TutoSkipped"},
                                      {Action::TutoPartial, "TutoPartial"},
                                      {Action::TutoComplete, "TutoComplete"},
                                      {Action::MaskWin, "MaskWin"},
                                      {Action::MaskLoose, "MaskLoose"},
                                      {Action::TakePhotoEndGame, "TakePhotoEndGame"},
                                      {Action::ParentalDashboardEnter, "ParentalDashboardEnter"},
                                      {Action::ShopAccess, "ShopAccess"},
                                      {Action::ItemBought, "ItemBought"},
                                      {Action::GalleryAccess, "GalleryAccess"},
                                      {Action::DisplayPhoto, "DisplayPhoto"},
                                      {Action::TakePhotoGallery, "TakePhotoGallery"},
                                      {Action::ChangeAvatar, "ChangeAvatar"},
                                      {Action::DeletePhoto, "DeletePhoto"},
                                      {Action::PhotoBoothAccess, "PhotoBoothAccess"},
                                      {Action::WheelUsed, "WheelUsed"},
                                      {Action::TakePhotoBooth, "TakePhotoBooth"},
                                      {Action::RecordPhotoBooth, "RecordPhotoBooth"},
                                      {Action::PauseButton, "PauseButton"},
                                      {Action::DiamondWin, "DiamondWin"},
                                      {Action::gameProgress, "gameProgress"},
                                      {Action::WordMapDuration, "WordMapDuration"},
                                      {Action::GameHour, "GameHour"},
                                      {Action::MouthCoverage, "MouthCoverage"},
                                      {Action::GameDuration, "GameDuration"},
                                      {Action::FaceDetectionDuration, "FaceDetectionDuration"}},
                                     "action panel state");

// AccountCreation and ProfileCreation are values inside an "ExitApp" event here. The events that
// bear those words as their names come from two other classes below.
constexpr auto exitNames =
    TovixCore::MakeEnumNames<Exit>({{Exit::AccountCreation, "AccountCreation"},
                                    {Exit::ProfileCreation, "ProfileCreation"},
                                    {Exit::GameplayPresentation, "GameplayPresentation"},
                                    {Exit::MapPresentation, "MapPresentation"},
                                    {Exit::Cinematic, "Cinematic"},
                                    {Exit::InGame, "InGame"},
                                    {Exit::ParentDashboard, "ParentDashboard"}},
                                   "exit panel state");

// Four of these rows, such as MaskWin, also exist in actionNames but under other numbers: MaskWin
// is 2 here and 6 there. A bare number therefore means nothing without its enumeration.
constexpr auto activityNames =
    TovixCore::MakeEnumNames<Activity>({{Activity::ParentalDashboard, "ParentalDashboard"},
                                        {Activity::Game, "Game"},
                                        {Activity::MaskWin, "MaskWin"},
                                        {Activity::MaskLoose, "MaskLoose"},
                                        {Activity::TakePhotoEndGame, "TakePhotoEndGame"},
                                        {Activity::CreatProfile, "CreatProfile"},
                                        {Activity::ParentalDashboardEnter, "ParentalDashboardEnter"}},
                                       "first activity choice");

constexpr auto firstGameNames = TovixCore::MakeEnumNames<FirstGame>(
    {{FirstGame::Completed, "Completed"}, {FirstGame::Quit, "Quit"}, {FirstGame::LeaveGame, "LeaveGame"}},
    "first game choice");

// ChooseToKeepGoing is also a row of profileNames, and both events use the key "Choice", so the
// event's name is what tells the two apart.
constexpr auto accountNames =
    TovixCore::MakeEnumNames<Account>({{Account::ChooseToCreateAccount, "ChooseToCreateAccount"},
                                       {Account::ChooseToKeepGoing, "ChooseToKeepGoing"}},
                                      "account creation choice");

constexpr auto profileNames =
    TovixCore::MakeEnumNames<ProfileChoice>({{ProfileChoice::ChooseToCreateProfile, "ChooseToCreateProfile"},
                                             {ProfileChoice::ChooseToKeepGoing, "ChooseToKeepGoing"}},
                                            "profile creation choice");

// Completed is a first-game row too; there it travels under "Choice", here under "State".
constexpr auto tutorialNames = TovixCore::MakeEnumNames<Tutorial>(
    {{Tutorial::Completed, "Completed"}, {Tutorial::DroppedOut, "DroppedOut"}}, "tutorial state");

} // namespace

// Being static, it can be called in the constructors' base initializers, before the object exists.
// A number without a row, such as one made by a cast, is left to RequireName.
std::string_view TovixActionEvent::Name(AppPanelState state) {
    return actionNames.RequireName(state);
}
// PauseButton, for example, gives the event "ActionApp" with "ActionAtState" = "PauseButton".
TovixActionEvent::TovixActionEvent(AppPanelState state)
    : SingleEntryEvent("ActionApp", "ActionAtState", Name(state)) {}
// ItemBought with "hat" gives the event "ItemBought" with "ItemBought" = "hat". An empty val is
// stored as it is; the choice between the two constructors is the caller's.
TovixActionEvent::TovixActionEvent(AppPanelState state, const std::string& val)
    : SingleEntryEvent(Name(state), Name(state), val) {}

std::string_view TovixExitEvent::Name(AppPanelState state) {
    return exitNames.RequireName(state);
}
// InGame, for example, gives "ExitApp" with "ExitAtState" = "InGame".
TovixExitEvent::TovixExitEvent(AppPanelState state)
    : SingleEntryEvent("ExitApp", "ExitAtState", Name(state)) {}

std::string_view TovixFirstActivityEvent::Name(FirstActivityChoice choice) {
    return activityNames.RequireName(choice);
}
// The key "Choice" is shared with the first-game, account and profile events, so a reader of the
// data has to look at the event's name first.
TovixFirstActivityEvent::TovixFirstActivityEvent(FirstActivityChoice choice)
    : SingleEntryEvent("FirstActivity", "Choice", Name(choice)) {}

std::string_view TovixFirstGameEvent::Name(FirstGameChoice choice) {
    return firstGameNames.RequireName(choice);
}
// Quit and LeaveGame are separate rows and stay separate in the data: "Choice" = "Quit" or
// "Choice" = "LeaveGame".
TovixFirstGameEvent::TovixFirstGameEvent(FirstGameChoice choice)
    : SingleEntryEvent("FirstGame", "Choice", Name(choice)) {}

std::string_view TovixAccountCreationEvent::Name(AccountCreationChoice choice) {
    return accountNames.RequireName(choice);
}
TovixAccountCreationEvent::TovixAccountCreationEvent(AccountCreationChoice choice)
    : SingleEntryEvent("AccountCreation", "Choice", Name(choice)) {}

std::string_view TovixProfileCreationEvent::Name(ProfileCreationChoice choice) {
    return profileNames.RequireName(choice);
}
TovixProfileCreationEvent::TovixProfileCreationEvent(ProfileCreationChoice choice)
    : SingleEntryEvent("ProfileCreation", "Choice", Name(choice)) {}

std::string_view TovixTutorialStepEvent::Name(TutorialState state) {
    return tutorialNames.RequireName(state);
}
// DroppedOut gives "Tutorial" with "State" = "DroppedOut".
TovixTutorialStepEvent::TovixTutorialStepEvent(TutorialState state)
    : SingleEntryEvent("Tutorial", "State", Name(state)) {}

} // namespace TovixHavlora
