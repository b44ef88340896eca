/*
 * Declares the app's analytics events, each a name plus one key and value. SingleEntryEvent stores
 * the pair, and the classes derived from it only choose the texts, mostly by turning a row of
 * their own enumeration into its name. An event is complete once constructed and can be handed
 * straight to a sender.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/analytics/HavloraAnalyticsEvent.h"
#include "core/utils/EnumNames.h"

namespace TovixHavlora {

// An event with one parameter; rows of the event's enumeration travel as their names.
class SingleEntryEvent : public HavloraAnalyticsEvent {
public:
    // The reference points into the event, so it is good for as long as the event lives and shows
    // later changes made by SetData.
    const EventData& Data() const override { return data_; }
    // Replaces the whole set, not just the value, so the single entry made by the constructor is
    // gone afterwards.
    void SetData(EventData data) override { data_ = std::move(data); }

protected:
    // Copies all three views into strings, so the caller's text has to last only until the
    // constructor returns. Nothing is checked: an empty value is kept as an empty string.
    SingleEntryEvent(std::string_view name, std::string_view key, std::string_view value) {
        SetEventName(std::string(name));
        data_ = {{std::string(key), std::string(value)}};
    }

private:
    EventData data_;
};

class TovixActionEvent : public SingleEntryEvent {
public:
    // The numbers are fixed by hand and run from 0 to 28. Each row also needs its text in the
    // table that Name reads.
    enum class AppPanelState : std::int32_t {
        IntroSkipped = 0,
        IntroPartial = 1,
        IntroComplete = 2,
        TutoSkipped = 3,
        TutoPartial = 4,
        TutoComplete = 5,
        MaskWin = 6,
        MaskLoose = 7,
        TakePhotoEndGame = 8,
        ParentalDashboardEnter = 9,
        ShopAccess = 10,
        ItemBought = 11,
        GalleryAccess = 12,
        DisplayPhoto = 13,
        TakePhotoGallery = 14,
        ChangeAvatar = 15,
        DeletePhoto = 16,
        PhotoBoothAccess = 17,
        WheelUsed = 18,
        TakePhotoBooth = 19,
        RecordPhotoBooth = 20,
        PauseButton = 21,
        DiamondWin = 22,
        gameProgress = 23,
        WordMapDuration = 24,
        GameHour = 25,
        MouthCoverage = 26,
        GameDuration = 27,
        FaceDetectionDuration = 28,
    };
    static std::string_view Name(AppPanelState state);

    // "ActionApp" with "ActionAtState" = the row.
    explicit TovixActionEvent(AppPanelState state);
    // Named after the row, its one key the row too, with the caller's value.
    TovixActionEvent(AppPanelState state, const std::string& val);
};

// Its AppPanelState is a different type from the one in TovixActionEvent despite the same name, so
// the compiler rejects a row of one where the other is expected.
class TovixExitEvent : public SingleEntryEvent {
public:
    enum class AppPanelState : std::int32_t {
        AccountCreation = 0,
        ProfileCreation = 1,
        GameplayPresentation = 2,
        MapPresentation = 3,
        Cinematic = 4,
        InGame = 5,
        ParentDashboard = 6,
    };
    static std::string_view Name(AppPanelState state);
    explicit TovixExitEvent(AppPanelState state);
};

class TovixFirstActivityEvent : public SingleEntryEvent {
public:
    enum class FirstActivityChoice : std::int32_t {
        ParentalDashboard = 0,
        Game = 1,
        MaskWin = 2,
        MaskLoose = 3,
        TakePhotoEndGame = 4,
        CreatProfile = 5,
        ParentalDashboardEnter = 6,
    };
    static std::string_view Name(FirstActivityChoice choice);
    explicit TovixFirstActivityEvent(FirstActivityChoice choice);
};

class TovixFirstGameEvent : public SingleEntryEvent {
public:
    enum class FirstGameChoice : std::int32_t { Completed = 0, Quit = 1, LeaveGame = 2 };
    static std::string_view Name(FirstGameChoice choice);
    explicit TovixFirstGameEvent(FirstGameChoice choice);
};

class TovixAccountCreationEvent : public SingleEntryEvent {
public:
    // The rows match a yes or no answer, but yes is 0 here, so a bool must be mapped to a row and
    // not cast: true cast to this type would be ChooseToKeepGoing.
    enum class AccountCreationChoice : std::int32_t { ChooseToCreateAccount = 0, ChooseToKeepGoing = 1 };
    static std::string_view Name(AccountCreationChoice choice);
    explicit TovixAccountCreationEvent(AccountCreationChoice choice);
};

class TovixProfileCreationEvent : public SingleEntryEvent {
public:
    enum class ProfileCreationChoice : std::int32_t { ChooseToCreateProfile = 0, ChooseToKeepGoing = 1 };
    static std::string_view Name(ProfileCreationChoice choice);
    explicit TovixProfileCreationEvent(ProfileCreationChoice choice);
};

class TovixTutorialStepEvent : public SingleEntryEvent {
public:
    enum class TutorialState : std::int32_t { Completed = 0, DroppedOut = 1 };
    static std::string_view Name(TutorialState state);
    explicit TovixTutorialStepEvent(TutorialState state);
};

} // namespace TovixHavlora
