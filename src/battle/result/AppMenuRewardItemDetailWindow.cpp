/*
 * Shows a reward in detail, either in a small pop-up for currencies and items or in the full menu
 * for support cards. Initialize fetches both from the shared object cache and has to run before
 * Show, which otherwise finds no window to open. The pop-up simply opens on top, while the card's
 * menu replaces the screen: ChangeDisp hides the caller's objects and saves the surroundings, and
 * runs a second time to put them back when the player returns. Release hands both objects back to
 * the cache.
 */
#include "battle/result/AppMenuRewardItemDetailWindow.h"

#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "battle/camera/AppBattleCamera.h"
#include "battle/core/AppBattleManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqRoutine.h"
#include "menus/home/etc/AppEtcItemMenuDetailWindow.h"
#include "menus/supportcard/AppMenuSupportCardDetail.h"
#include "storage/AppItemData.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/ShopRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataUtil.h"
#include "ui/screen/AppFilterControl.h"

using AppDataConst::eItemKind;

namespace {

/// The pop-up tells the count of what the player owns, which a reward is not.
constexpr int NO_COUNT = -1;

} // namespace

using System = AppFilterControl::eSystemFilter;

void AppMenuRewardItemDetailWindow::Initialize() {
    InitializeItemDetailWindow();
    InitializeMemoryDetailWindow();
}

void AppMenuRewardItemDetailWindow::InitializeMemoryDetailWindow() {
    // Already set up, so Initialize can be called again without fetching a second object.
    if (m_support_card_detail_menu_com) return;
    const Ref<SceneObject> object =
        AppShareCacheObject::Instance().GetMenuObject(AppMenuSupportCardDetail::BLUEPRINT_PATH);
    if (!object) return;
    m_support_card_detail_menu_com = object->GetComponent<AppMenuSupportCardDetail>();
    // An object without the expected component is of no use here and goes straight back to the
    // cache.
    if (!m_support_card_detail_menu_com) return AppShareCacheObject::Instance().DeleteObject(object);

    const auto callbacks = Make<AppScriptBaseMenuBaseExtend::cCallbackInfo>();
    callbacks->onSelBackEnd = Bind(this, &AppMenuRewardItemDetailWindow::OnSelectReturnEnd);
    m_support_card_detail_menu_com->InitFirst(AppScriptBaseMenuBaseExtend::stSettingInfo{callbacks, {}});
    // A reward is a card that the player may not own.
    m_support_card_detail_menu_com->SetLockIconActive(false);
    m_support_card_detail_menu_com->SetAttentionMessage(true);
    AppHierarchy::RegistMenu(object, AppUIHelper::eRectTransformType::StretchFill, false);
    // The menu waits switched off until ChangeDisp displays it.
    object->SetActive(false);
}

void AppMenuRewardItemDetailWindow::InitializeItemDetailWindow() {
    if (m_detail_window_com) return;
    const Ref<SceneObject> object =
        AppShareCacheObject::Instance().GetMenuObject(AppEtcItemMenuDetailWindow::BLUEPRINT_PATH);
    if (!object) return;
    m_detail_window_com = object->GetComponent<AppEtcItemMenuDetailWindow>();
    if (!m_detail_window_com) return AppShareCacheObject::Instance().DeleteObject(object);
    m_detail_window_com->Initialize({});
}

void AppMenuRewardItemDetailWindow::Show(const stSettingInfo& info) {
    Show(info.type, info.item_kind, info.item_id, info.hide_menu_list, info.hide_end_callback,
         info.after_menu_show_callback);
}

void AppMenuRewardItemDetailWindow::Show(eType type, eItemKind item_kind, int item_id,
                                         std::vector<Ref<SceneObject>> hide_menu_list, Callback hide_end_callback,
                                         Callback after_menu_show_callback) {
    // Type, list and callbacks are stored for the card's menu, which needs them again when it
    // closes. The pop-up uses none of them: it hides nothing and calls neither callback.
    m_type = type;
    m_hide_menu_list = std::move(hide_menu_list);
    m_hide_end_callback = std::move(hide_end_callback);
    m_after_menu_show_callback = std::move(after_menu_show_callback);
    ShowDetailWindow(item_kind, item_id);
}

// Takes a panel's request and shows it in battle mode whatever type the request carries, so the
// battle camera is switched off instead of a menu background being saved.
void AppMenuRewardItemDetailWindow::ShowOverResult(const stSettingInfo& request,
                                                   const std::vector<Ref<SceneObject>>& hide_list) {
    std::vector<Ref<SceneObject>> hidden;
    for (const auto* list : {&hide_list, &request.hide_menu_list}) {
        for (const Ref<SceneObject>& object : *list) {
            // Closing switches on every object in the list. One that was already hidden has to
            // stay out of it, or it would appear when the card's menu closes.
            if (object && object->IsActive()) hidden.push_back(object);
        }
    }
    Show(eType::Battle, request.item_kind, request.item_id, std::move(hidden), request.hide_end_callback,
         request.after_menu_show_callback);
}

void AppMenuRewardItemDetailWindow::ShowDetailWindow(eItemKind kind, int id) {
    switch (kind) {
        case eItemKind::PaidGem:
        case eItemKind::FreeGem:
        case eItemKind::Gold:
            // Currencies are described by their kind, so no item row is looked up for them.
            if (m_detail_window_com) m_detail_window_com->SetData(kind, id, NO_COUNT, "", "", "");
            break;
        case eItemKind::SupportCard:
            CreateUserSupportCardData(id);
            // No touch gets through until the card's menu is up, at the end of the frame.
            AppFilterControl::ShowFrontFilterSystem(AppFilterControl::eFilterType::Clear, System::System);
            vqRoutine::Execution(ChangeDisp(true));
            // Leaves before the pop-up is shown below, because the card has its own menu.
            return;
        default:
            CreateItemMaster(id);
            if (m_detail_window_com) m_detail_window_com->SetData(m_master_item_data, NO_COUNT);
            break;
    }
    if (m_detail_window_com) {
        m_detail_window_com->Show(AppEtcItemMenuDetailWindow::eFilterType::Alpha,
                                  AppEtcItemMenuDetailWindow::eRectTransformType::Center);
    }
}

// Opens the card's menu with true and closes it with false, at the end of the frame in which it
// was started. It works on this object's members, so the object has to live until then. Both
// callers put up the clear front filter first, and it is taken down here.
Routine AppMenuRewardItemDetailWindow::ChangeDisp(bool active) {
    co_yield EndOfFrame;
    AppFilterControl::HideFrontFilterSystem(System::System);
    if (active) {
        // The caller's objects go off before InitSetting saves the filter, and on closing they
        // come back only after ReleaseSetting has restored it, so saving and restoring happen in
        // the same state.
        SetMenuActive(false);
        InitSetting();
        AppMenuReturnButton::RegistCallback(Bind(this, &AppMenuRewardItemDetailWindow::OnSelectReturnButton),
                                            AppBackKey::eProcessPriId::MiddlePopup);
        AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::MiddlePopup);
        if (m_support_card_detail_menu_com) {
            m_support_card_detail_menu_com->SetBackKeyProcessPriId(AppBackKey::eProcessPriId::MiddlePopup);
            const auto callbacks = Make<AppScriptBaseMenuBaseExtend::cCallbackInfo>();
            callbacks->onSelBackEnd = Bind(this, &AppMenuRewardItemDetailWindow::OnSelectReturnEnd);
            // The card's data must have been made by CreateUserSupportCardData before this point;
            // ShowDetailWindow does that before it starts the routine.
            m_support_card_detail_menu_com->Initialize(m_card_detail_data, callbacks);
        }
        SetSupportCardDetailMenuActive(true);
        co_return;
    }
    SetSupportCardDetailMenuActive(false);
    // Runs while the caller's objects are still hidden, unlike the second callback below. Each is
    // taken out of its member before the call, so it runs once per Show.
    if (const Callback end = std::exchange(m_hide_end_callback, {})) end();
    ReleaseSetting();
    // The callback is found again by binding the same object and method, so this has to match the
    // registration above.
    AppMenuReturnButton::RemoveCallback(Bind(this, &AppMenuRewardItemDetailWindow::OnSelectReturnButton));
    SetMenuActive(true);
    // Comes last, when the objects are active again. A panel that resumes its animation here needs
    // its animator switched on.
    if (const Callback after = std::exchange(m_after_menu_show_callback, {})) after();
}

void AppMenuRewardItemDetailWindow::InitSetting() {
    // In a menu the background is remembered so that it can be put back. In battle there is none
    // to remember, and the battle camera is switched off instead, if there is one.
    if (m_type == eType::Menu) {
        m_bg_id = AppBGComponent::GetActiveBgId();
        m_bg_image_type = AppBGComponent::GetActiveBgImageType();
    } else if (const auto camera = AppBattleManager::GetBattleCamera(); camera && camera->GetCamera()) {
        camera->GetCamera()->GetSceneObject()->SetActive(false);
    }
    AppFilterControl::BackUpFilterInfo();
}

// Undoes InitSetting and chooses its branch by m_type again, so the type must not change while the
// card's menu is open. A menu also gets its return button back at the normal menu priority.
void AppMenuRewardItemDetailWindow::ReleaseSetting() {
    AppFilterControl::RestoreFilterInfo();
    if (m_type == eType::Menu) {
        AppMenuHelper::ChangeMenuBG(m_bg_id, m_bg_image_type);
        AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
    } else if (const auto camera = AppBattleManager::GetBattleCamera(); camera && camera->GetCamera()) {
        camera->GetCamera()->GetSceneObject()->SetActive(true);
    }
}

void AppMenuRewardItemDetailWindow::SetSupportCardDetailMenuActive(bool active) {
    if (!m_support_card_detail_menu_com) return;
    // Input follows visibility, so the hidden menu doesn't react.
    m_support_card_detail_menu_com->SetActiveInput(active);
    active ? m_support_card_detail_menu_com->Disp() : m_support_card_detail_menu_com->Hide();
}

void AppMenuRewardItemDetailWindow::SetMenuActive(bool active) {
    for (const Ref<SceneObject>& object : m_hide_menu_list) {
        if (object) object->SetActive(active);
    }
}

bool AppMenuRewardItemDetailWindow::OnSelectReturnButton() {
    // Only asks the card's menu to go back. The closing itself starts in OnSelectReturnEnd, which
    // that menu was given as its onSelBackEnd callback.
    if (m_support_card_detail_menu_com) m_support_card_detail_menu_com->OnBackMenu();
    return true;
}

bool AppMenuRewardItemDetailWindow::OnSelectReturnEnd(Ref<Component>, const std::any&) {
    // Covers the time until ChangeDisp runs at the end of the frame, as on opening, so that no
    // second touch falls in between.
    AppFilterControl::ShowFrontFilterSystem(AppFilterControl::eFilterType::Clear, System::System);
    vqRoutine::Execution(ChangeDisp(false));
    return true;
}

void AppMenuRewardItemDetailWindow::CreateItemMaster(int id) {
    DestroyItemMaster();
    m_master_item_data = AppLocalDbUtil::QueryData<AppDbTable::AppMasterItemData>(id);
}

void AppMenuRewardItemDetailWindow::DestroyItemMaster() {
    m_master_item_data = nullptr;
}

// Builds a user's card in memory for the menu to display; nothing is read from the cards the
// player has.
void AppMenuRewardItemDetailWindow::CreateUserSupportCardData(int id) {
    DestroyUserSupportCardData();
    // A reward card is shown at its cap before any limit break, whatever the player owns.
    const auto master = AppItemData(ToInt(eItemKind::SupportCard), id, 0).GetSupportCardMaster();
    auto card = std::make_shared<AppDbTable::AppUserSupportCardData>();
    card->support_card_id = id;
    // Without a master row the card is shown at level 1.
    card->level = master ? master->level_max_lb0 : 1;
    card->lb_num = 1;
    // Id, level and lb_num have to be filled in before this, since the card's values are worked
    // out from them.
    AppUserDataUtil::CalculateUserSupportCardParam(card);
    m_card_detail_data = std::move(card);
}

void AppMenuRewardItemDetailWindow::DestroyUserSupportCardData() {
    m_card_detail_data = nullptr;
}

// Both members are emptied before their objects are released, so a second call does nothing to
// them and a later Initialize fetches new ones. Callbacks still waiting are dropped without being
// called, and the hidden objects are let go without being switched on again.
void AppMenuRewardItemDetailWindow::Release() {
    if (const auto window = std::exchange(m_detail_window_com, nullptr)) {
        window->Release();
        AppShareCacheObject::Instance().DeleteObject(window->GetSceneObject());
    }
    if (const auto menu = std::exchange(m_support_card_detail_menu_com, nullptr)) {
        menu->MenuEndRelease();
        AppShareCacheObject::Instance().DeleteObject(menu->GetSceneObject());
    }
    DestroyItemMaster();
    DestroyUserSupportCardData();
    m_hide_end_callback = {};
    m_after_menu_show_callback = {};
    m_hide_menu_list.clear();
}
