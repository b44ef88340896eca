/*
 * Builds the secret menu in code: a see-through opener, a hidden panel with rows of controls, and
 * a confirmation popup. Each row's helper creates the caption, value label and buttons, and
 * returns a handle to the label, which Build stores in the UISecretMenu component so that the menu
 * can write its values. Taps travel the other way, from a button through a weak handle to a method
 * of the menu. The panel object owns the component, and opening or closing the menu means
 * switching that object on or off.
 */
#include "app/secret/SecretMenuPanel.h"

#include <functional>
#include <string>

#include "app/home/UIButtonMultiClic.h"
#include "app/onboarding/ScreenKit.h"
#include "app/secret/UISecretMenu.h"
#include "core/popups/ChoicePopup.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace TovixApp {

namespace {

using Area = ScreenKit::Area;
using MenuHandle = engine::ComponentHandle<UISecretMenu>;

// Rows start RowHeight apart, and controls are made 20 shorter than that, which leaves the gap
// between them.
constexpr float RowTop = 160;
constexpr float RowHeight = 130;
constexpr float Margin = 60;
constexpr float ButtonWidth = 200;
constexpr int FontSize = 44;

engine::Text& PlainText(engine::SceneObject& parent, const std::string& name, const std::string& text,
                        const Area& area, engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    auto& label = ScreenKit::Group(parent, name, area).AddComponent<engine::Text>(text);
    label.fontSize = FontSize;
    label.color = ScreenKit::Ink;
    label.alignment = alignment;
    return label;
}

// A flat button with a plain caption that calls `press` on the menu while it lives.
engine::Button& MenuButton(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                           const Area& area, const MenuHandle& menu,
                           std::function<void(UISecretMenu&)> press) {
    auto& object = ScreenKit::Group(parent, name, area);
    object.AddComponent<engine::Image>(ScreenKit::FieldColor);
    auto& button = object.AddComponent<engine::Button>();
    // The caption's area is relative to the button object, hence the origin at 0, 0 and the
    // button's own size.
    PlainText(object, "Text", caption, {0, 0, area.width, area.height}, engine::TextAnchor::MiddleCenter);
    // The menu is held weakly and looked up at each click, so a click after it has gone does
    // nothing.
    button.onClick.Add([menu, press = std::move(press)] {
        if (const auto shown = menu.lock()) {
            press(*shown);
        }
    });
    return button;
}

// Row 0 starts at 160, row 1 at 290 and row 8 at 1200.
float RowY(int row) {
    return RowTop + static_cast<float>(row) * RowHeight;
}

// "<row>" caption, its value label, and a minus and a plus button passing -step and +step.
engine::ComponentHandle<engine::Text> StepRow(engine::SceneObject& panel, int row, const std::string& name,
                                              const MenuHandle& menu, std::int32_t step,
                                              void (UISecretMenu::*operation)(std::int32_t)) {
    const float y = RowY(row);
    PlainText(panel, name + "Caption", name, {Margin, y, 300, RowHeight - 20});
    auto& value = PlainText(panel, name + "Value", {}, {Margin + 300, y, 320, RowHeight - 20});
    const float right = ScreenKit::ScreenWidth - Margin;
    // The two buttons are laid out from the right margin inwards: plus takes the last 200 units,
    // then a gap of 20, then minus. The same method serves both, with the sign of the step telling
    // them apart.
    MenuButton(panel, name + "Minus", "-", {right - 2 * ButtonWidth - 20, y, ButtonWidth, RowHeight - 20},
               menu, [operation, step](UISecretMenu& m) { (m.*operation)(-step); });
    MenuButton(panel, name + "Plus", "+", {right - ButtonWidth, y, ButtonWidth, RowHeight - 20}, menu,
               [operation, step](UISecretMenu& m) { (m.*operation)(step); });
    // The label belongs to the panel; the menu gets a weak handle and skips the label once it is
    // gone.
    return value.WeakFromThis<engine::Text>();
}

// "<row>" caption, its value label and one button switching it.
engine::ComponentHandle<engine::Text> SwitchRow(engine::SceneObject& panel, int row, const std::string& name,
                                                const MenuHandle& menu, void (UISecretMenu::*operation)()) {
    const float y = RowY(row);
    PlainText(panel, name + "Caption", name, {Margin, y, 300, RowHeight - 20});
    auto& value = PlainText(panel, name + "Value", {}, {Margin + 300, y, 320, RowHeight - 20});
    // As wide as the minus and plus buttons with their gap, 420 units, so the right-hand column
    // lines up across both kinds of row.
    MenuButton(
        panel, name, "switch",
        {ScreenKit::ScreenWidth - Margin - 2 * ButtonWidth - 20, y, 2 * ButtonWidth + 20, RowHeight - 20},
        menu, [operation](UISecretMenu& m) { (m.*operation)(); });
    return value.WeakFromThis<engine::Text>();
}

} // namespace

UISecretMenu& SecretMenuPanel::Build(engine::SceneObject& parent, const engine::Container& container) {
    // Under the panel, so an open panel takes the taps on that corner.
    auto& opener = ScreenKit::Group(parent, OpenerName, {0, 0, 200, 200});
    auto& panel =
        ScreenKit::Group(parent, PanelName, {0, 0, ScreenKit::ScreenWidth, ScreenKit::ScreenHeight});
    ScreenKit::Stretch(panel);
    // Hidden before the menu component is added, because UISecretMenu::OnEnable reads the services
    // and writes to the labels that are set up further down.
    panel.SetActive(false);
    panel.AddComponent<engine::Image>(ScreenKit::Paper);
    auto& menu = panel.AddComponent<UISecretMenu>();
    menu.Inject(container);
    const MenuHandle handle = menu.WeakFromThis<UISecretMenu>();

    // The running number places each row, so the order of these statements is the order on screen,
    // and moving one needs no new coordinates.
    int row = 0;
    // The labels stored here are also input for the menu: changeTimer and changeLanguage read the
    // current value back from their label, so each must be paired with its own operation.
    menu.diamondText = StepRow(panel, row++, "Diamonds", handle, DiamondStep, &UISecretMenu::addDiamond);
    menu.levelText = StepRow(panel, row++, "Worlds", handle, WorldStep, &UISecretMenu::setLevelUnlocked);
    menu.timeText = StepRow(panel, row++, "Timer", handle, TimerStep, &UISecretMenu::changeTimer);
    menu.langText = StepRow(panel, row++, "Language", handle, ChoiceStep, &UISecretMenu::changeLanguage);
    menu.brushText = StepRow(panel, row++, "Model", handle, ChoiceStep, &UISecretMenu::changeBrush);
    menu.tutoText = SwitchRow(panel, row++, "Tutorials", handle, &UISecretMenu::changeTuto);
    menu.brushLimitText = SwitchRow(panel, row++, "BrushLimit", handle, &UISecretMenu::changeBrushLimit);
    menu.debugText = SwitchRow(panel, row++, "DebugMode", handle, &UISecretMenu::ChangeDebugMode);

    const float y = RowY(row++);
    PlainText(panel, "CameraDebugCaption", "CameraDebug", {Margin, y, 600, RowHeight - 20});
    auto& cameraDebug =
        ScreenKit::Toggle(panel, "CameraDebug", {},
                          {ScreenKit::ScreenWidth - Margin - RowHeight, y, RowHeight - 20, RowHeight - 20});
    // Unlike the rows above, this control passes its new state and has no value label, so the menu
    // has nothing to write back.
    cameraDebug.onValueChanged.Add([handle](bool on) {
        if (const auto shown = handle.lock()) {
            shown->toggle4RVDebugMode(on);
        }
    });

    // The press only asks; createGameData runs from the popup's confirm option.
    MenuButton(panel, "FakeProgress", "Fake progress for every child",
               {Margin, RowY(row++), ScreenKit::ScreenWidth - 2 * Margin, RowHeight - 20}, handle,
               [](UISecretMenu& m) { m.askCreateGameData(); });
    // The menu action is empty because closing concerns the panel object; the button is reused for
    // its looks and gets a second listener below.
    auto& close = MenuButton(panel, "Close", "Close",
                             {Margin, RowY(row++), ScreenKit::ScreenWidth - 2 * Margin, RowHeight - 20},
                             handle, [](UISecretMenu&) {});
    close.onClick.Add([object = panel.Handle()] {
        if (const auto shown = object.lock()) {
            shown->SetActive(false);
        }
    });
    // Created after the rows, so it lies over them as the panel lies over the opener. Without this
    // handle askCreateGameData logs a warning and writes nothing.
    menu.confirmPopup = ScreenKit::ChoicePopupOn(panel, PopupName).WeakFromThis<TovixCore::ChoicePopup>();

    // Five quick taps on a clear corner of the parent open the panel.
    opener.AddComponent<engine::Image>(engine::Color{0, 0, 0, 0});
    // The Button receives the taps and passes each one to this counter, which reports through
    // OnMultiClickOk once the series is complete.
    auto& taps = opener.AddComponent<UIButtonMultiClic>();
    opener.AddComponent<engine::Button>().onClick.Add([taps = taps.WeakFromThis<UIButtonMultiClic>()] {
        if (const auto counting = taps.lock()) {
            counting->onClick();
        }
    });
    taps.OnMultiClickOk.Add([object = panel.Handle()] {
        if (const auto shown = object.lock()) {
            shown->SetActive(true);
        }
    });
    // The reference is owned by the panel object and is valid no longer than that object.
    return menu;
}

} // namespace TovixApp
