/*
 * Lets the player pick a stage from a table of pictures, stores the pick in the shared hand-over
 * and reports it. Initialize settles the starting stage, builds the entry list and gives it to the
 * table view through an adapter, which sets up the pictures on demand. A tap saves the choice; a
 * battle alone reports at once, while a room battle enters SendInfo, where OnFrame sends the room
 * data and OnSendRoomData reports the result. The status guards this path: taps and back count
 * only while it is Active. Each picture holds a reference to a cached sprite, which it gives back
 * before it shows another stage or goes away.
 */
#include "menus/training/AppMenuTrainingStageSelect.h"

#include <algorithm>

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "menus/MenuBoxes.h"
#include "menus/MenuButtons.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppLocalSetting.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/rows/GeneralRows.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuTrainingStageSelect);

namespace {

using AppConst::eBattleMode;
using AppConst::eBattleType;
using eButtonMode = AppButtonStyleComponent::eButtonMode;
using Back = AppFilterControl::eBackFilterFlgID;

constexpr int TEXT_SEND_FAILED = 1304;
constexpr int TEXT_LEAVE_ROOM = 1303;

AppMenuStatusInfo& HandOver() {
    return AppMenuStatusInfo::Instance();
}

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

// Training counts as a room battle only with type Multi, Convention with any type. Initialize uses
// this to choose the stored stage, TransNextMenu to decide whether the choice must be sent.
bool IsRoomBattle() {
    const auto& info = HandOver().m_battle_info;
    return (info.battle_mode == eBattleMode::Training && info.battle_type == eBattleType::Multi) ||
           info.battle_mode == eBattleMode::Convention;
}

} // namespace

// Random has no master row and so answers -1. A search for ERROR_STAGE_ID in a filled list
// therefore finds the Random entry, not the end.
int AppMenuTrainingStageSelect::stStageInfo::GetStageId() const {
    return master ? master->id : ERROR_STAGE_ID;
}

/// What the table view shows: the menu's entries, as pictures of one blueprint.
class AppMenuTrainingStageSelect::AppStageSelectTableViewLayoutInterface : public Shared,
                                                                           public AppTableViewLayoutDataInterface {
public:
    static constexpr char ICON_PATH[] = "Blueprints/Training/StageSelectIcon";

    std::string GetTableItemResourceName(int, View) override { return ICON_PATH; }

    // Each call clones the blueprint, so pictures don't share state. A blueprint that fails to
    // load gives null.
    Ref<SceneObject> GetTableItemObject(int, View) override {
        const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ICON_PATH);
        return blueprint ? Clone(blueprint) : nullptr;
    }

    // Zero without a list, which also makes the range check in InitTableItemObject turn down every
    // index.
    int GetTableItemCount(View) override { return m_stage_info_list ? std::ssize(*m_stage_info_list) : 0; }

    void InitTableItemObject(int index, Ref<SceneObject> obj, View) override {
        if (!m_stage_info_list || index < 0 || index >= GetTableItemCount(nullptr)) return;
        const auto item = obj ? obj->GetComponent<AppStageSelectTableViewLayoutItem>() : nullptr;
        if (!item) return;
        const stStageInfo& entry = (*m_stage_info_list)[index];
        // At most one kind is framed. While Random is in force m_select_id may still hold a real
        // stage, so a stage is framed only when Random is off.
        const bool is_select =
            entry.type == eStageIconType::Ramdom ? m_is_random : !m_is_random && entry.GetStageId() == m_select_id;
        // The priority follows the position in the list: entry 3 gets 100 + 3 = 103, well clear of
        // Select (0) and Random (1).
        item->Initialize(m_button_group_priority, m_button_top_priority + index, entry.master, entry.type, is_select);
    }

    // An object put in the cache gives its sprite back just like a deleted one; Initialize fetches
    // a sprite again when the object is reused.
    void OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) override { ReleaseImage(obj); }
    void OnDeleteTableItemObject(int, Ref<SceneObject> obj, View) override { ReleaseImage(obj); }

    int m_button_group_priority = BUTTON_GROUP;
    int m_button_top_priority = ToInt(eButtonID::TableViewIcon);
    // The same vector the menu holds, not a copy, so clearing it there empties it here too.
    StageInfoList m_stage_info_list;
    // Follows each tap, so a picture set up after scrolling still gets the right frame.
    int m_select_id = ERROR_STAGE_ID;
    bool m_is_random = false;

private:
    static void ReleaseImage(const Ref<SceneObject>& obj) {
        if (const auto item = obj ? obj->GetComponent<AppStageSelectTableViewLayoutItem>() : nullptr) {
            item->ReleaseImage();
        }
    }
};

void AppMenuTrainingStageSelect::Describe(Fields<AppMenuTrainingStageSelect>& fields) {
    fields.Add("SELECT_BUTTON", &AppMenuTrainingStageSelect::SELECT_BUTTON);
    fields.Add("RANDOM_BUTTON", &AppMenuTrainingStageSelect::RANDOM_BUTTON);
    fields.Add("STAGE_NAME_TEXT", &AppMenuTrainingStageSelect::STAGE_NAME_TEXT);
    fields.Add("TABLE_VIEW", &AppMenuTrainingStageSelect::TABLE_VIEW);
}

void AppMenuTrainingStageSelect::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    // Kept if it already exists; MenuEndRelease drops it, and the next InitFirst then makes a new
    // one.
    if (!m_table_view_interface) m_table_view_interface = Make<AppStageSelectTableViewLayoutInterface>();
    m_stage_info_list = std::make_shared<std::vector<stStageInfo>>();
    InitButtonEvent(BUTTON_GROUP, false);
    // Must match eButtonID: Select is 0 and Random is 1. The pictures register themselves from 100
    // upwards.
    RegistButtonsInOrder(BUTTON_GROUP, {SELECT_BUTTON, RANDOM_BUTTON});
    SetStatus(eStatusID::Standby);
    SetMenuStatusID(eMenuStatusID::Standby);
    CallOnStandby(this);
}

void AppMenuTrainingStageSelect::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    // Cleared first, so that a call without usable data doesn't inherit the stage of the call
    // before.
    m_init_info.Clear();
    if (const auto* info = std::any_cast<stInitializeInfo>(&data)) m_init_info = *info;

    m_select_stage_id = m_init_info.stage_id;
    HandOver().m_battle_info.is_stage_random = m_init_info.is_random;
    // Zero or less means that no stage was given. A battle alone and a room battle then each take
    // their own stored stage and Random flag. In other modes the given values stand, and
    // InitStageTableView replaces a stage that isn't in the list.
    if (m_init_info.stage_id <= 0) {
        const auto& info = HandOver().m_battle_info;
        if (info.battle_mode == eBattleMode::Training && info.battle_type == eBattleType::Single) {
            m_select_stage_id = AppLocalSetting::GetSingleStageId();
            HandOver().m_battle_info.is_stage_random = AppLocalSetting::GetSingleUseRandom();
        } else if (IsRoomBattle()) {
            m_select_stage_id = AppLocalSetting::GetMultiStageId();
            HandOver().m_battle_info.is_stage_random = AppLocalSetting::GetMultiUseRandom();
        }
    }

    // Comes before the name and the buttons, since it fills the list and may change
    // m_select_stage_id, and both depend on these.
    InitStageTableView();
    UpdateStageName();
    UpdateSelectButtons();
    // Set only once the list and the selection are ready, because Active is what lets taps
    // through.
    SetStatus(eStatusID::Active);
    SetMenuStatusID(eMenuStatusID::Active);
    CallOnInitialized(this);
}

bool AppMenuTrainingStageSelect::InitStageTableView() {
    if (!TABLE_VIEW) return false;
    CreateStageInfo();

    const bool is_random = HandOver().m_battle_info.is_stage_random;
    // Minus one means that the view is not told to centre anything.
    int centred = -1;
    if (m_stage_info_list->empty()) {
        m_select_stage_id = ERROR_STAGE_ID;
    } else {
        // Entry 0 is Random and entry 1 the first real stage. With stages 7 and 3 the ids are -1,
        // 7, 3: a selected 3 is centred at index 2, while a selected 9 is not found and becomes 7
        // with nothing centred.
        const auto found = std::ranges::find(*m_stage_info_list, m_select_stage_id, &stStageInfo::GetStageId);
        if (found != m_stage_info_list->end()) {
            centred = static_cast<int>(found - m_stage_info_list->begin());
        } else {
            // A stage that is no longer offered gives way to the first that is, but nothing is centred.
            m_select_stage_id = m_stage_info_list->size() > 1 ? (*m_stage_info_list)[1].GetStageId() : ERROR_STAGE_ID;
        }
        // Random wins over the stage found above and brings its own entry, index 0, to the centre.
        if (is_random) centred = 0;
    }

    // The adapter is filled before Initialize hands it to the view, so the view never asks it
    // about an older list. The view gets a raw pointer; m_table_view_interface is what keeps the
    // adapter alive.
    m_table_view_interface->m_stage_info_list = m_stage_info_list;
    m_table_view_interface->m_select_id = m_select_stage_id;
    m_table_view_interface->m_is_random = is_random;
    const bool accepted = TABLE_VIEW->Initialize(m_table_view_interface.get());
    if (accepted && centred >= 0) TABLE_VIEW->SetCenterPositionItemIndex(centred);
    return accepted;
}

void AppMenuTrainingStageSelect::CreateStageInfo() {
    // Empties the list first, or a second Initialize would append the same stages again.
    ReleaseStageInfo();
    // The rows stay in a member because SelectRamdom draws from them later.
    m_master_stage_list = AppLocalDbUtil::QueryAll<AppDbTable::AppMasterStageData>();
    if (m_master_stage_list) {
        for (const auto& row : m_master_stage_list) {
            if (row && row->list_enabled_flg > 0) m_stage_info_list->push_back({row, eStageIconType::Stage});
        }
    }
    // Highest priority first; those of equal priority keep the table's order.
    std::ranges::stable_sort(*m_stage_info_list, std::greater<>(),
                             [](const stStageInfo& entry) { return entry.master->priority; });
    // Added after the sort, whose projection reads master->priority and would follow a null
    // pointer on the Random entry.
    m_stage_info_list->insert(m_stage_info_list->begin(), stStageInfo{nullptr, eStageIconType::Ramdom});
}

void AppMenuTrainingStageSelect::ReleaseStageInfo() {
    m_master_stage_list = nullptr;
    // Clears the vector rather than replacing it, so that the adapter, which shares it, drops its
    // entries as well.
    if (m_stage_info_list) m_stage_info_list->clear();
}

void AppMenuTrainingStageSelect::UpdateStageName() {
    if (!STAGE_NAME_TEXT) return;
    const auto found = std::ranges::find(*m_stage_info_list, m_select_stage_id, &stStageInfo::GetStageId);
    // The id -1 finds the Random entry, which has no row and so no name. The text is then emptied,
    // as it is for an id that isn't in the list.
    const bool is_stage = found != m_stage_info_list->end() && found->master;
    STAGE_NAME_TEXT->SetText(is_stage ? found->master->name : "");
}

void AppMenuTrainingStageSelect::UpdateSelectButtons() {
    AppButtonStyleEvent& style = AppButtonEventManager::Instance().ButtonStyleEvent();
    const bool has_entries = !m_stage_info_list->empty();
    style.SetButtonModeColorEnable(BUTTON_GROUP, ToInt(eButtonID::Random), has_entries,
                                   has_entries ? eButtonMode::Normal : eButtonMode::Negative, false);
    // ERROR_STAGE_ID is negative, so Select is greyed out until a real stage is selected; id 0
    // would count as one.
    const bool has_stage = m_select_stage_id >= 0;
    style.SetButtonModeColorEnable(BUTTON_GROUP, ToInt(eButtonID::Select), has_stage,
                                   has_stage ? eButtonMode::Normal : eButtonMode::Negative, false);
}

void AppMenuTrainingStageSelect::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void AppMenuTrainingStageSelect::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

// Empties the view as well. Disp doesn't fill it again; that is done by Initialize.
void AppMenuTrainingStageSelect::Hide() {
    SetActive(false);
    if (TABLE_VIEW) TABLE_VIEW->Clear(false);
    AppMenuReturnButton::Hide({});
}

bool AppMenuTrainingStageSelect::OnBackMenu() {
    // Turns back down while a choice is being sent or an error box is open. MenuEnd is set before
    // the report, so a second press is refused too.
    if (GetStatus() != eStatusID::Active) return false;
    SetStatus(eStatusID::MenuEnd);
    return CallOnSelBackEnd(this, {});
}

void AppMenuTrainingStageSelect::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    // The view is cleared while the adapter still exists, since it was given only a raw pointer to
    // it.
    if (TABLE_VIEW) TABLE_VIEW->Clear(true);
    m_table_view_interface = nullptr;
    ReleaseStageInfo();
    // From here on Initialize can't build a list until InitFirst has made a new vector.
    m_stage_info_list = nullptr;
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetStatus(eStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

// Reaches only the pictures that exist under the view right now; one made later gets its frame
// from InitTableItemObject. ERROR_STAGE_ID addresses the Random picture.
void AppMenuTrainingStageSelect::SetFrame(int stage_id, bool on) {
    if (!TABLE_VIEW) return;
    for (const auto& item :
         TABLE_VIEW->GetSceneObject()->GetComponentsInChildren<AppStageSelectTableViewLayoutItem>()) {
        if (item->GetStageInfo().GetStageId() == stage_id) item->SetSelectFrame(on);
    }
}

void AppMenuTrainingStageSelect::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active || !info.button) return;
    // Only buttons that carry a stage picture count here; an event from one without it ends at the
    // check below.
    const auto item = info.button->GetComponent<AppStageSelectTableViewLayoutItem>();
    if (!item) return;

    // Takes the old frame away before the selection changes. If Random was in force,
    // m_select_stage_id may hold the drawn stage while the frame sits on Random, hence the -1.
    SetFrame(HandOver().m_battle_info.is_stage_random ? ERROR_STAGE_ID : m_select_stage_id, false);
    const stStageInfo& entry = item->GetStageInfo();
    m_select_stage_id = entry.GetStageId();
    m_table_view_interface->m_select_id = m_select_stage_id;
    UpdateStageName();
    UpdateSelectButtons();
    item->SetSelectFrame(true);

    // At this point the selected id is -1 and the name is empty. SelectRamdom puts the drawn id in
    // but doesn't update the name, so the draw isn't shown here.
    if (entry.type == eStageIconType::Ramdom) return SelectRamdom();
    SaveSelectStageId(false);
    TransNextMenu();
}

void AppMenuTrainingStageSelect::SelectStage() {
    SaveSelectStageId(false);
    TransNextMenu();
}

// Passes on m_select_stage_id as it stands, so the selection must be final before this is called;
// is_random tells a drawn stage from a chosen one.
void AppMenuTrainingStageSelect::SaveSelectStageId(bool is_random) {
    HandOver().SaveBattleStageInfo(HandOver().m_menu_mode, HandOver().m_battle_info.battle_type, is_random,
                                   m_select_stage_id);
}

void AppMenuTrainingStageSelect::SelectRamdom() {
    // Without rows there is nothing to draw from; the menu stays Active and another picture can be
    // tapped.
    if (!m_master_stage_list || m_stage_info_list->empty()) return;
    m_select_stage_id = AppMenuHelper::GetRandomStageId(m_master_stage_list);
    SaveSelectStageId(true);
    TransNextMenu();
}

void AppMenuTrainingStageSelect::TransNextMenu() {
    const auto& info = HandOver().m_battle_info;
    if (info.battle_mode == eBattleMode::Training && info.battle_type == eBattleType::Single) {
        // The status changes before the message, so a tap that arrives during or after the report
        // is ignored.
        SetStatus(eStatusID::MenuEnd);
        CallOnSendMessage(this, ToInt(eSendMessageID::SelectDecision), {});
    } else if (IsRoomBattle()) {
        // Only starts the sending; OnFrame does the rest. The filter and the back key limit set
        // here have to be lifted on every way out: OnSendRoomData, a failed SendStageInfo and
        // OnEndNetErrBlock each do so.
        SetStatus(eStatusID::SendInfo);
        AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, Back::Http, "", true);
        AppApplicationManager::SetLimitBackKeyMenu(true);
    }
}

void AppMenuTrainingStageSelect::OnFrame() {
    if (GetStatus() != eStatusID::SendInfo) return;
    // SetStatus starts the step at 0. It moves to 1 before the attempt, so the data is sent once
    // and not every frame, and to 10 only if SendStageInfo returned true. From 10 on, each frame
    // looks for a network error instead.
    if (m_rno1 == 0) {
        m_rno1 = 1;
        if (SendStageInfo()) m_rno1 = 10;
    } else if (m_rno1 == 10) {
        NetStatus().IsNowErrBlock(Bind(this, &AppMenuTrainingStageSelect::OnEndNetErrBlock));
    }
}

void AppMenuTrainingStageSelect::OnEndNetErrBlock() {
    // The callback is handed over anew each frame, so it can come again; the first call leaves
    // SendInfo and later ones stop here.
    if (GetStatus() != eStatusID::SendInfo) return;
    SetStatus(eStatusID::ErrorDialog);
    AppFilterControl::HideBackFilter(Back::Http);
    AppApplicationManager::SetLimitBackKeyMenu(false);
    CallOnSendMessage(this, ToInt(eSendMessageID::ErrorEnd), {});
}

// True means that there is nothing more to do here: the data was handed over for sending, or the
// mode has no room. False means the error box is already up.
bool AppMenuTrainingStageSelect::SendStageInfo() {
    const auto mode = HandOver().m_battle_info.battle_mode;
    if (mode != eBattleMode::Training && mode != eBattleMode::Convention) return true;

    // The room data is asked for only while the network is active; both cases without it end in
    // the same error below.
    AppNetRoomData* const room_data = NetStatus().IsActivateNet() ? NetStatus().GetRoomData() : nullptr;
    if (room_data) {
        // Taken from the hand-over, not from m_select_stage_id, so the choice must have been saved
        // before SendInfo begins.
        room_data->data.stage_id = HandOver().m_battle_info.stage_id;
        room_data->data.random_stage = HandOver().m_battle_info.is_stage_random;
        NetStatus().SendRoomData(Bind(this, &AppMenuTrainingStageSelect::OnSendRoomData));
        return true;
    }
    AppFilterControl::HideBackFilter(Back::Http);
    AppApplicationManager::SetLimitBackKeyMenu(false);
    ShowSendError();
    return false;
}

// Zero is success and reports the decision. For any other result the report waits until the player
// closes the error box.
void AppMenuTrainingStageSelect::OnSendRoomData(int result) {
    AppFilterControl::HideBackFilter(Back::Http);
    AppApplicationManager::SetLimitBackKeyMenu(false);
    if (result == 0) return CallOnSendMessage(this, ToInt(eSendMessageID::SelectDecision), {});
    ShowSendError();
}

void AppMenuTrainingStageSelect::ShowSendError() {
    // Leaving SendInfo stops OnFrame, and taps and back stay refused while the box is open.
    SetStatus(eStatusID::ErrorDialog);
    ShowNoticeBox("", AppLocalize::GetMsg(TEXT_SEND_FAILED),
                  Bind(this, &AppMenuTrainingStageSelect::OnEndMessageBoxErrSendData));
}

void AppMenuTrainingStageSelect::OnEndMessageBoxErrSendData() {
    // The connection is given up before the menu reports ErrorEnd, so the receiver finds the
    // request already made.
    NetStatus().RequestDisactivateNet();
    CallOnSendMessage(this, ToInt(eSendMessageID::ErrorEnd), {});
}

// Returns true if the transition needs no question, false if the player is asked first; the answer
// then comes through m_on_rev_menu_trans.
bool AppMenuTrainingStageSelect::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                                               const std::any& data) {
    AppScriptBaseMenuExtend::OnExternalTransitionMenuEvent(prg, type, data);
    const bool is_multi = HandOver().m_battle_info.battle_type == eBattleType::Multi;

    // The control's own type is its notice that the room is lost.
    const Component* const parent = m_parent_component ? m_parent_component.Get() : nullptr;
    if (parent && type == typeid(*parent)) {
        // With the room gone, a pending wait in the side menu is cancelled and open boxes are
        // closed, as their questions no longer apply.
        if (is_multi && !NetStatus().IsActivateNet()) {
            if (AppSideMenu::IsWaitExternalTransitionRoom()) AppSideMenu::CancelWaitMode();
            AppMessageBox::HideAll();
        }
        return true;
    }
    // Only a player in a live room has something to leave; everybody else may go on unasked.
    if (!is_multi || !NetStatus().IsActivateNet()) return true;

    const auto on_answer = [this](bool leave) {
        // Yes leaves the room before the transition is told; no keeps the connection and passes on
        // false.
        if (leave) NetStatus().RequestDisactivateNet();
        if (m_on_rev_menu_trans) m_on_rev_menu_trans(leave, {});
    };
    ShowQuestionBox(AppLocalize::GetMsg(TEXT_LEAVE_ROOM), Bind(this, on_answer));
    return false;
}

// The stage pictures

REGISTER_TYPE(AppStageSelectTableViewLayoutItem);

void AppStageSelectTableViewLayoutItem::Describe(Fields<AppStageSelectTableViewLayoutItem>& fields) {
    fields.Inherit<AppIconObjectBaseTableViewLayout>();
    fields.Add("IMAGE", &AppStageSelectTableViewLayoutItem::IMAGE);
    fields.Add("STAGE_NAME", &AppStageSelectTableViewLayoutItem::STAGE_NAME);
    fields.Add("ICON_PARENT", &AppStageSelectTableViewLayoutItem::ICON_PARENT);
    fields.Add("RAMDOM_PARENT", &AppStageSelectTableViewLayoutItem::RAMDOM_PARENT);
    fields.Add("RANDOM_FRAME", &AppStageSelectTableViewLayoutItem::RANDOM_FRAME);
}

bool AppStageSelectTableViewLayoutItem::Initialize(int button_group_pri, int button_pri,
                                                   std::shared_ptr<AppDbTable::AppMasterStageData> master,
                                                   eStageIconType type, bool is_select) {
    // Gives back the old sprite while m_resource_str still names it; the assignment below
    // overwrites that name.
    ReleaseImage();
    m_stage_info = {master, type};
    // Random gets an empty name, so no sprite is fetched for it.
    m_resource_str = master ? master->resource_idstr : "";
    if (IMAGE && !m_resource_str.empty()) {
        IMAGE->SetSprite(AppAssetBundleSpriteCache::GetInstance().GetSprite(
            AppAssetBundleSpriteCache::eCategory::StageImage, m_resource_str, AppAssetBundleSpriteCache::eIconSize::M));
    }
    const bool is_random = type == eStageIconType::Ramdom;
    // Named after what it shows, since the view reuses the objects for other stages.
    GetSceneObject()->SetName(is_random ? "StageRandom" : "Stage" + std::to_string(master ? master->id : 0));
    if (RAMDOM_PARENT) RAMDOM_PARENT->SetActive(is_random);
    if (ICON_PARENT) ICON_PARENT->SetActive(!is_random);
    // Needs m_stage_info to be set already, since the type decides which frame is switched.
    SetSelectFrame(is_select);
    if (STAGE_NAME) STAGE_NAME->GetSceneObject()->SetActive(false);

    AppButtonEventManager& buttons = AppButtonEventManager::Instance();
    // A reused object may still be registered under its old priority, and its new priority may
    // belong to another object. When it moves from entry 2 to entry 5, the first call drops its
    // 102 and the second frees 105 before it registers there.
    buttons.DeleteButton(button_group_pri, GetSceneObject());
    buttons.DeleteButtonPri(button_group_pri, button_pri);
    buttons.RegistButton(button_group_pri, button_pri, GetSceneObject());
    return true;
}

// Random has a frame object of its own; stages use the frame of the base class.
void AppStageSelectTableViewLayoutItem::SetSelectFrame(bool on) {
    if (m_stage_info.type == eStageIconType::Ramdom) {
        if (RANDOM_FRAME) RANDOM_FRAME->SetActive(on);
    } else {
        SetActiveFrameImage(on);
    }
}

void AppStageSelectTableViewLayoutItem::ReleaseImage() {
    // An empty name means that no sprite is held. Clearing it below makes a second call harmless,
    // which matters because the table callbacks, Initialize and OnDeleted can all end up here.
    if (m_resource_str.empty()) return;
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(AppAssetBundleSpriteCache::eCategory::StageImage,
                                                              m_resource_str, AppAssetBundleSpriteCache::eIconSize::M);
    m_resource_str.clear();
}

void AppStageSelectTableViewLayoutItem::Release() {
    ReleaseImage();
}
