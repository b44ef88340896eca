/*
 * Lists the current child's brushings of the last seven days, one row a record, or shows a message
 * in their place. Being shown, a language change and refreshCheckup all set canrefresh and call
 * initCheckUp. That method empties the list, then picks the waiting message, the empty message or
 * the rows, and AddRow fills a copy of the template through the names of its children. It needs
 * the shared dashboard and the store that Awake creates; without them the list stays empty and
 * canrefresh stays set for another try.
 */
#include "app/parents/UIParentalCheckUp.h"

#include <chrono>

#include "app/home/UIProfile.h"
#include "app/parents/ProcessedZones.h"
#include "app/parents/UIParentalDashboard.h"
#include "app/parents/UIProfileParent.h"
#include "app/parents/UITextWithDate.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "core/localization/LanguageManager.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/stores/VessaPrefs.h"
#include "game/teeth/ToothChangeColor.h"
#include "game/teeth/ToothRepresentation.h"

namespace TovixApp {

namespace {

using namespace std::chrono;

// A null object gives null, so a lookup can be chained on one that failed and checked once at the
// end.
engine::Text* TextBelow(engine::SceneObject* object, const std::string& name) {
    auto* found =
        object != nullptr ? TovixCore::GameObjectExtensions::FindInChildren(*object, name) : nullptr;
    return found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
}

// Meant for the parts of a clock time, which are not negative: 7 becomes "07" and 12 stays "12".
std::string TwoDigits(long long value) {
    return (value <= 9 ? "0" : "") + std::to_string(value);
}

// The child's picture under "mask": the home view when the row holds one, else the parents' one.
void ShowCurrentProfile(engine::SceneObject* avatar) {
    // The avatar is used without a test, so the caller must have found it. The picture comes from
    // the current profile, not from the record.
    auto* mask = TovixCore::GameObjectExtensions::FindInChildren(*avatar, "mask");
    const auto* connector = HavloraBackendConnector::Instance();
    const auto current = connector != nullptr ? connector->CurrentProfile() : nullptr;
    if (mask == nullptr || current == nullptr) {
        return;
    }
    if (auto* view = mask->GetComponentInChildren<UIProfile>(true)) {
        view->SetProfile(current, {}, {}, false);
    } else if (auto* parentView = mask->GetComponentInChildren<UIProfileParent>(true)) {
        parentView->SetProfile(current);
    }
}

} // namespace

// Both are defaulted here, where the included header makes ProfilePersistentDataManager a complete
// type; a unique_ptr needs that to destroy what it holds.
UIParentalCheckUp::UIParentalCheckUp() = default;
UIParentalCheckUp::~UIParentalCheckUp() = default;

void UIParentalCheckUp::Awake() {
    playerPrefs = std::make_unique<Havlora::ProfilePersistentDataManager>(
        std::make_shared<Havlora::VessaPrefs>(GetEngine()));
}

void UIParentalCheckUp::OnEnable() {
    // The messages are hidden up front because initCheckUp can leave early without setting them,
    // and one from the last showing would then remain.
    Show(NoBrushText, false);
    Show(NoBrushTextConsentWaiting, false);
    Show(NoBrush, false);
    if (auto* languages = Havlora::LanguageManager::Instance()) {
        languageChange_ = languages->OnCurrentLanguageChange().Connect([this] { OnChangeLanguage(); });
    }
    // Each showing rebuilds the list, unlike the calendar, which redraws only on request.
    canrefresh = true;
    initCheckUp();
}

void UIParentalCheckUp::OnDisable() {
    languageChange_.Reset();
}

void UIParentalCheckUp::OnChangeLanguage() {
    canrefresh = true;
    initCheckUp();
}

void UIParentalCheckUp::refreshCheckup() {
    canrefresh = true;
    initCheckUp();
}

void UIParentalCheckUp::Show(const engine::ObjectHandle& object, bool shown) const {
    if (const auto found = object.lock()) {
        found->SetActive(shown);
    }
}

void UIParentalCheckUp::eraseAll() {
    if (const auto list = scroll.lock()) {
        list->verticalNormalizedPosition = 1;
    }
    if (const auto zone = CheckUpZone.lock()) {
        // The children are taken into a list of their own first, so that destroying them does not
        // disturb the walk.
        const auto children = zone->Object().Children();
        for (const auto& child : children) {
            GetEngine().Destroy(*child);
        }
    }
}

// A size delta of 0 by 0 is read as already laid out, and nothing is touched. Otherwise the
// position, size delta and anchored position are all set to zero together.
void UIParentalCheckUp::changeContener() {
    auto* rect = Object().GetComponent<engine::RectTransform>();
    if (rect == nullptr || (rect->sizeDelta.x == 0 && rect->sizeDelta.y == 0)) {
        return;
    }
    Object().position = {0, 0, 0};
    rect->sizeDelta = {0, 0};
    rect->anchoredPosition = {0, 0};
}

// Seven half points give 700 / 10 = 70. One record moves in steps of ten, so nothing is lost in
// the division here.
int UIParentalCheckUp::Quality(const std::string& processedData) {
    // Points over five zones in percent: ten per half point.
    return ProcessedZones::HalfPoints(processedData) * 100 / (2 * 5);
}

// The index runs against the quality: 0 is the best picture and 2 the poorest, and qualityImgs
// must be filled in that order. Both limits belong to the lower grade, so a quality equal to
// PoorUpTo still gives 2.
int UIParentalCheckUp::IconIndex(int quality) {
    if (quality <= PoorUpTo) {
        return 2;
    }
    return quality <= MiddlingUpTo ? 1 : 0;
}

void UIParentalCheckUp::initCheckUp() {
    if (!canrefresh) {
        return;
    }
    // The old rows go before the checks below, so an early return leaves an empty list and not
    // another child's rows.
    eraseAll();
    auto* connector = HavloraBackendConnector::Instance();
    const std::string id = connector != nullptr ? connector->CurrentProfileIDOrDefault() : "offlinedata";
    const std::vector<Havlora::Brushing> all = UIParentalDashboard::Brushings();
    const auto shared = dashboard.lock();
    if (shared == nullptr || playerPrefs == nullptr) {
        return;
    }
    // No records came, yet the local store knows of a brushing by this child in the last seven
    // days. The waiting text is shown instead of the one for no brushing, and returning with
    // canrefresh still set lets the next call look again.
    if (all.empty() && playerPrefs->HasAlreadyBrushed(id) &&
        shared->checkIfDateIsInLast7day(playerPrefs->GetLastBrush(id))) {
        Show(NoBrush, true);
        Show(NoBrushTextConsentWaiting, true);
        Show(NoBrushText, false);
        return;
    }
    // Reached when there are records or no recent local brushing, so the child's key is set back
    // to 0 in both cases but not while the waiting message shows.
    GetEngine().Settings().SetInt(BrushWithoutConsentKey + id, 0);
    // One reading of the backend serves both the consent test and the week.
    std::vector<Havlora::Brushing> week = shared->sortBy7lastDay(all);
    Show(NoBrushTextConsentWaiting, false);
    // The test is on the week and not on the full list: a child whose records are all older than
    // seven days also gets the message.
    Show(NoBrush, week.empty());
    Show(NoBrushText, week.empty());
    // Rows are added from the back, so the screen shows the reverse of the order sortBy7lastDay
    // returns.
    for (auto record = week.rbegin(); record != week.rend(); ++record) {
        AddRow(*record);
    }
    GetEngine().Report(engine::Severity::Info, FinishedLine);
    canrefresh = false;
}

// Without a place or a template no row is made. After that the parts are looked up one by one, and
// a part missing from the template is left out without stopping the rest.
void UIParentalCheckUp::AddRow(const Havlora::Brushing& record) {
    const auto zone = CheckUpZone.lock();
    if (zone == nullptr || !rowTemplate) {
        return;
    }
    engine::SceneObject& row = rowTemplate(zone->Object());
    engine::SceneObject* times = TovixCore::GameObjectExtensions::FindInChildren(row, "iconesTimes");
    if (auto* length = TextBelow(times, "howlong")) {
        length->text = UIParentalDashboard::FormatTime(record.Duration);
    }
    const auto local = UIParentalDashboard::UnixTimeStampToDateTime(record.Timestamp);
    const local_days day = floor<days>(local);
    // Seconds are cut off, not rounded: 08:05:59 shows as "08:05". The time of day is taken from
    // the local midnight of the record's own day.
    const hh_mm_ss clock{floor<minutes>(local - day)};
    const std::string hour = TwoDigits(clock.hours().count()) + ":" + TwoDigits(clock.minutes().count());
    if (auto* hourText = TextBelow(times, "Hour")) {
        hourText->text = hour;
    }
    if (auto* avatar = TovixCore::GameObjectExtensions::FindInChildren(row, "profilAvatar")) {
        ShowCurrentProfile(avatar);
    }
    if (auto* dayObject = TovixCore::GameObjectExtensions::FindInChildren(row, "Day")) {
        if (auto* dates = dayObject->GetComponent<UITextWithDate>()) {
            const year_month_day date{day};
            // The date text also serves for ranges, as in the calendar's title. A row has a single
            // day, so -1, outside the weekdays 1 to 7, and two zeros stand in for the second date.
            dates->InitTextWithDate(hour, static_cast<int>(weekday{day}.iso_encoding()),
                                    static_cast<int>(unsigned{date.day()}),
                                    static_cast<int>(unsigned{date.month()}), -1, 0, 0);
        }
    }
    // The teeth are gathered once for the row, hidden ones included, and matched to the zones by
    // position. Several teeth can share a zone and take the same colour; teeth whose position is
    // not in the record keep the template's.
    const auto teeth = row.GetComponentsInChildren<Havlora::ToothRepresentation>(true);
    for (const ProcessedZones::ZoneTime& zoneTime : ProcessedZones::Read(record.ProcessedData)) {
        // The half points of this zone alone, from its expected and effective time, pick the
        // colour step.
        const int step = ProcessedZones::HalfPoints(zoneTime.Expected(), zoneTime.effective);
        for (auto* tooth : teeth) {
            if (tooth->position == zoneTime.position) {
                if (auto* colour = tooth->Object().GetComponent<Havlora::ToothChangeColor>()) {
                    colour->changeColor(step);
                }
            }
        }
    }
    const int quality = Quality(record.ProcessedData);
    if (auto* qualityText = TextBelow(&row, "QualityText")) {
        qualityText->text = std::to_string(quality) + "%";
    }
    if (auto* icon = TovixCore::GameObjectExtensions::FindInChildren(row, "iconQuality")) {
        if (auto* image = icon->GetComponent<engine::Image>()) {
            // IconIndex gives 0, 1 or 2, so qualityImgs has to hold three pictures.
            image->sprite = qualityImgs[static_cast<std::size_t>(IconIndex(quality))];
        }
    }
}

} // namespace TovixApp
