/*
 * Draws one row of the mission table and supplies the table with such rows.
 * AppMissionItemInterface clones the row blueprint and passes each entry as a std::any to
 * InitItem, which registers the row's three buttons and fills its texts, reward, limit line and
 * bar. Rows are reused, so InitItem first undoes the previous entry, and a row that leaves the
 * table gives its buttons back through ReleaseItem. For a press, the static helpers climb from the
 * pressed object to the row that owns it.
 */
#include "menus/home/mission/AppMissionItem.h"

#include <algorithm>

#include "app/AppMenuHelper.h"
#include "base/Format.h"
#include "battle/result/AppMenuRewardItemDetailWindow.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMissionItem);

using AppDataConst::eMissionState;
using AppDataConst::eMissionType;

namespace {

// Added to the row's body priority, so the three buttons stay distinct within the group: with a
// body priority of 100 they take 100, 101 and 102.
enum class eButtonOffset { Body, Collect, Icon };

bool HasTimeLimit(int mission_type) {
    return mission_type == ToInt(eMissionType::Weekly) || mission_type == ToInt(eMissionType::Limited);
}

} // namespace

void AppMissionItem::Describe(Fields<AppMissionItem>& fields) {
    using W = AppMissionItem;
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("ICON_BTN_OBJ", &W::ICON_BTN_OBJ);
    fields.Add("ITEM_BTN_OBJ", &W::ITEM_BTN_OBJ);
    fields.Add("ITEM_ICON_COM", &W::ITEM_ICON_COM);
    fields.Add("ITEM_NUM_TEXT_COM", &W::ITEM_NUM_TEXT_COM);
    fields.Add("GET_REWARD_BTN_OBJ", &W::GET_REWARD_BTN_OBJ);
    fields.Add("COMPLETED_ICON_OBJ", &W::COMPLETED_ICON_OBJ);
    fields.Add("BAR_ROOT_OBJ", &W::BAR_ROOT_OBJ);
    fields.Add("BAR_IMAGE_COM", &W::BAR_IMAGE_COM);
    fields.Add("DETAIL_TEXT_COM", &W::DETAIL_TEXT_COM);
    fields.Add("CLEAR_COUNT_TEXT_COM", &W::CLEAR_COUNT_TEXT_COM);
    fields.Add("REST_TIME_OBJ", &W::REST_TIME_OBJ);
    fields.Add("REST_TIME_TEXT_COM", &W::REST_TIME_TEXT_COM);
    fields.Add("LINE_OBJ", &W::LINE_OBJ);
}

// The std::any must hold exactly an stSettingInfo; with any other type the row stays as it is.
void AppMissionItem::InitItem(const std::any& data) {
    const auto* setting = std::any_cast<stSettingInfo>(&data);
    if (!setting) return;
    // Has to run before the settings are replaced, because it removes the buttons from the group
    // named in the old ones.
    ReleaseItem();
    m_setting_info = *setting;

    // The buttons are registered first, since SetCollectButton then sets the style of one of them
    // by its group and priority.
    RegistButtons();
    SetTexts();
    SetReward();
    SetCollectButton();
    SetLimitLine();
    // The last row has no line below it: with m_max_index 4, rows 0 to 3 show it and row 4 does
    // not.
    if (LINE_OBJ) LINE_OBJ->SetActive(m_index < m_max_index);
    SetBar();
}

AppMissionItem::eButtonID AppMissionItem::GetButtonID(Ref<SceneObject> object) const {
    if (object && object == ICON_BTN_OBJ) return eButtonID::Icon;
    if (object && object == GET_REWARD_BTN_OBJ) return eButtonID::GetReward;
    // Whatever is neither the icon nor the collect button, null included, counts as the row's
    // body.
    return eButtonID::MenuItem;
}

void AppMissionItem::ReleaseItem() {
    // The flag makes a second call harmless, as when a row goes to the cache and is then deleted
    // or filled again.
    if (!m_has_buttons) return;
    m_has_buttons = false;
    auto& hub = AppButtonEventManager::Instance();
    const int group = m_setting_info.gp_pri;
    for (const Ref<SceneObject> button : {ITEM_BTN_OBJ, GET_REWARD_BTN_OBJ, ICON_BTN_OBJ}) {
        if (button) hub.DeleteButton(group, button);
    }
}

void AppMissionItem::RegistButtons() {
    auto& hub = AppButtonEventManager::Instance();
    const int group = m_setting_info.gp_pri;
    const int body = GetBodyPriority();
    if (ITEM_BTN_OBJ) hub.RegistButton(group, body + ToInt(eButtonOffset::Body), ITEM_BTN_OBJ);
    if (GET_REWARD_BTN_OBJ) hub.RegistButton(group, body + ToInt(eButtonOffset::Collect), GET_REWARD_BTN_OBJ);
    if (ICON_BTN_OBJ) hub.RegistButton(group, body + ToInt(eButtonOffset::Icon), ICON_BTN_OBJ);
    m_has_buttons = true;
}

// The pressed object itself is tried first, then its parents one by one. Null if none of them
// carries a row.
Ref<AppMissionItem> AppMissionItem::FindOwner(Ref<SceneObject> pressed) {
    for (Ref<SceneObject> object = pressed; object; object = object->GetParent()) {
        if (const auto row = object->GetComponent<AppMissionItem>()) return row;
    }
    return nullptr;
}

// Gives the settings for the reward window only if the icon was pressed; otherwise the std::any is
// empty, so the caller must test it before the cast.
std::any AppMissionItem::GetPressedRewardDetail(Ref<SceneObject> pressed) {
    const Ref<AppMissionItem> row = FindOwner(pressed);
    if (!row || row->GetButtonID(pressed) != eButtonID::Icon) return {};
    return AppMenuRewardItemDetailWindow::stSettingInfo{.type = AppMenuRewardItemDetailWindow::eType::Menu,
                                                        .item_kind = row->m_setting_info.item_kind,
                                                        .item_id = row->m_setting_info.item_id};
}

// A character mission's text gets the character's name as a second argument after the goal; the
// other categories get the goal alone.
std::string AppMissionItem::FormatTitle(const stSettingInfo& info) {
    return info.category == eMissionCategory::Character ? Format(info.title, info.max_count, info.chara_name)
                                                        : Format(info.title, info.max_count);
}

std::string AppMissionItem::FormatDetail(const stSettingInfo& info) {
    return info.category == eMissionCategory::Character ? Format(info.detail, info.max_count, info.chara_name)
                                                        : Format(info.detail, info.max_count);
}

void AppMissionItem::SetTexts() {
    // The row shows the mission's title here, although the field is named for the detail.
    if (DETAIL_TEXT_COM) DETAIL_TEXT_COM->SetText(FormatTitle(m_setting_info));
    if (CLEAR_COUNT_TEXT_COM) {
        CLEAR_COUNT_TEXT_COM->SetText(
            Format(AppLocalize::GetMsg(TEXT_PROGRESS), m_setting_info.clear_count, m_setting_info.max_count));
    }
}

void AppMissionItem::SetReward() {
    const auto& info = m_setting_info;
    if (ITEM_ICON_COM) {
        ITEM_ICON_COM->SetSprite(
            AppMenuItemManager::GetInstance().GetSprite(info.handle_image, info.item_kind, info.item_id));
    }
    if (ITEM_NUM_TEXT_COM)
        ITEM_NUM_TEXT_COM->SetText(AppMenuHelper::NumFormatByMarkItem(info.item_kind, info.item_count, true));
}

// Not cleared shows the button disabled, cleared shows it enabled, and a collected reward hides it
// in favour of the completed icon.
void AppMissionItem::SetCollectButton() {
    const eMissionState state = m_setting_info.mission_state;
    if (GET_REWARD_BTN_OBJ) {
        GET_REWARD_BTN_OBJ->SetActive(state != eMissionState::ReceivesAlready);
        if (state != eMissionState::ReceivesAlready) {
            AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnable(
                false, m_setting_info.gp_pri, GetBodyPriority() + ToInt(eButtonOffset::Collect),
                state == eMissionState::Cleared, true, true);
        }
    }
    if (COMPLETED_ICON_OBJ) COMPLETED_ICON_OBJ->SetActive(state == eMissionState::ReceivesAlready);
}

void AppMissionItem::SetLimitLine() {
    const bool has_limit = HasTimeLimit(m_setting_info.mission_type);
    if (REST_TIME_OBJ) REST_TIME_OBJ->SetActive(has_limit);
    // A reused row may still hold the limit of the mission it showed before, so the text is
    // cleared as well as hidden.
    if (!has_limit) return ClearLimitLine();

    // Once a mission is cleared, the date that matters is the end of the reward, no longer the end
    // of the mission.
    switch (m_setting_info.mission_state) {
        case eMissionState::ReceivesAlready: return SetDispLimitText(m_setting_info.reward_get_end_date);
        case eMissionState::Cleared: return SetRecieveLimitText(m_setting_info.reward_get_end_date);
        case eMissionState::NotCleared: return SetAchievementText(m_setting_info.mission_end_date);
    }
    ClearLimitLine();
}

// A label other than 0 replaces the first text with its message, while the remaining texts stay as
// the helper made them. With label 0 they are all used unchanged.
void AppMissionItem::SetLimitLine(const std::string& end_date, int label) {
    std::vector<std::string> texts = AppMenuHelper::GetRestTimeTextList(end_date);
    if (!texts.empty() && label) texts.front() = AppLocalize::GetMsg(label);
    if (texts.empty() || !REST_TIME_TEXT_COM) return;
    REST_TIME_TEXT_COM->SetText(texts);
}

void AppMissionItem::ClearLimitLine() {
    if (REST_TIME_TEXT_COM) REST_TIME_TEXT_COM->ClearText();
}

void AppMissionItem::SetBar() {
    if (!BAR_IMAGE_COM) return;
    const auto& info = m_setting_info;
    // A goal of 0 gives an empty bar instead of a division by zero. For example, 3 of 10 gives
    // 0.3, and 12 of 10 gives 1.2, which is cut to 1 below.
    const float ratio = info.max_count == 0 ? 0.0f : static_cast<float>(info.clear_count) / info.max_count;
    // A fighter's level may pass its goal; the bar stays full rather than running out of its groove.
    BAR_IMAGE_COM->GetSceneObject()->GetTransform()->SetLocalScale({std::clamp(ratio, 0.0f, 1.0f), 1, 1});
}

std::string AppMissionItemInterface::GetTableItemResourceName(int, View) {
    return ROW_PATH;
}

// Each call makes a new copy of the blueprint; null if it cannot be loaded.
Ref<SceneObject> AppMissionItemInterface::GetTableItemObject(int, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ROW_PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

int AppMissionItemInterface::GetTableItemCount(View) {
    return m_max_num;
}

// An index outside the list leaves the object untouched.
void AppMissionItemInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    if (!m_list || index < 0 || index >= m_list->GetCount() || !obj) return;
    if (const auto item = obj->GetComponent<AppMissionItem>()) item->InitItem(std::any(m_list->Item(index)));
}

// A cached row needs no path of its own, since InitItem sets up the whole row again.
void AppMissionItemInterface::InitTableItemCacheObject(int index, Ref<SceneObject> obj, View view) {
    InitTableItemObject(index, obj, view);
}

// The object lives on in the cache, so its buttons must leave the hub here or they would stay
// registered for a row that is no longer shown.
void AppMissionItemInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    if (const auto item = obj ? obj->GetComponent<AppMissionItem>() : nullptr) item->ReleaseItem();
}

void AppMissionItemInterface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, obj, view);
}
