/*
 * Reads the photo booth shop's state out of the live scene and reports it as printed lines plus a
 * JSON record, and finds the buttons that a purchase needs. Every entry point starts with FindShop
 * and reads the components afresh, so nothing is remembered between calls. Cells turns the grid
 * into plain entries that the shop listing, the tried-on report and the item search share, while
 * the Add functions each append their lines and their own key to one report. Handles go through
 * Live, so a missing component shows up as empty text or null instead of a failure.
 */
#include "cli/ShopSeams.h"

#include <memory>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "app/shop/UIShopItem.h"
#include "app/shop/UIShopPhotoBooth.h"
#include "app/shop/UITotalScoreView.h"
#include "bridge/ar/ARBackground.h"
#include "bridge/ar/ARFX.h"
#include "bridge/ar/ARMasks.h"
#include "cli/AppSession.h"
#include "core/localization/LocalizedTextItem.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/progress/ResourcesBank.h"

namespace TovixCli {

namespace {

using Havlora::UIShopPhotoBooth;

constexpr const char* kNoShop = "no shop in the loaded scenes";

// Returns the first shop in scene order, or null. It does not test whether the shop is active, so
// Item does that itself.
UIShopPhotoBooth* FindShop(engine::Engine& engine) {
    for (const auto& scene : engine.Scenes().Loaded()) {
        for (const auto& root : scene->Roots()) {
            if (auto* shop = root->GetComponentInChildren<UIShopPhotoBooth>(true)) {
                return shop;
            }
        }
    }
    return nullptr;
}

// A handle can still lock onto a component that is already marked destroyed, and both cases count
// as gone. The plain pointer returned does not keep the component alive, so use it within the same
// call and don't store it.
template <class T>
T* Live(const engine::ComponentHandle<T>& handle) {
    const auto live = handle.lock();
    return live != nullptr && !live->IsDestroyed() ? live.get() : nullptr;
}

engine::SceneObject* Live(const engine::ObjectHandle& handle) {
    const auto live = handle.lock();
    return live != nullptr && !live->IsDestroyed() ? live.get() : nullptr;
}

// True only if the object and its parents are active, so a part inside a hidden panel counts as
// hidden.
bool Shown(const engine::ObjectHandle& handle) {
    const engine::SceneObject* object = Live(handle);
    return object != nullptr && object->ActiveInHierarchy();
}

std::string TextOf(const engine::ComponentHandle<engine::Text>& handle) {
    const engine::Text* text = Live(handle);
    return text != nullptr ? text->text : std::string();
}

// Any tab other than the first two is named "fx", an unexpected number included.
const char* TabName(int tab) {
    return tab == UIShopPhotoBooth::MasksTab         ? "masks"
           : tab == UIShopPhotoBooth::BackgroundsTab ? "backgrounds"
                                                     : "fx";
}

const char* FilterName(int filter) {
    return filter == UIShopPhotoBooth::NewFilter      ? "new"
           : filter == UIShopPhotoBooth::OwnedFilter  ? "owned"
           : filter == UIShopPhotoBooth::LockedFilter ? "locked"
                                                      : "none";
}

// Null when the scroll view or its content is gone; callers then see an empty grid with zero
// columns.
engine::SceneObject* GridContent(const UIShopPhotoBooth& shop) {
    const engine::ScrollRect* scroll = Live(shop.ScollItem);
    const engine::RectTransform* content = scroll != nullptr ? Live(scroll->content) : nullptr;
    return content != nullptr ? &content->Object() : nullptr;
}

// One grid cell as read at that moment. The texts are copies, but item points into the scene, so a
// Cell must not outlive the grid it was read from.
struct Cell {
    const Havlora::UIShopItem* item = nullptr;
    std::string id;
    std::string kind;
    std::string status; // "owned", "locked" or "on sale"
    std::string price;  // as the cell shows it
    bool isNew = false;
};

std::vector<Cell> Cells(const UIShopPhotoBooth& shop) {
    std::vector<Cell> cells;
    const engine::SceneObject* content = GridContent(shop);
    if (content == nullptr) {
        return cells;
    }
    // An effect's cell keeps no item: the grid lists every effect, in the shop's order.
    const Havlora::ResourcesBank* bank = Havlora::ResourcesBank::Instance();
    // The fallback by position holds only while the effects tab is the one listed; on another tab
    // it would give a cell an effect's id.
    const bool effects = shop.indexs.at(UIShopPhotoBooth::TabIndex) == UIShopPhotoBooth::FxTab;
    std::size_t index = 0;
    for (const auto& child : content->Children()) {
        const auto* item = child->IsDestroyed() ? nullptr : child->GetComponent<Havlora::UIShopItem>();
        if (item == nullptr) {
            continue;
        }
        // Counts only children that hold a live shop item, so other children of the grid don't
        // shift the match with the bank's list. If the second child has no item, the third still
        // gets position 1.
        const std::size_t at = index++;
        Cell cell;
        cell.item = item;
        // The cell's own item decides the id and kind. When neither it nor the position in the
        // effects list gives one, the cell is still listed, with both left empty.
        if (item->isMask) {
            cell.id = item->isMask->ID();
            cell.kind = "mask";
        } else if (item->isBG) {
            cell.id = item->isBG->ID();
            cell.kind = "background";
        } else if (item->isFX) {
            cell.id = item->isFX->ID();
            cell.kind = "fx";
        } else if (effects && bank != nullptr && at < bank->GetAllFXShop().size()) {
            cell.id = bank->GetAllFXShop()[at]->ID();
            cell.kind = "fx";
        }
        // The lock is tested first, so a cell that shows both its lock and its sold mark is
        // "locked". With neither showing it is "on sale".
        cell.status = Shown(item->lockObject) ? "locked" : Shown(item->soldObject) ? "owned" : "on sale";
        cell.price = TextOf(item->priceText);
        cell.isNew = Shown(item->newAlert);
        cells.push_back(std::move(cell));
    }
    return cells;
}

struct BadgeSeen {
    const char* tab;
    bool shown = false;
    std::string count;
};

std::vector<BadgeSeen> BadgesOf(const UIShopPhotoBooth& shop) {
    std::vector<BadgeSeen> badges;
    const std::pair<const char*, const engine::ComponentHandle<engine::Text>*> all[] = {
        {"masks", &shop.notifNewMasks}, {"backgrounds", &shop.notifNewBkg}, {"fx", &shop.notifFx}};
    for (const auto& [tab, handle] : all) {
        const engine::Text* text = Live(*handle);
        // The badge is the text's parent object. ActiveSelf reads its own switch alone, so a badge
        // that is on counts as shown even while something above it is hidden.
        const engine::SceneObject* badge = text != nullptr ? text->Object().Parent() : nullptr;
        badges.push_back({tab, badge != nullptr && badge->ActiveSelf(), text != nullptr ? text->text : ""});
    }
    return badges;
}

void AddBadges(const UIShopPhotoBooth& shop, AppReport& report) {
    std::vector<std::string> parts;
    nlohmann::json record = nlohmann::json::object();
    // A hidden badge is printed as "hidden" and recorded as null, whatever count its text still
    // holds, as in "badges: masks 2, backgrounds hidden, fx 1".
    for (const BadgeSeen& badge : BadgesOf(shop)) {
        parts.push_back(fmt::format("{} {}", badge.tab, badge.shown ? badge.count : "hidden"));
        record[badge.tab] = badge.shown ? nlohmann::json(badge.count) : nlohmann::json(nullptr);
    }
    report.lines.push_back(fmt::format("badges: {}", fmt::join(parts, ", ")));
    report.record["badges"] = record;
}

// Puts the number on screen next to the saved balance, so that a difference between them can be
// seen in one line. The shown one stays a string, exactly as the label has it.
void AddDiamonds(const UIShopPhotoBooth& shop, AppReport& report) {
    const Havlora::UITotalScoreView* view = Live(shop.scoreDiamond);
    const std::string shown = view != nullptr ? TextOf(view->textComponent) : std::string();
    // Stays empty without a resources bank, which is reported as "unknown" and null so that it
    // can't be taken for a balance of zero.
    std::optional<std::int32_t> saved;
    if (Havlora::ResourcesBank* bank = Havlora::ResourcesBank::Instance()) {
        saved = bank->GameSaveData().SoftCurrency;
    }
    report.lines.push_back(fmt::format("diamonds shown \"{}\", saved {}", shown,
                                       saved ? std::to_string(*saved) : std::string("unknown")));
    report.record["diamonds"] = {{"shown", shown},
                                 {"saved", saved ? nlohmann::json(*saved) : nlohmann::json(nullptr)}};
}

void AddBuyScreen(const UIShopPhotoBooth& shop, AppReport& report) {
    // A hidden screen is recorded as null and its parts are not read, so leftovers from an earlier
    // item don't appear in the report.
    if (!Shown(shop.BuyScreen)) {
        report.lines.push_back("buy screen hidden");
        report.record["buyScreen"] = nullptr;
        return;
    }
    const engine::Button* buy = Live(shop.btBuyScreenBuy);
    const bool button = buy != nullptr && buy->Object().ActiveInHierarchy();
    const bool locked = Shown(shop.LockScreenBuy);
    const bool unlocked = Shown(shop.unlockScreenBuy);
    const std::string price = TextOf(shop.priceScreenBuy);
    // The locked and unlocked views are read independently, so the line can name one, both joined
    // by "and", or "no view".
    std::vector<std::string> views;
    if (locked) {
        views.emplace_back("locked view");
    }
    if (unlocked) {
        views.emplace_back("unlocked view");
    }
    report.lines.push_back(
        fmt::format("buy screen: price \"{}\", buy button {}, {}", price, button ? "shown" : "hidden",
                    views.empty() ? std::string("no view") : fmt::format("{}", fmt::join(views, " and "))));
    report.record["buyScreen"] = {
        {"price", price}, {"buyButton", button}, {"locked", locked}, {"unlocked", unlocked}};
}

const char* SelectedName(Havlora::SelectedItemStatus status) {
    return status == Havlora::SelectedItemStatus::Owned      ? "owned"
           : status == Havlora::SelectedItemStatus::NotOwned ? "not owned"
                                                             : "none";
}

// What is tried on: the statuses, and the cell highlighted.
void AddTried(const UIShopPhotoBooth& shop, AppReport& report) {
    // If several cells glow, the last one in grid order is reported. A glowing cell without an id
    // reads the same as none.
    std::string highlighted;
    for (const Cell& cell : Cells(shop)) {
        const engine::SceneObject* glow = cell.item->Object().FindChild("glow");
        if (glow != nullptr && glow->ActiveSelf()) {
            highlighted = cell.id;
        }
    }
    // Whether a mask object exists is reported apart from the selection status, since the two come
    // from different fields and may disagree.
    const engine::SceneObject* mask = Live(shop.currentMask);
    report.lines.push_back(
        fmt::format("tried: mask {}{}, background {}, cell {}", SelectedName(shop.maskSelectedStatus),
                    mask != nullptr ? " (on the face)" : "", SelectedName(shop.backgroundSelectedStatus),
                    highlighted.empty() ? std::string("none") : highlighted));
    report.record["tried"] = {
        {"mask", SelectedName(shop.maskSelectedStatus)},
        {"maskOnFace", mask != nullptr},
        {"background", SelectedName(shop.backgroundSelectedStatus)},
        {"cell", highlighted.empty() ? nlohmann::json(nullptr) : nlohmann::json(highlighted)}};
}

// One line for the reader and a null record, which sets "no shop" apart from a shop with an empty
// grid.
AppReport NoShop() {
    return {{kNoShop}, nullptr};
}

} // namespace

AppReport ShopSeams::Shop(engine::Engine& engine) {
    const UIShopPhotoBooth* shop = FindShop(engine);
    if (shop == nullptr) {
        return NoShop();
    }
    AppReport report;
    report.record = nlohmann::json::object();
    AddDiamonds(*shop, report);
    const int tab = shop->indexs.at(UIShopPhotoBooth::TabIndex);
    const int filter = shop->indexs.at(UIShopPhotoBooth::FilterIndex);
    const engine::SceneObject* content = GridContent(*shop);
    const auto* grid = content != nullptr ? content->GetComponent<engine::GridLayoutGroup>() : nullptr;
    const int columns = grid != nullptr ? grid->constraintCount : 0;
    const auto cells = Cells(*shop);
    report.lines.push_back(fmt::format("tab {}, filter {}: {} items in {} columns", TabName(tab),
                                       FilterName(filter), cells.size(), columns));
    nlohmann::json listed = nlohmann::json::array();
    for (const Cell& cell : cells) {
        // An owned cell prints "owned" in the price column; others print their price, and a locked
        // one adds "locked" after it. The widths are minimums, so a longer id pushes the columns
        // along and is not cut.
        const std::string look = cell.status == "owned" ? std::string("owned") : cell.price;
        report.lines.push_back(fmt::format("  {:<20} {:<10} {:<6}{}{}", cell.id, cell.kind, look,
                                           cell.status == "locked" ? " locked" : "",
                                           cell.isNew ? " new" : ""));
        listed.push_back({{"item", cell.id},
                          {"kind", cell.kind},
                          {"status", cell.status},
                          {"price", cell.price},
                          {"new", cell.isNew}});
    }
    // Gives the text's localization id as well as its words. It is reported whether or not the
    // text is active, and left out when it has no id.
    const engine::Text* noNew = Live(shop->noNewText);
    const auto* key = noNew != nullptr ? noNew->Object().GetComponent<Havlora::LocalizedTextItem>() : nullptr;
    const std::string empty = key != nullptr ? key->ID() : std::string();
    // A non-empty id can only come from a live text, so noNew is not null inside this branch.
    if (!empty.empty()) {
        report.lines.push_back(fmt::format("empty-list text {} \"{}\"", empty, noNew->text));
    }
    report.record["tab"] = TabName(tab);
    report.record["filter"] = FilterName(filter);
    report.record["columns"] = columns;
    report.record["grid"] = listed;
    report.record["emptyText"] = empty.empty() ? nlohmann::json(nullptr) : nlohmann::json(empty);
    AddBadges(*shop, report);
    AddBuyScreen(*shop, report);
    return report;
}

AppReport ShopSeams::Buy(engine::Engine& engine) {
    const UIShopPhotoBooth* shop = FindShop(engine);
    if (shop == nullptr) {
        return NoShop();
    }
    AppReport report;
    report.record = nlohmann::json::object();
    AddTried(*shop, report);
    AddBuyScreen(*shop, report);
    AddDiamonds(*shop, report);
    return report;
}

AppReport ShopSeams::Badges(engine::Engine& engine) {
    const UIShopPhotoBooth* shop = FindShop(engine);
    if (shop == nullptr) {
        return NoShop();
    }
    AppReport report;
    report.record = nlohmann::json::object();
    AddBadges(*shop, report);
    return report;
}

// Answers with the cell's own button, or with a tab or filter button that stands between the shop
// and the item, or with a message saying why there is none. It gives one step per call: for a
// background while the masks tab is open under the "new" filter, the first answer is the
// backgrounds tab's button; a call made with that tab open gives the filter's button if the cell
// is still not listed.
AppItemTarget ShopSeams::Item(engine::Engine& engine, const std::string& id) {
    UIShopPhotoBooth* shop = FindShop(engine);
    if (shop == nullptr || !shop->Object().ActiveInHierarchy()) {
        return {nullptr, nullptr, kNotShowing};
    }
    for (const Cell& cell : Cells(*shop)) {
        if (cell.id != id) {
            continue;
        }
        if (cell.status == "locked") {
            return {nullptr, nullptr, fmt::format("{} is locked: its cell has no button", id)};
        }
        // An owned cell is pressed through its sold object, one on sale through its price object.
        engine::SceneObject* button =
            Live(cell.status == "owned" ? cell.item->soldObject : cell.item->priceObject);
        return {button, nullptr, button == nullptr ? fmt::format("the cell of {} has no button", id) : ""};
    }
    // The tab that lists it, or the filter that hides it.
    Havlora::ResourcesBank* bank = Havlora::ResourcesBank::Instance();
    std::optional<int> tab;
    // Reached only when no cell in the grid has this id. Without a bank no tab can be found, and
    // the item is reported as unknown to the shop.
    if (bank != nullptr) {
        for (const auto& mask : bank->GetAllMasks()) {
            // Once a tab is found it is kept, so an id that appears in several lists goes to the
            // first of masks, backgrounds and effects.
            tab = !tab && mask->ID() == id ? std::optional<int>(UIShopPhotoBooth::MasksTab) : tab;
        }
        for (const auto& background : bank->GetAllBgs()) {
            tab = !tab && background->ID() == id ? std::optional<int>(UIShopPhotoBooth::BackgroundsTab) : tab;
        }
        for (const auto& fx : bank->GetAllFXShop()) {
            tab = !tab && fx->ID() == id ? std::optional<int>(UIShopPhotoBooth::FxTab) : tab;
        }
    }
    if (!tab) {
        return {nullptr, nullptr, fmt::format("the shop has no item {}", id)};
    }
    const int shownTab = shop->indexs.at(UIShopPhotoBooth::TabIndex);
    const int filter = shop->indexs.at(UIShopPhotoBooth::FilterIndex);
    // Null for an index outside the list as well as for a button that is gone. The sign is tested
    // before the cast, which would turn a negative index into a huge one.
    const auto at = [](const std::vector<engine::ComponentHandle<engine::Button>>& buttons, int index) {
        const engine::Button* button = index >= 0 && index < static_cast<int>(buttons.size())
                                           ? Live(buttons[static_cast<std::size_t>(index)])
                                           : nullptr;
        return button != nullptr ? &button->Object() : nullptr;
    };
    // The tab comes before the filter, because a filter can only be blamed for hiding the item on
    // the tab that lists it.
    if (*tab != shownTab) {
        return {nullptr, at(shop->tabButtonOff, *tab), ""};
    }
    if (filter != UIShopPhotoBooth::NoFilter) {
        // The index is the filter now in force, not one that would show the item.
        return {nullptr, at(shop->filterButtonOn, filter), ""};
    }
    // Right tab and no filter, yet no cell with this id: there is nothing left to press, so the
    // answer is a message.
    return {nullptr, nullptr, fmt::format("the {} tab does not list {}", TabName(*tab), id)};
}

// Null stands for no shop, a hidden buy screen, a missing button and an inactive one alike; the
// buy report tells these cases apart.
engine::SceneObject* ShopSeams::BuyButton(engine::Engine& engine) {
    const UIShopPhotoBooth* shop = FindShop(engine);
    if (shop == nullptr || !Shown(shop->BuyScreen)) {
        return nullptr;
    }
    engine::Button* buy = Live(shop->btBuyScreenBuy);
    return buy != nullptr && buy->Object().ActiveInHierarchy() ? &buy->Object() : nullptr;
}

// The lambdas capture nothing and ask the session for its engine at each call. The item and buy
// button searches are handed over as plain functions that take the engine themselves.
void ShopSeams::AddTo(AppViews& views, AppShopSeams& shop) {
    views["shop"] = AppView::Now([](AppSession& session) { return Shop(session.Engine()); });
    views["buy"] = AppView::Now([](AppSession& session) { return Buy(session.Engine()); });
    views["badges"] = AppView::Now([](AppSession& session) { return Badges(session.Engine()); });
    shop.item = Item;
    shop.buyButton = BuyButton;
}

} // namespace TovixCli
