#include "battle/result/AppMenuRewardItemDetailWindow.h"

#include "app/cache/AppShareCacheObject.h"
#include "base/NotBuiltYet.h"
#include "engine/scene/SceneObject.h"
#include "menus/home/etc/AppEtcItemMenuDetailWindow.h"
#include "storage/AppItemData.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/ShopRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataUtil.h"

using AppDataConst::eItemKind;

namespace {

/// The pop-up tells the count of what the player owns, which a reward is not.
constexpr int NO_COUNT = -1;

} // namespace

void AppMenuRewardItemDetailWindow::Initialize() {
    InitializeItemDetailWindow();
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
    m_type = type;
    m_hide_menu_list = std::move(hide_menu_list);
    m_hide_end_callback = std::move(hide_end_callback);
    m_after_menu_show_callback = std::move(after_menu_show_callback);
    ShowDetailWindow(item_kind, item_id);
}

void AppMenuRewardItemDetailWindow::ShowDetailWindow(eItemKind kind, int id) {
    switch (kind) {
        case eItemKind::PaidGem:
        case eItemKind::FreeGem:
        case eItemKind::Gold:
            if (m_detail_window_com) m_detail_window_com->SetData(kind, id, NO_COUNT, "", "", "");
            break;
        case eItemKind::SupportCard:
            CreateUserSupportCardData(id);
            return NotBuiltYet("support cards: the memory-card detail menu, AppMenuSupportCardDetail, over the screen",
                               AskedBy::Player);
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

void AppMenuRewardItemDetailWindow::CreateItemMaster(int id) {
    DestroyItemMaster();
    m_master_item_data = AppLocalDbUtil::QueryData<AppDbTable::AppMasterItemData>(id);
}

void AppMenuRewardItemDetailWindow::DestroyItemMaster() {
    m_master_item_data = nullptr;
}

void AppMenuRewardItemDetailWindow::CreateUserSupportCardData(int id) {
    DestroyUserSupportCardData();
    // A reward card is shown at its cap before any limit break, whatever the player owns.
    const auto master = AppItemData(ToInt(eItemKind::SupportCard), id, 0).GetSupportCardMaster();
    auto card = std::make_shared<AppDbTable::AppUserSupportCardData>();
    card->support_card_id = id;
    card->level = master ? master->level_max_lb0 : 1;
    card->lb_num = 1;
    AppUserDataUtil::CalculateUserSupportCardParam(card);
    m_card_detail_data = std::move(card);
}

void AppMenuRewardItemDetailWindow::DestroyUserSupportCardData() {
    m_card_detail_data = nullptr;
}

void AppMenuRewardItemDetailWindow::Release() {
    if (const auto window = std::exchange(m_detail_window_com, nullptr)) {
        window->Release();
        AppShareCacheObject::Instance().DeleteObject(window->GetSceneObject());
    }
    DestroyItemMaster();
    DestroyUserSupportCardData();
    m_hide_end_callback = {};
    m_after_menu_show_callback = {};
    m_hide_menu_list.clear();
}
