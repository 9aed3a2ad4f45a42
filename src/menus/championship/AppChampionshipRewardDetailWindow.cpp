/*
 * Shows a popup with the achievements of a section and the rewards of its battles. Each Show
 * stores the caller's callbacks, rebuilds the window's button group, fills the parts and opens the
 * popup last; the next OnFrame then fits the height of the content. The reward box turns reward
 * entries into row objects and registers their buttons in a group of its own. A long press travels
 * from the row's button to the box, then to the window and on to the caller's callback. Hiding and
 * deleting both release the box, which therefore has to bear being released twice.
 */
#include "menus/championship/AppChampionshipRewardDetailWindow.h"

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "base/Enum.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/gui/vqComponents.h"
#include "framework/object/vqResource.h"
#include "menus/championship/AppAchievementBoxComponent.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "storage/AppItemData.h"
#include "storage/AppLocalize.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppChampionshipBattleRewardItem);
REGISTER_TYPE(AppChampionshipBattleRewardBox);
REGISTER_TYPE(AppChampionshipRewardDetailWindow);

using AppBackKey::eProcessPriId;
using AppDataConst::eItemKind;

namespace {

constexpr int TEXT_REWARDS_YOU_MAY_WIN = 2879;
constexpr int CLONE_CACHE_TAG = 3;
constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;
// This is the axis argument of SetNormalizedPosition. The calls below pass it next to a position
// that is also 1, and the two are not interchangeable.
constexpr int VERTICAL = 1;

} // namespace

// A row

void AppChampionshipBattleRewardItem::Describe(Fields<AppChampionshipBattleRewardItem>& fields) {
    using I = AppChampionshipBattleRewardItem;
    fields.Add("REWARD_ICON", &I::REWARD_ICON);
    fields.Add("NUM_COM", &I::NUM_COM);
    fields.Add("NAME_COM", &I::NAME_COM);
    fields.Add("LINE_OBJ", &I::LINE_OBJ);
    fields.Add("REWARD_ITME_BUTTON", &I::REWARD_ITME_BUTTON);
}

// The box must have created its sprites and its button group beforehand: the handle is used here
// for the icon and the name, and the button is registered under gp_pri.
void AppChampionshipBattleRewardItem::InitItem(int item_category, int item_id, int item_num, int handle_sprite,
                                               int gp_pri, int btn_pri) {
    // Kept for later: ReleaseItem finds the button again by the stored priorities, and the box
    // reads kind and id on a long press.
    m_info = {item_category, item_id, item_num, handle_sprite, gp_pri, btn_pri};
    const AppMenuItemManager& icons = AppMenuItemManager::GetInstance();
    const auto kind = static_cast<eItemKind>(item_category);
    if (REWARD_ICON) REWARD_ICON->SetSprite(icons.GetSprite(handle_sprite, kind, item_id));
    // An item without a name gets an empty text, which also replaces the text of an earlier item.
    if (NAME_COM) NAME_COM->SetText(icons.GetName(handle_sprite, kind, item_id).value_or(""), true);
    if (NUM_COM) NUM_COM->SetText(std::to_string(item_num), true);
    if (REWARD_ITME_BUTTON) {
        AppButtonEventManager::Instance().RegistButton(gp_pri, btn_pri, REWARD_ITME_BUTTON->GetSceneObject(),
                                                       AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME,
                                                       Vector2{LONG_PRESS_BLUR, LONG_PRESS_BLUR});
    }
}

void AppChampionshipBattleRewardItem::SetDispItemNum(bool flag) {
    if (NUM_COM) NUM_COM->GetSceneObject()->SetActive(flag);
}

void AppChampionshipBattleRewardItem::SetLineObjActive(bool flag) {
    if (LINE_OBJ) LINE_OBJ->SetActive(flag);
}

// Needs the priorities stored by InitItem, so it has to run before the row object is destroyed.
void AppChampionshipBattleRewardItem::ReleaseItem() {
    AppButtonEventManager::Instance().DeleteButtonPri(m_info.gp_pri, m_info.btn_pri);
}

// The box

void AppChampionshipBattleRewardBox::Describe(Fields<AppChampionshipBattleRewardBox>& fields) {
    fields.Add("REWARD_ITEM_TEXT", &AppChampionshipBattleRewardBox::REWARD_ITEM_TEXT);
}

// Builds the list from the master data of a section. The order matters: the entries are collected
// first, then the group is created, then the rows that register their buttons in it.
void AppChampionshipBattleRewardBox::Initialize(int section_id, bool disp_item_num, OnLongPress long_press_callback) {
    m_on_long_press_callback = std::move(long_press_callback);
    m_info = {section_id, disp_item_num};

    const AppMenuChampionshipDataUtility& utility = AppMenuChampionshipDataUtility::GetInstance();
    // A minimum of 0 adds no gold entry. Gold is entered with item id 0, its amount being the
    // minimum gain.
    if (const auto master = utility.GetChampionshipMaster(section_id); master && master->gain_gold_min > 0)
        AddRewardInfo(eItemKind::Gold, 0, master->gain_gold_min);
    if (REWARD_ITEM_TEXT) REWARD_ITEM_TEXT->SetText(AppLocalize::GetMsg(TEXT_REWARDS_YOU_MAY_WIN), true);

    // The gold alone makes no list: a section without rewards of its own shows none.
    const auto rows = utility.GetGameRewardList(section_id);
    // With a gold minimum of 500 and no reward rows, the gold entry has been added but neither a
    // group nor a row object is made. Release still calls ReleaseRewardInfo in that case.
    if (!rows || rows.Length() == 0) return;
    SetRewardInfo(rows);
    CreateButtonGroup();
    InitializeRewardObject(false);
}

// Shows a list that the caller already has: no gold is added, the heading is emptied and the rows
// show their amounts. An empty list still gets a button group, only without rows.
void AppChampionshipBattleRewardBox::Initialize(const Rows<AppGameRewardData>& game_reward_list,
                                                OnLongPress long_press_callback) {
    m_on_long_press_callback = std::move(long_press_callback);
    if (REWARD_ITEM_TEXT) REWARD_ITEM_TEXT->SetText("", true);
    SetRewardInfo(game_reward_list);
    CreateButtonGroup();
    InitializeRewardObject(true);
}

void AppChampionshipBattleRewardBox::CreateButtonGroup() {
    TakeButtonBasePriority();
    auto& hub = AppButtonEventManager::Instance();
    // Deleting first lets a second Initialize start from an empty group, without buttons of the
    // former rows.
    hub.DeleteGroup(GetButtonGroup());
    // The empty argument stands where InitButtons passes its select callback, so this group is
    // given a handler for long presses alone.
    hub.CreateGroup(GetButtonGroup(), {}, Bind(this, &AppChampionshipBattleRewardBox::OnLongPressButton));
    // Tells Release that there is a group to delete; after the early return in Initialize there
    // may be none.
    m_has_group = true;
}

void AppChampionshipBattleRewardBox::InitializeRewardObject(bool disp_item_num) {
    // Comes before the rows are built, because InitItem looks up icons and names through
    // m_handle_sprite.
    CreateSprites();
    // Rows of an earlier call go first; otherwise they would stay in the box beside the new ones.
    ReleaseRewardObject();
    // The total over the kinds is needed in advance, because the dividing line depends on whether
    // another entry follows, possibly of the next kind.
    size_t count = 0;
    for (const auto& [kind, entries] : m_reward_info) count += entries.size();

    for (const auto& [kind, entries] : m_reward_info) {
        for (const stRewardInfo& entry : entries) {
            const Ref<SceneObject> object =
                vqResource::Load<SceneObject>(AppChampionshipBattleRewardItem::BLUEPRINT_PATH, true, CLONE_CACHE_TAG);
            const auto row = object ? object->GetComponent<AppChampionshipBattleRewardItem>() : nullptr;
            if (!row) continue;
            // The row's index in the list serves as its button priority, so the buttons are
            // numbered 0, 1, 2 across the kinds and do not clash within the group.
            row->InitItem(ToInt(kind), entry.item_id, entry.item_num, m_handle_sprite, GetButtonGroup(),
                          static_cast<int>(m_reward_item_list.size()));
            row->SetDispItemNum(disp_item_num);
            // The last row gets no line. With three entries the tests are 1 < 3, 2 < 3 and 3 < 3,
            // so the first two rows are underlined.
            row->SetLineObjActive(m_reward_item_list.size() + 1 < count);
            // Added only now, because the priority and the line test above both read the size
            // without this row.
            m_reward_item_list.push_back(row);
            object->GetTransform()->SetParent(GetTransform(), false);
            // Reset after the change of parent, since local values are relative to the new parent.
            object->GetTransform()->SetLocalPosition(Vector3::ZERO);
            object->GetTransform()->SetLocalRotation(Quaternion::IDENTITY);
            object->GetTransform()->SetLocalScale(Vector3::ONE);
        }
    }
}

// Each row gives up its button before its object is destroyed. Detaching the object takes it out
// of the box right away, whenever the destruction itself takes effect.
void AppChampionshipBattleRewardBox::ReleaseRewardObject() {
    for (const Ref<AppChampionshipBattleRewardItem>& row : m_reward_item_list) {
        if (!row) continue;
        row->ReleaseItem();
        const Ref<SceneObject> object = row->GetSceneObject();
        object->GetTransform()->SetParent(nullptr, false);
        ::Destroy(object);
    }
    // Emptying the list makes the next rows count their button priorities from 0 again, and a
    // repeated release finds nothing to do.
    m_reward_item_list.clear();
}

void AppChampionshipBattleRewardBox::OnLongPressButton(const AppButtonEvent::stEventInfo& info) {
    // Searches upwards from the pressed button, so the button may sit below the object that
    // carries the row component.
    const auto row = info.button ? info.button->GetComponentInParent<AppChampionshipBattleRewardItem>() : nullptr;
    if (row && m_on_long_press_callback)
        m_on_long_press_callback(static_cast<eItemKind>(row->GetItemKind()), row->GetItemID());
}

// Can be called again after a release: the flag keeps the group from being deleted twice, and the
// list of rows is then empty.
void AppChampionshipBattleRewardBox::Release() {
    if (m_has_group) AppButtonEventManager::Instance().DeleteGroup(GetButtonGroup());
    m_has_group = false;
    ReleaseRewardObject();
    DestroySprites();
    ReleaseRewardInfo();
}

// The window

void AppChampionshipRewardDetailWindow::Describe(Fields<AppChampionshipRewardDetailWindow>& fields) {
    using W = AppChampionshipRewardDetailWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("CLOSE_BUTTON", &W::CLOSE_BUTTON);
    fields.Add("ACHIEVEMENT_BOX_COM", &W::ACHIEVEMENT_BOX_COM);
    fields.Add("CHAMPIONSHIP_BATTLE_REWARD_BOX_COM", &W::CHAMPIONSHIP_BATTLE_REWARD_BOX_COM);
    fields.Add("CONTENT_RECT", &W::CONTENT_RECT);
    fields.Add("ACHIEVEMENT_RECT", &W::ACHIEVEMENT_RECT);
    fields.Add("REWARD_RECT", &W::REWARD_RECT);
    fields.Add("SCROLL_RECT", &W::SCROLL_RECT);
}

// Takes both parts from the section id: its achievements and the rewards of its master data. The
// popup is opened last, when its contents have been set up.
void AppChampionshipRewardDetailWindow::Show(int section_id, Callback close_callback, OnLongPress long_press_callback) {
    m_info = {section_id, std::move(close_callback), std::move(long_press_callback)};
    InitButtons();
    SetupAchievements(section_id);
    if (CHAMPIONSHIP_BATTLE_REWARD_BOX_COM) {
        // The box gets the window's own handler and not the caller's callback, so long presses on
        // rewards and on achievements take the same way through m_info.
        CHAMPIONSHIP_BATTLE_REWARD_BOX_COM->Initialize(
            section_id, true, Bind(this, &AppChampionshipRewardDetailWindow::OnLongPressRewardItem));
    }
    Open();
}

// The section id serves the achievements here, while the rewards come from the caller's list.
void AppChampionshipRewardDetailWindow::Show(const Rows<AppGameRewardData>& game_reward_list, int section_id,
                                             Callback end_callback, OnLongPress long_press_callback) {
    m_info = {section_id, std::move(end_callback), std::move(long_press_callback)};
    InitButtons();
    SetupAchievements(section_id);
    if (CHAMPIONSHIP_BATTLE_REWARD_BOX_COM) {
        CHAMPIONSHIP_BATTLE_REWARD_BOX_COM->Initialize(
            game_reward_list, Bind(this, &AppChampionshipRewardDetailWindow::OnLongPressRewardItem));
    }
    Open();
}

void AppChampionshipRewardDetailWindow::Show(const Rows<AppGameRewardData>& game_reward_list, Callback end_callback,
                                             OnLongPress long_press_callback) {
    // Only the callbacks are replaced: without a section id the stored one keeps its value, and
    // the achievement box is left as it was.
    m_info.close_callback = std::move(end_callback);
    m_info.long_press_callback = std::move(long_press_callback);
    InitButtons();
    if (CHAMPIONSHIP_BATTLE_REWARD_BOX_COM) {
        CHAMPIONSHIP_BATTLE_REWARD_BOX_COM->Initialize(
            game_reward_list, Bind(this, &AppChampionshipRewardDetailWindow::OnLongPressRewardItem));
    }
    Open();
}

void AppChampionshipRewardDetailWindow::InitButtons() {
    auto& hub = AppButtonEventManager::Instance();
    // The window can be shown repeatedly, so the group of the last time is removed before a new
    // one is created.
    hub.DeleteGroup(BUTTON_GROUP);
    hub.CreateGroup(BUTTON_GROUP, Bind(this, &AppChampionshipRewardDetailWindow::OnSelectButton));
    // Without a close button the group exists but is empty, and the back key is not registered
    // either.
    if (!CLOSE_BUTTON) return;
    hub.RegistButton(BUTTON_GROUP, ToInt(eButtonID::Close), CLOSE_BUTTON->GetSceneObject(),
                     AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
    // Ties the back key to the close button under the popup's priority; HideEndCallback takes the
    // registration back.
    AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId::PopupMenu, BUTTON_GROUP,
                                                       CLOSE_BUTTON->GetSceneObject(), false);
}

void AppChampionshipRewardDetailWindow::SetupAchievements(int section_id) {
    if (!ACHIEVEMENT_BOX_COM) return;
    // A section never played has no row yet: its goals are all to be met.
    auto row = AppUserDataHelper::GetUserChampionshipData(section_id);
    if (!row) {
        row = Make<AppDbTable::AppUserChampionshipData>();
        row->championship_id = section_id;
    }
    ACHIEVEMENT_BOX_COM->Setup(row, Bind(this, &AppChampionshipRewardDetailWindow::OnLongPressRewardItem));
}

void AppChampionshipRewardDetailWindow::Open() {
    // The base gets an empty callback because HideEndCallback calls the one kept in m_info.
    AppPopupBase::Show(std::any(), Callback(), eFilterType::Alpha, eRectTransformType::Center);
    m_show = true;
}

// Does its work once per opening: Open raises m_show and the first frame lowers it, so later
// scrolling by the player is not undone.
void AppChampionshipRewardDetailWindow::OnFrame() {
    if (!m_show) return;
    m_show = false;
    // The rows are in place by now: the content is as tall as its two parts.
    if (SCROLL_RECT) SCROLL_RECT->SetNormalizedPosition(VERTICAL, 1);
    if (!CONTENT_RECT) return;
    // Parts of 240 and 360 make a content height of 600; a part that is not set adds nothing. The
    // width keeps its present value.
    float height = 0;
    if (ACHIEVEMENT_RECT) height += ACHIEVEMENT_RECT->GetRect().height;
    if (REWARD_RECT) height += REWARD_RECT->GetRect().height;
    CONTENT_RECT->SetSizeDelta({CONTENT_RECT->GetSizeDelta().x, height});
}

void AppChampionshipRewardDetailWindow::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    // Only starts the hiding; the contents are released and the caller is told in HideEndCallback.
    if (info.priority == ToInt(eButtonID::Close)) Hide();
}

void AppChampionshipRewardDetailWindow::OnLongPressRewardItem(eItemKind kind, int id) {
    if (m_info.long_press_callback) m_info.long_press_callback(kind, id);
}

void AppChampionshipRewardDetailWindow::HideEndCallback() {
    if (SCROLL_RECT) SCROLL_RECT->SetNormalizedPosition(VERTICAL, 1);
    // Releases the rows, sprites and reward entries before the caller hears of the closing.
    ReleaseWindow();
    if (m_info.close_callback) m_info.close_callback();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    const auto held = AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId::PopupMenu);
    // The back key is given up only while it still belongs to this window's group, so a
    // registration made since by another popup stays in place.
    if (held.btnInfo.gpPri == BUTTON_GROUP) AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::PopupMenu);
}

void AppChampionshipRewardDetailWindow::ReleaseWindow() {
    if (CHAMPIONSHIP_BATTLE_REWARD_BOX_COM) CHAMPIONSHIP_BATTLE_REWARD_BOX_COM->Release();
}

// Covers a window that is deleted without having been hidden. After a normal close the box is
// already empty and the release does little; the close callback is not called from here.
void AppChampionshipRewardDetailWindow::OnDeleted() {
    ReleaseWindow();
    AppPopupBase::OnDeleted();
}
