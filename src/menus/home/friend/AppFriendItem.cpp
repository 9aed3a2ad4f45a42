/*
 * Fills one friend row from its record, registers the row's buttons, and adapts a list of such
 * records to the table view. The table gets a cloned row from AppFriendItemInterface, which hands
 * the record at that index to InitItem; a row that leaves the table gives its buttons back. Button
 * priorities are derived from the row's index, so the record has to be in place before the buttons
 * are registered, and the buttons before they are styled.
 */
#include "menus/home/friend/AppFriendItem.h"

#include "app/helper/MenuDates.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppFriendItem);

using eButtonID = AppFriendItem::eButtonID;
using eButtonMode = AppButtonStyleComponent::eButtonMode;

void AppFriendItem::Describe(Fields<AppFriendItem>& fields) {
    using W = AppFriendItem;
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("CHARACTER_ICON_COM", &W::CHARACTER_ICON_COM);
    fields.Add("PARTNER_ICON_COM", &W::PARTNER_ICON_COM);
    fields.Add("GYM_LEVEL_COM", &W::GYM_LEVEL_COM);
    fields.Add("TITLE_COM", &W::TITLE_COM);
    fields.Add("GYM_NAME_COM", &W::GYM_NAME_COM);
    fields.Add("COMMENT_COM", &W::COMMENT_COM);
    fields.Add("LOGIN_TIME_COM", &W::LOGIN_TIME_COM);
    fields.Add("FOLLOWEXCHANGE_GROUP_OBJ", &W::FOLLOWEXCHANGE_GROUP_OBJ);
    fields.Add("FOLLOWER_GROUP_OBJ", &W::FOLLOWER_GROUP_OBJ);
    fields.Add("FOLLOWEXCHANGE_FREE_BTN_OBJ", &W::FOLLOWEXCHANGE_FREE_BTN_OBJ);
    fields.Add("FOLLOWER_FOLLOW_BTN_OBJ", &W::FOLLOWER_FOLLOW_BTN_OBJ);
    fields.Add("FOLLOWER_RELEASE_BTN_OBJ", &W::FOLLOWER_RELEASE_BTN_OBJ);
    fields.Add("LINE_OBJ", &W::LINE_OBJ);
}

void AppFriendItem::InitItem(const std::any& data, OnButtonClick callback) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so a
    // foreign payload falls through to a redraw of the old record.
    if (const auto* info = std::any_cast<stSettingInfo>(&data)) m_info = *info;
    m_button_click_callback = std::move(callback);
    InitSetting();
    InitButtonEvent();

    // Followed and mutual rows share one button group; follower rows have the other, whose
    // follow-back button also needs its style set.
    const bool is_follower = m_info.user_type == AppDataConst::eFollowType::Follower;
    if (FOLLOWEXCHANGE_GROUP_OBJ) FOLLOWEXCHANGE_GROUP_OBJ->SetActive(!is_follower);
    if (FOLLOWER_GROUP_OBJ) FOLLOWER_GROUP_OBJ->SetActive(is_follower);
    if (is_follower) ChangeFollowerDisp();
}

void AppFriendItem::InitSetting() {
    if (CHARACTER_ICON_COM) CHARACTER_ICON_COM->SetSprite(m_info.chara_icon);
    if (PARTNER_ICON_COM) PARTNER_ICON_COM->SetSprite(m_info.partner_icon);
    if (GYM_LEVEL_COM) GYM_LEVEL_COM->SetText(m_info.gym_lv);
    if (TITLE_COM) TITLE_COM->SetText(m_info.title);
    if (GYM_NAME_COM) GYM_NAME_COM->SetText(m_info.gym_name);
    if (COMMENT_COM) COMMENT_COM->SetText(m_info.comment);
    if (LOGIN_TIME_COM) {
        const std::vector<std::string> texts = AppMenuHelper::GetLoginTimeTextList(m_info.login_time);
        // A reused row may still show the last player's login time, so an empty result clears the
        // text.
        if (texts.empty()) {
            LOGIN_TIME_COM->ClearText();
        } else {
            for (int i = 0; i < std::ssize(texts); ++i) LOGIN_TIME_COM->SetText(i, texts[i]);
        }
    }
    InitLine();
}

void AppFriendItem::InitLine() {
    // The line separates neighbours, so the row whose m_index reaches m_max_index goes without
    // one.
    if (LINE_OBJ) LINE_OBJ->SetActive(m_index < m_max_index);
}

void AppFriendItem::InitButtonEvent() {
    // The row may be set up again for another record, so its earlier registrations go first.
    ReleaseButtonEvent();
    auto& hub = AppButtonEventManager::Instance();
    const int base = GetBasePriority();
    const std::pair<Ref<SceneObject>, eButtonID> buttons[] = {
        {FOLLOWEXCHANGE_FREE_BTN_OBJ, eButtonID::FollowerExchangeUnFollow},
        {FOLLOWER_FOLLOW_BTN_OBJ, eButtonID::FollowerFollow},
        {FOLLOWER_RELEASE_BTN_OBJ, eButtonID::FollowerUnFollow}};
    for (const auto& [button, id] : buttons) {
        // Each row owns a block of ten priorities. With a base of 40 and index 3 the block starts
        // at 70, and unfollow, follow back and remove get 72, 73 and 74. An id of 10 or more would
        // run into the next row's block.
        if (button) hub.RegistButton(ITEM_BUTTON_PRI, base + ToInt(id), button);
    }
    m_registered_base = base;
}

void AppFriendItem::ReleaseButtonEvent() {
    // Swapping in -1 makes a second release harmless. Buttons are then deleted by object, not by
    // priority, which still works after InitItem has replaced the record the priorities came from.
    if (std::exchange(m_registered_base, -1) < 0) return;
    auto& hub = AppButtonEventManager::Instance();
    for (const Ref<SceneObject>& button :
         {FOLLOWEXCHANGE_FREE_BTN_OBJ, FOLLOWER_FOLLOW_BTN_OBJ, FOLLOWER_RELEASE_BTN_OBJ}) {
        if (button) hub.DeleteButton(ITEM_BUTTON_PRI, button);
    }
}

void AppFriendItem::ChangeFollowerDisp() {
    const int follow_back = GetBasePriority() + ToInt(eButtonID::FollowerFollow);
    // Only the Default pattern leaves follow back usable; a mutual follow or a reached limit shows
    // the button in its negative style and disabled.
    const bool usable = m_info.disp_type == eFollowerDispPattern::Default;
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(
        false, ITEM_BUTTON_PRI, follow_back, usable ? eButtonMode::Positive : eButtonMode::Negative, usable, false,
        true, true);
}

eButtonID AppFriendItem::GetButtonID(Ref<SceneObject> button) const {
    // Without this test a null button would equal a button field that is unset and be taken for
    // that button.
    if (!button) return eButtonID::None;
    if (button == FOLLOWEXCHANGE_FREE_BTN_OBJ) return eButtonID::FollowerExchangeUnFollow;
    if (button == FOLLOWER_FOLLOW_BTN_OBJ) return eButtonID::FollowerFollow;
    if (button == FOLLOWER_RELEASE_BTN_OBJ) return eButtonID::FollowerUnFollow;
    return eButtonID::None;
}

void AppFriendItem::OnClickButton(eButtonID id) {
    if (m_button_click_callback) m_button_click_callback(m_info, id);
}

std::string AppFriendItemInterface::GetTableItemResourceName(int, View) {
    return ROW_PATH;
}

Ref<SceneObject> AppFriendItemInterface::GetTableItemObject(int, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ROW_PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

int AppFriendItemInterface::GetTableItemCount(View) {
    // The count is set apart from the list, so whoever adds or removes records must call
    // SetListNum too. Without a list the answer is 0, whatever m_list_num holds.
    return m_list ? m_list_num : 0;
}

void AppFriendItemInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    if (!m_list || index < 0 || index >= m_list->GetCount() || !obj) return;
    if (const auto row = obj->GetComponent<AppFriendItem>())
        row->InitItem(std::any(m_list->Item(index)), m_btn_click_callback);
}

void AppFriendItemInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    // A cached row is out of use but still exists, so it gives up priorities that another row with
    // the same index will register.
    if (const auto row = obj ? obj->GetComponent<AppFriendItem>() : nullptr) row->ReleaseItem();
}

void AppFriendItemInterface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, obj, view);
}
