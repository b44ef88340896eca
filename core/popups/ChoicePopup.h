#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/popups/Popup.h"
#include "engine/core/Subscription.h"

namespace TovixCore {

// A Popup with up to two option buttons. Choosing an option runs its callback and leaves the
// popup open, unless that callback is the default one, Cancel.
class ChoicePopup : public Popup {
public:
    using Callback = std::function<void()>;

    // What one option shows and does.
    struct PopupOptionDescriptor {
        PopupOptionDescriptor(std::string labelKey, Callback optionSelectedCallback)
            : LabelKey(std::move(labelKey)), OptionSelectedCallback(std::move(optionSelectedCallback)) {}

        // Fills a missing callback with `defaultCallback`, in place.
        PopupOptionDescriptor& WithDefaultCallback(Callback defaultCallback);

        std::string LabelKey;            // a localization id
        Callback OptionSelectedCallback; // may be empty
    };

    // One option button with its label, as the template wires it.
    class PopupOption {
    public:
        PopupOption() = default;
        PopupOption(engine::ComponentHandle<engine::Button> button,
                    engine::ComponentHandle<Havlora::LocalizedTextItem> localizedLabel);
        PopupOption(const PopupOption&) = delete; // its button's listener points at it
        PopupOption& operator=(const PopupOption&) = delete;
        virtual ~PopupOption() = default;

        // Takes the callback, makes this option the button's only click listener, and sets the
        // label's key when it is not empty.
        void Setup(const PopupOptionDescriptor& descriptor);
        virtual void Show();
        virtual void Hide();
        void OnButtonClick();

        engine::ComponentHandle<engine::Button> button;                     // optional
        engine::ComponentHandle<Havlora::LocalizedTextItem> localizedLabel; // optional
        Callback onOptionSelected;

    private:
        void SetButtonActive(bool active) const;

        engine::Subscription click_;
    };

    // Null options stand for options without parts.
    ChoicePopup(Popup::Setup setup, std::unique_ptr<PopupOption> firstOption,
                std::unique_ptr<PopupOption> secondOption);

    // No option.
    void Show(const std::string& titleLocalizationKey, const std::string& contentLocalizationKey);
    // One option; without a callback it cancels the popup.
    void Show(const std::string& titleLocalizationKey, const std::string& contentLocalizationKey,
              PopupOptionDescriptor first);
    // Two options; the first must have a callback (std::invalid_argument naming
    // "OptionSelectedCallback", before anything is shown); the second cancels without one.
    void Show(const std::string& titleLocalizationKey, const std::string& contentLocalizationKey,
              PopupOptionDescriptor first, PopupOptionDescriptor second);

    PopupOption& FirstOption() const { return *firstOption_; }
    PopupOption& SecondOption() const { return *secondOption_; }

private:
    Callback CancelCallback();

    std::unique_ptr<PopupOption> firstOption_;
    std::unique_ptr<PopupOption> secondOption_;
};

} // namespace TovixCore
