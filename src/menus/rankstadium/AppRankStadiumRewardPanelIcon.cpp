/*
 * Fills one reward icon from a plain record of kind, id and amount, and later gives back what the
 * icon took. Initialize first releases the previous reward, then stores the record and sets the
 * texts, the picture and the button from it. The stored record doubles as the key for returning
 * the sprite and the button registration, so it has to stay unchanged while the icon holds either.
 */
#include "menus/rankstadium/AppRankStadiumRewardPanelIcon.h"

#include "app/helper/MenuTexts.h"
#include "base/Enum.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "storage/AppItemData.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppRankStadiumRewardPanelIcon);

namespace {

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

} // namespace

AppRankStadiumRewardPanelIcon::stIconInfo AppRankStadiumRewardPanelIcon::stIconInfo::Set(const AppItemDataBase& data,
                                                                                         int btn_group,
                                                                                         int btn_priority) {
    return {.kind = ToInt(data.GetItemKind()),
            .id = data.GetItemId(),
            .num = data.GetItemAmount(),
            .btn_gp = btn_group,
            .btn_pri = btn_priority};
}

void AppRankStadiumRewardPanelIcon::Describe(Fields<AppRankStadiumRewardPanelIcon>& fields) {
    using I = AppRankStadiumRewardPanelIcon;
    fields.Add("ICON_IMAGE", &I::ICON_IMAGE);
    fields.Add("NAME_TEXT", &I::NAME_TEXT);
    fields.Add("NUM_TEXT", &I::NUM_TEXT);
    fields.Add("BUTTON", &I::BUTTON);
}

bool AppRankStadiumRewardPanelIcon::Initialize(const stIconInfo& info) {
    Release();
    m_icon_info = info;
    const auto item = Make<AppItemData>(info.kind, info.id, info.num);
    InitText(item);
    InitIconImage(*item);
    InitIconButton();
    return true;
}

void AppRankStadiumRewardPanelIcon::InitText(const std::shared_ptr<AppItemData>& data) {
    if (NAME_TEXT) NAME_TEXT->SetText(AppMenuItemHelper::GetItemName(data), true);
    if (NUM_TEXT) NUM_TEXT->SetText(AppMenuHelper::NumFormatItem(data->GetItemKind(), data->GetItemAmount()), true);
}

void AppRankStadiumRewardPanelIcon::InitIconImage(const AppItemData& data) {
    const Ref<Sprite> sprite =
        AppMenuIcon::GetItemIcon(data.GetItemKind(), data.GetItemId(), AppMenuIcon::eIconSize::M);
    // Recorded even when ICON_IMAGE is missing, because the sprite has been requested either way
    // and Release gives it back by this flag. A null sprite leaves the flag false.
    m_is_sprite_set = sprite != nullptr;
    // Without a picture the image keeps what it showed.
    if (sprite && ICON_IMAGE) ICON_IMAGE->SetSprite(sprite);
}

void AppRankStadiumRewardPanelIcon::InitIconButton() {
    // Group -1 opts out of registration, and Release tests the same value before it deletes. Group
    // 0 is an ordinary group here.
    if (!BUTTON || m_icon_info.btn_gp == -1) return;
    AppButtonEventManager::Instance().RegistButton(m_icon_info.btn_gp, m_icon_info.btn_pri, BUTTON->GetSceneObject(),
                                                   AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME,
                                                   LONG_PRESS_BLUR);
}

void AppRankStadiumRewardPanelIcon::Release() {
    if (m_is_sprite_set) {
        AppMenuIcon::ReleaseItemIcon(static_cast<AppDataConst::eItemKind>(m_icon_info.kind), m_icon_info.id);
        m_is_sprite_set = false;
    }
    if (m_icon_info.btn_gp != -1)
        AppButtonEventManager::Instance().DeleteButtonPri(m_icon_info.btn_gp, m_icon_info.btn_pri);
    // Clearing comes last because the calls above still need the old kind, id, group and priority.
    // It sets the group back to -1, so a repeated Release does nothing.
    m_icon_info.Clear();
}

// The search goes upward because the object registered in InitIconButton is the one of BUTTON,
// which may lie below the object that carries this component. A null button gives null.
Ref<AppRankStadiumRewardPanelIcon> AppRankStadiumRewardPanelIcon::FindOnButton(Ref<SceneObject> button) {
    return button ? button->GetComponentInParent<AppRankStadiumRewardPanelIcon>() : nullptr;
}
