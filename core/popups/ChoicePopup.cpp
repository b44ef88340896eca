/*
 * Shows a popup with no, one or two option buttons. Each Show first passes the title and content
 * to ShowInternal, then shows or hides both options and connects the shown ones to their
 * callbacks. Options lock their button and label at each use and pass over a missing one.
 */
#include "core/popups/ChoicePopup.h"

#include <stdexcept>
#include <utility>

#include "core/localization/LocalizedTextItem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace TovixCore {

// Fills in a missing callback only, and returns the same descriptor so the call can be passed
// straight to Setup.
ChoicePopup::PopupOptionDescriptor&
ChoicePopup::PopupOptionDescriptor::WithDefaultCallback(Callback defaultCallback) {
    if (!OptionSelectedCallback) {
        OptionSelectedCallback = std::move(defaultCallback);
    }
    return *this;
}

ChoicePopup::PopupOption::PopupOption(engine::ComponentHandle<engine::Button> button,
                                      engine::ComponentHandle<Havlora::LocalizedTextItem> localizedLabel)
    : button(std::move(button)), localizedLabel(std::move(localizedLabel)) {}

void ChoicePopup::PopupOption::Setup(const PopupOptionDescriptor& descriptor) {
    onOptionSelected = descriptor.OptionSelectedCallback;
    // The previous show's connection is given up before a new one is made, so a reused option runs
    // only its newest callback, and once per click.
    click_.Reset();
    if (const auto clickable = button.lock()) {
        clickable->RemoveAllListeners();
        // The listener keeps this option's address. The popup holds its options by unique_ptr, so
        // handing over the pointer does not move the option itself.
        click_ = clickable->onClick.Connect([this] { OnButtonClick(); });
    }
    // An empty key leaves the label as it was, which on a reused popup can be the text of an
    // earlier show.
    if (const auto label = localizedLabel.lock(); label && !descriptor.LabelKey.empty()) {
        label->SetID(descriptor.LabelKey);
    }
}

void ChoicePopup::PopupOption::Show() {
    SetButtonActive(true);
}

void ChoicePopup::PopupOption::Hide() {
    SetButtonActive(false);
}

void ChoicePopup::PopupOption::OnButtonClick() {
    if (onOptionSelected) {
        onOptionSelected();
    }
}

void ChoicePopup::PopupOption::SetButtonActive(bool active) const {
    if (const auto clickable = button.lock()) {
        clickable->Object().SetActive(active);
    }
}

// A missing option is replaced by a default one, so the Show methods can use both pointers without
// a null check.
ChoicePopup::ChoicePopup(Popup::Setup setup, std::unique_ptr<PopupOption> firstOption,
                         std::unique_ptr<PopupOption> secondOption)
    : Popup(std::move(setup)),
      firstOption_(firstOption ? std::move(firstOption) : std::make_unique<PopupOption>()),
      secondOption_(secondOption ? std::move(secondOption) : std::make_unique<PopupOption>()) {}

void ChoicePopup::Show(const std::string& titleLocalizationKey, const std::string& contentLocalizationKey) {
    ShowInternal(titleLocalizationKey, contentLocalizationKey);
    firstOption_->Hide();
    secondOption_->Hide();
}

void ChoicePopup::Show(const std::string& titleLocalizationKey, const std::string& contentLocalizationKey,
                       PopupOptionDescriptor first) {
    ShowInternal(titleLocalizationKey, contentLocalizationKey);
    firstOption_->Show();
    // The descriptor was taken by value, so the default set here does not reach the caller's own.
    firstOption_->Setup(first.WithDefaultCallback(CancelCallback()));
    secondOption_->Hide();
}

void ChoicePopup::Show(const std::string& titleLocalizationKey, const std::string& contentLocalizationKey,
                       PopupOptionDescriptor first, PopupOptionDescriptor second) {
    // Checked first, so a refused show leaves the popup as it was.
    if (!first.OptionSelectedCallback) {
        throw std::invalid_argument("OptionSelectedCallback: the first of two options needs a callback");
    }
    ShowInternal(titleLocalizationKey, contentLocalizationKey);
    firstOption_->Show();
    firstOption_->Setup(first);
    secondOption_->Show();
    // Only the second of two options may come without a callback; it then cancels the popup. One
    // that brings its own callback keeps it, and Cancel is not added to it.
    secondOption_->Setup(second.WithDefaultCallback(CancelCallback()));
}

ChoicePopup::Callback ChoicePopup::CancelCallback() {
    // The options belong to this popup, so it outlives their callbacks.
    return [this] { Cancel(); };
}

} // namespace TovixCore
