/*
 * Turns the handler's scan results into a column of buttons. Results arrive by two ways, the list
 * already gathered, fetched in Start, and the scan event while enabled, and both end in
 * GenerateButtons, which drops the old buttons and lays out new ones. A click goes through Connect
 * to the device handler.
 */
#include "bridge/device/panels/GenerateUlvoButtons.h"

#include <stdexcept>
#include <utility>

#include "bridge/device/UlvoDeviceHandler.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Havlora {

namespace {

// Looks the handler up at the click, not when the button is made, so no pointer to it is kept in
// between.
void Connect(const ToothbrushResult& result) {
    // The buttons can outlive the handler's scene; a click then has nobody to ask.
    if (auto* handler = UlvoDeviceHandler::Instance()) {
        handler->LaunchConnection(result);
    } else {
        MobileDebugView::LogError("GenerateUlvoButtons: no toothbrush device handler to connect " +
                                  result.MacAdress);
    }
}

} // namespace

GenerateUlvoButtons::GenerateUlvoButtons(ButtonTemplate buttonTemplate)
    : buttonTemplate(std::move(buttonTemplate)) {
    // The parameter has the member's name and was moved from above, so the check has to go through
    // this->.
    if (!this->buttonTemplate) {
        throw std::invalid_argument("GenerateUlvoButtons needs a button template");
    }
}

void GenerateUlvoButtons::OnEnable() {
    scanSubscription_ =
        UlvoDeviceHandler::OnUlvoScanUpdate.Connect(*this, &GenerateUlvoButtons::GenerateButtons);
}

void GenerateUlvoButtons::OnDisable() {
    scanSubscription_.Reset();
}

// The event brings just the updates raised after OnEnable; toothbrushes found earlier are fetched
// here.
void GenerateUlvoButtons::Start() {
    _elements.clear();
    if (auto* handler = UlvoDeviceHandler::Instance()) {
        GenerateButtons(handler->AllScannedDevices());
    } else {
        MobileDebugView::LogError(
            "GenerateUlvoButtons: no toothbrush device handler to list the toothbrushes of");
    }
}

void GenerateUlvoButtons::ClearList() {
    for (const auto& element : _elements) {
        // The handles don't keep buttons alive; one destroyed elsewhere locks to null and is
        // skipped.
        if (auto button = element.lock()) {
            GetEngine().Destroy(*button);
        }
    }
    _elements.clear();
}

void GenerateUlvoButtons::GenerateButtons(const std::vector<ToothbrushResult>& results) {
    // Scan updates can come before the composition binds the screen; the list waits for it.
    const auto screen = GetEngine().Services().TryResolve<engine::Screen>();
    // Returning before ClearList leaves the buttons already shown in place.
    if (screen == nullptr) {
        if (!screenMissingLogged_) {
            screenMissingLogged_ = true;
            MobileDebugView::LogError("GenerateUlvoButtons: no screen to size the toothbrush list by");
        }
        return;
    }
    ClearList();
    // A screen 1080 wide gives buttons 680 wide.
    const float width = static_cast<float>(screen->Width()) - sideMargins;
    float y = -spacing;
    for (const ToothbrushResult& result : results) {
        engine::SceneObject& button = buttonTemplate(Object());
        if (auto* label = button.GetComponentInChildren<engine::Text>()) {
            label->text = result.Name + "\n( " + result.MacAdress + " ) ";
        }
        // Both must sit on the returned object itself, while the label may be on a child or
        // missing.
        auto* rect = button.GetComponent<engine::RectTransform>();
        auto* clickable = button.GetComponent<engine::Button>();
        if (rect == nullptr || clickable == nullptr) {
            throw std::logic_error(
                "GenerateUlvoButtons: the button template made no RectTransform and Button");
        }
        // Both anchors are the middle of the parent's top edge, so the offsets below run downwards
        // as negative numbers.
        rect->anchorMin = {0.5f, 1};
        rect->anchorMax = {0.5f, 1};
        rect->sizeDelta.x = width;
        // Captures a copy, since the result belongs to the caller's list and the click comes
        // later.
        clickable->onClick.Add([result] { Connect(result); });
        const float height = rect->Height();
        // y is the top edge of the next button and the position its middle. With a height of 120
        // the first button goes to -35 - 60 = -95, y becomes -190, and the second goes to -250.
        rect->anchoredPosition = {0, y - height / 2};
        y -= height + spacing;
        _elements.push_back(button.Handle());
    }
}

} // namespace Havlora
