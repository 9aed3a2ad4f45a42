/*
 * Keeps a stock of panels by id and switches between them. `ChangeMenu` detaches the current panel
 * at once and leaves the rest to a routine, which hides the old panel, gets the new one from
 * `GetMenuComponent`, initializes and shows it, and then runs the work queued for after the
 * change. A front filter covers the screen from the call to the end of the routine. Ending the
 * control ends the enabled panels in stock and gives their objects back to the shared cache.
 */
#include "app/menu/AppScriptBaseMenuControlBase.h"

#include <algorithm>
#include <utility>

#include "app/cache/AppShareCacheObject.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqRoutine.h"
#include "ui/screen/AppFilterControl.h"

namespace {

using eCanvasType = AppHierarchy::eCanvasType;
using eScreenAreaType = AppHierarchy::eScreenAreaType;

/// The middle canvas has no full-range root and the top-most no normal one; their nearest stands in.
bool PutOnCanvas(Ref<SceneObject> menu, eCanvasType canvas, eScreenAreaType area) {
    constexpr auto FILL = AppUIHelper::eRectTransformType::StretchFill;
    const bool safe = area == eScreenAreaType::Safe;
    const bool full = area == eScreenAreaType::Full;

    // Each case tests the special areas first and falls through to its default. `Middle` with
    // `Full` thus lands on the normal middle root, and `TopMost` with `Normal` on the safe one.
    switch (canvas) {
        case eCanvasType::Back:
            if (safe) return AppHierarchy::RegistBackCanvasMenuSafe(menu, FILL, false);
            if (full) return AppHierarchy::RegistBackCanvasMenuFullRange(menu, FILL, false);
            return AppHierarchy::RegistBackCanvasMenu(menu, FILL);
        case eCanvasType::Middle:
            if (safe) return AppHierarchy::RegistMiddleCanvasMenuSafe(menu, FILL, false);
            return AppHierarchy::RegistMiddleCanvasMenu(menu, FILL, false);
        case eCanvasType::Front:
            if (safe) return AppHierarchy::RegistMenuSafe(menu, FILL, false);
            if (full) return AppHierarchy::RegistMenuFullRange(menu, FILL, false);
            return AppHierarchy::RegistMenu(menu, FILL, false);
        case eCanvasType::TopMost:
            if (full) return AppHierarchy::RegistTopMostMenuFullRange(menu, FILL, false);
            return AppHierarchy::RegistTopMostMenuSafe(menu, FILL, false);
    }
    return false;
}

} // namespace

void AppScriptBaseMenuControlBase::Execution() {
    if (m_current_menu_com) m_current_menu_com->Execution();
}

void AppScriptBaseMenuControlBase::MenuEndRelease() {
    // The panels end while the current id and panel are still set, so a callback from an ending
    // panel can still ask which one is current.
    ReleaseMenus();
    m_current_menu_id = NO_MENU;
    m_current_menu_com = nullptr;
    m_before_menu_com = nullptr;
    AppScriptBaseMenuBaseExtend::MenuEndRelease();
}

void AppScriptBaseMenuControlBase::Release() {
    ReleaseMenus();
    AppScriptBaseMenuBaseExtend::Release();
}

// The request to leave and the queued work are dropped after the panels have ended, so whatever a
// panel adds while ending goes too. A second run finds an empty stock, which lets both
// `MenuEndRelease` and `Release` call this.
void AppScriptBaseMenuControlBase::ReleaseMenus() {
    ReleaseAllStockMenuObject();
    m_on_ex_transition = nullptr;
    ReleaseChangeMenuAfterList();
}

bool AppScriptBaseMenuControlBase::OnExternalTransitionEvent(AppRoomBaseExtend::OnExternalTransition prg,
                                                             const std::type_info& type, const std::any& data) {
    // The request itself has its own field, but its type and data share the fields that the
    // control has as a panel. `ClearExternalTransitionParam` empties those two and leaves
    // `m_on_ex_transition` set.
    m_on_ex_transition = std::move(prg);
    m_ex_type = &type;
    m_ex_data = data;
    return true;
}

Ref<SceneObject> AppScriptBaseMenuControlBase::GetStockMenuObject(int menu_id, std::string_view path,
                                                                  eCanvasType canvas_type, eScreenAreaType area_type) {
    const auto stocked = std::ranges::find(m_stock_menu_object_list, menu_id, &StockedMenu::id);
    // For a stocked id the path, canvas and area are ignored; they count only the first time.
    if (stocked != m_stock_menu_object_list.end()) return stocked->object;
    // An empty path makes the call a plain lookup that loads nothing.
    if (path.empty()) return nullptr;

    const Ref<SceneObject> object = AppShareCacheObject::Instance().GetMenuObject(path);
    if (!object) return nullptr;
    // Stocked before its set-up, so that `GetStockMenuId` already knows the object if the panel
    // sends a message from `InitFirst`.
    m_stock_menu_object_list.push_back({menu_id, object});
    PutOnCanvas(object, canvas_type, area_type);

    const auto panel = object->GetComponent<AppScriptBaseMenuBaseExtend>();
    // An object without a panel needs no set-up and stays in stock as it is.
    if (!panel) return object;

    panel->SetDefault();
    if (InitFirstStockMenu(menu_id, panel)) return object;

    // Undoes the stocking above. Both steps are needed, as the first only forgets the object. The
    // next call for this id starts over from the cache.
    ReleaseStockMenuObject(menu_id);
    AppShareCacheObject::Instance().DeleteObject(object);
    return nullptr;
}

Ref<SceneObject> AppScriptBaseMenuControlBase::GetStockMenuObject(int menu_id, std::string_view path,
                                                                  bool is_reg_back) {
    return GetStockMenuObject(menu_id, path, is_reg_back ? eCanvasType::Back : eCanvasType::Front,
                              eScreenAreaType::Normal);
}

int AppScriptBaseMenuControlBase::GetStockMenuId(Ref<SceneObject> obj) const {
    const auto stocked = std::ranges::find(m_stock_menu_object_list, obj, &StockedMenu::object);
    // A null `obj` gives -1 even if a stocked reference has itself become null and would match it.
    return obj && stocked != m_stock_menu_object_list.end() ? stocked->id : -1;
}

Ref<AppScriptBaseMenuBaseExtend> AppScriptBaseMenuControlBase::FirstMenuOf(Ref<SceneObject> object) {
    if (!object) return nullptr;
    const auto menus = object->GetComponents<AppScriptBaseMenuBaseExtend>();
    if (menus.empty()) return nullptr;
    // Being off matters at the end as well: `ReleaseAllStockMenuObject` calls `MenuEndRelease`
    // only on panels that are enabled.
    for (size_t i = 1; i < menus.size(); ++i) menus[i]->SetEnabled(false);
    menus.front()->SetEnabled(true);
    return menus.front();
}

void AppScriptBaseMenuControlBase::ReleaseStockMenuObject(int menu_id) {
    std::erase_if(m_stock_menu_object_list, [&](const StockedMenu& each) { return each.id == menu_id; });
}

// Walks a copy, so a panel that changes the stock while it ends can't upset the loop. The real
// list stays filled until the last panel is done.
void AppScriptBaseMenuControlBase::ReleaseAllStockMenuObject() {
    // A panel that is ending may still send messages, and must then be found in the stock.
    for (const StockedMenu& menu : std::vector(m_stock_menu_object_list)) {
        if (!menu.object) continue;
        for (const auto panel : menu.object->GetComponents<AppScriptBaseMenuBaseExtend>()) {
            if (panel && panel->IsEnabled()) panel->MenuEndRelease();
        }
        AppShareCacheObject::Instance().DeleteObject(menu.object);
    }
    m_stock_menu_object_list.clear();
}

void AppScriptBaseMenuControlBase::ChangeMenu(int id, const std::any& data, CallbackInfo callback) {
    AppFilterControl::ShowFrontFilter(AppFilterControl::eFilterType::Clear,
                                      AppFilterControl::eFrontFilterFlgID::ChangeMenu, "", false, false);

    m_before_menu_com = std::exchange(m_current_menu_com, nullptr);
    // The old panel stays visible until the routine runs, so its buttons must go quiet now.
    if (m_before_menu_com) m_before_menu_com->SetActiveInput(false);
    m_current_menu_id = NO_MENU;
    m_is_change_menu = true;
    vqRoutine::Execution(ChangeMenuRoutine(id, data, std::move(callback)), true);
}

// Takes `data` and `callback` by value because the routine runs after `ChangeMenu` has returned,
// when references to its arguments would dangle.
Routine AppScriptBaseMenuControlBase::ChangeMenuRoutine(int id, std::any data, CallbackInfo callback) {
    // If the control has ended in the meantime no panel is switched, but the steps below still run
    // and take the filter off.
    if (IsAlive()) SwitchPanels(id, data, std::move(callback));
    // Cleared before the queued work runs, so `IsNowChangeMenu` is already false for it.
    m_is_change_menu = false;
    RunChangeMenuAfterWork();
    AppFilterControl::HideFrontFilter(AppFilterControl::eFrontFilterFlgID::ChangeMenu);
    co_return;
}

void AppScriptBaseMenuControlBase::SwitchPanels(int id, const std::any& data, CallbackInfo callback) {
    if (const auto before = m_before_menu_com) {
        before->SetActiveInput(false);
        before->Hide();
        before->ClearExternalTransitionParam();
    }

    const auto panel = GetMenuComponent(id);
    // Without a panel the control stays as `ChangeMenu` left it: no current panel, and `NO_MENU`
    // as the id.
    if (!panel) return;

    // Panel and id are set before `Initialize`, so a callback made from there sees the new state.
    // Input goes on first as well, which lets a panel turn it off in `Initialize` and have that
    // last.
    m_current_menu_com = panel;
    m_current_menu_id = id;
    m_is_current_date_line = panel.As<AppScriptBaseDateLineMenuBaseExtend>() != nullptr;
    panel->SetActiveInput(true);
    panel->SetParentComponent(this);
    panel->Initialize(data, std::move(callback));
    panel->Disp();
}

void AppScriptBaseMenuControlBase::AddChangeMenuAfterWork(int id, std::any data, ChangeMenuAfterWork prg) {
    if (m_is_change_menu) m_change_menu_after_info_list.push_back({{id, std::move(data)}, std::move(prg)});
}

void AppScriptBaseMenuControlBase::RunChangeMenuAfterWork() {
    // Work may itself extend or clear the list, so the size is read again on each pass and the
    // entry is copied before its call. A reference into the list could dangle once it grows.
    for (size_t i = 0; i < m_change_menu_after_info_list.size(); ++i) {
        const stChangeMenuAfterInfo work = m_change_menu_after_info_list[i];
        work.callback(work.data);
    }
    ReleaseChangeMenuAfterList();
}
