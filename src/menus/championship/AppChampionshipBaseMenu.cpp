/*
 * Runs a menu of three nested lists, categories, chapters and sections, and hands the chosen
 * section to the lobby. InitFirst prepares it, Initialize asks the server for the list, and
 * OnFrame then acts on the status. A tap or a step back writes the next level into
 * m_menu_trans_info and queues the exit animation; when the rows have left, OnRowsLeft builds that
 * level or reports the lobby. SetFilter blocks input from the tap until the new rows have come in.
 * Times left are measured against m_current_time, taken when the list arrives.
 */
#include "menus/championship/AppChampionshipBaseMenu.h"

#include <algorithm>

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/room/AppRoomManager.h"
#include "app/time/AppStopWatch.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "base/Text.h"
#include "battle/result/AppMenuRewardItemDetailWindow.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/championship/AppChampionshipMenuControl.h"
#include "menus/championship/AppChampionshipRewardDetailWindow.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "menus/championship/AppMenuChampionshipHelper.h"
#include "menus/title/tutorial/AppMenuTutorialHelpPopup.h"
#include "net/http/requests/ChampionshipRequests.h"
#include "net/http/requests/MasterDataRequests.h"
#include "platform/AppWebView.h"
#include "platform/AppWebViewPopup.h"
#include "schema/AppHttpResult.h"
#include "schema/AppTableNameDef.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppChampionshipBaseMenu);

namespace {

using Menu = AppChampionshipBaseMenu;
using eHierarchyID = Menu::eHierarchyID;
using Back = AppFilterControl::eBackFilterFlgID;
using Front = AppFilterControl::eFrontFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;
using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;
using eRoomId = AppRoomManager::eRoomId;
using HelpId = AppMenuTutorialHelpPopup::eTutorialHelpPopupID;
using Utility = AppMenuChampionshipDataUtility;

constexpr int TEXT_CHAMPIONSHIP = 2910;
constexpr char CHAPTER_OPENED[] = "が解放されました";
constexpr float ROW_DELAY = 0.1f;
constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;
/// The event of the control that opens a reward item's detail.
constexpr int EVENT_LONG_PRESS_REWARD_ITEM = 3;
constexpr char FADE_IN[] = "FadeIn";
constexpr char FADE_OUT[] = "FadeOut";

Utility& Data() {
    return Utility::GetInstance();
}

/// The parts of a resource string: the row's picture, then the banner.
std::vector<std::string> SplitResource(const std::string& resource_idstr) {
    // Empty text gives no parts, so the callers can tell a missing resource by the count alone.
    if (resource_idstr.empty()) return {};
    return Split(resource_idstr, ":");
}

/// The index of the last setting with that id, or of the first row when none has it.
template <class Setting, class Id>
int FindRow(const std::vector<Setting>& settings, Id Setting::* id, int wanted) {
    // Searches from the end, so of several settings with the id the last wins: ids {4, 7, 7} give
    // 2 for 7. With no match, or an empty list, the answer is 0.
    for (int i = static_cast<int>(settings.size()) - 1; i >= 0; --i) {
        if (settings[i].*id == wanted) return i;
    }
    return 0;
}

} // namespace

void Menu::Describe(Fields<Menu>& fields) {
    fields.Add("HEADER_TITLE_TEXT", &Menu::HEADER_TITLE_TEXT);
    fields.Add("CHAPTER_NAME", &Menu::CHAPTER_NAME);
    fields.Add("FILTER_OBJ", &Menu::FILTER_OBJ);
    fields.Add("BANNER_LAYOUT", &Menu::BANNER_LAYOUT);
    fields.Add("DEFAULT_LAYOUT", &Menu::DEFAULT_LAYOUT);
    fields.Add("HEAD_OBJECT", &Menu::HEAD_OBJECT);
}

std::string Menu::GetChampionshipTypeResourceStr(const std::string& resource_idstr, eResourceUseType type) {
    // A category names both parts, or neither.
    const std::vector<std::string> parts = SplitResource(resource_idstr);
    // "list:banner" gives "list" for the row and "banner" for the banner. With a single part the
    // answer is empty for both, and an empty banner makes ShowLayout take the default layout.
    if (parts.size() < 2) return {};
    return parts[ToInt(type)];
}

std::string Menu::GetChampionshipChapterResourceStr(const std::string& resource_idstr, eResourceUseType type) {
    // A chapter with one part has a banner and no picture of its own.
    const std::vector<std::string> parts = SplitResource(resource_idstr);
    if (parts.empty()) return {};
    // "banner" alone gives "banner" for the banner and empty text for the row.
    if (parts.size() == 1) return type == eResourceUseType::ChampionshipBanner ? parts[0] : std::string();
    return parts[ToInt(type)];
}

// Its life

void Menu::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for other contents, so data of another type leaves
    // the settings as they are.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    AppStopWatch::Add(CHAMPIONSHIP_ANIMATION_TIME_HASH, AppStopWatch::eTimeType::Real, 0);
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::Normal);
    InitializeDateLine();
    m_request_queue.clear();
    // Made once and kept until MenuEndRelease; the list that it holds also serves the returns from
    // the lobby.
    if (!m_championship_list_flow) m_championship_list_flow = Make<AppMenuHttpReqChampionshipListFlow>();
    Clear();
    TakeRewardWindow();
    CreateButtonGroups();
    SetHeaderTitle(0);
    SetChapterName(0, 0);
    ShowHeaderTexts();
    for (const Ref<AppChampionshipMenuLayout>& layout : {BANNER_LAYOUT, DEFAULT_LAYOUT}) {
        if (!layout) continue;
        layout->Initialize();
        layout->SetActiveSelf(false);
    }
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

// The window comes from the shared cache and is held until MenuEndRelease gives it back. It may be
// missing, so its users test m_reward_detail_window_com first.
void Menu::TakeRewardWindow() {
    if (m_reward_detail_window_obj) return;
    m_reward_detail_window_obj =
        AppShareCacheObject::Instance().GetObject(AppChampionshipRewardDetailWindow::BLUEPRINT_PATH);
    if (!m_reward_detail_window_obj) return;
    m_reward_detail_window_com = m_reward_detail_window_obj->GetComponent<AppChampionshipRewardDetailWindow>();
    m_reward_detail_window_obj->SetActive(false);
}

// Groups are deleted before they are made, so opening the menu again does not carry over old
// buttons. The banner goes into the menu group, so InitButtonEvent must have run before it is
// registered.
void Menu::CreateButtonGroups() {
    auto& hub = AppButtonEventManager::Instance();
    InitButtonEvent(MENU_BUTTON_PRI, false);
    if (BANNER_LAYOUT && BANNER_LAYOUT->GetBannerButton()) {
        hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::Banner), BANNER_LAYOUT->GetBannerButton()->GetSceneObject(),
                         AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME,
                         Vector2{LONG_PRESS_BLUR, LONG_PRESS_BLUR});
    }
    hub.DeleteGroup(CATEGORY_ITEM_BUTTON_PRI);
    hub.CreateGroup(CATEGORY_ITEM_BUTTON_PRI, Bind(this, &Menu::OnSelectCategoryItemButton));
    hub.DeleteGroup(CHAPTER_ITEM_BUTTON_PRI);
    hub.CreateGroup(CHAPTER_ITEM_BUTTON_PRI, Bind(this, &Menu::OnSelectChapterItemButton));
    hub.DeleteGroup(SECTION_ITEM_BUTTON_PRI);
    hub.CreateGroup(SECTION_ITEM_BUTTON_PRI, Bind(this, &Menu::OnSelectSectionItemButton));
}

void Menu::DeleteButtonGroups() {
    auto& hub = AppButtonEventManager::Instance();
    for (const int group :
         {SECTION_ITEM_BUTTON_PRI, CHAPTER_ITEM_BUTTON_PRI, CATEGORY_ITEM_BUTTON_PRI, MENU_BUTTON_PRI})
        hub.DeleteGroup(group);
}

void Menu::InitializeDateLine() {
    InitCheckDateLine();
    AppScriptBaseDateLineMenuExtend::InitializeDateLine();
}

// Leaves m_menu_trans_info alone, which must survive for the return from the lobby.
void Menu::Clear() {
    m_select_index = 0;
    m_release_next_chapter_name.clear();
    m_title_info.Clear();
}

void Menu::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    Clear();
    SetMenuStatusID(eMenuStatusID::Active);
    SetActiveInput(true);
    // Stays up until WatchAnimation sees the first rows come in, or the request fails.
    SetFilter(true);
    if (m_menu_trans_info.trans_hierarchy_id == eHierarchyID::BattleLobby) {
        // Back from the lobby: the same list as before, without asking the server again.
        m_menu_trans_info.trans_hierarchy_id = eHierarchyID::Section;
        // The category, chapter and section ids were kept, so OnFrame rebuilds the same section
        // list; m_current_time also stays that of the last request.
        SetStatus(eStatusID::InitTableView);
    } else {
        // Held until the server answers, because ReadHandOver checks it against the new list.
        m_temporary_info = data;
        RequestChampionshipList();
    }
    m_current_hierarchy_id = eHierarchyID::Chapter;
    if (m_current_layout && m_current_layout->GetTableViewLayout())
        m_current_layout->GetTableViewLayout()->SetEnabled(true);
}

void Menu::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void Menu::Hide() {
    AppMenuReturnButton::Hide({});
    // Rows and their settings are dropped here, so showing the menu again needs Initialize to
    // rebuild the level; Disp alone would show an empty list.
    ReleaseAllItems();
    ClearLayouts();
    SetActive(false);
}

void Menu::MenuEndRelease() {
    m_request_queue.clear();
    // The member is null before Release runs, so an error callback that comes during or after it
    // returns at its null check and does not change the room.
    if (m_championship_list_flow) std::exchange(m_championship_list_flow, nullptr)->Release();
    for (const Ref<AppChampionshipMenuLayout>& layout : {BANNER_LAYOUT, DEFAULT_LAYOUT}) {
        if (!layout) continue;
        layout->Release();
        layout->SetActiveSelf(false);
    }
    DeleteButtonGroups();
    ReleaseAllItems();
    ClearLayouts();
    if (m_reward_detail_window_com) m_reward_detail_window_com->HideForce();
    m_reward_detail_window_com = nullptr;
    if (m_reward_detail_window_obj) AppShareCacheObject::Instance().DeleteObject(m_reward_detail_window_obj);
    m_reward_detail_window_obj = nullptr;
    Data().DestroyUserChampionshipMaster();
    // Forgets the level as well, so the next opening without a hand-over starts at the categories.
    m_menu_trans_info = {};
    Clear();
    for (auto& entry : AppMenuStatusInfo::Instance().m_battle_select_info) entry.group = 0;
    AppStopWatch::Delete(CHAMPIONSHIP_ANIMATION_TIME_HASH);
    Hide();
    SetStatus(eStatusID::Invalid);
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseDateLineMenuExtend::MenuEndRelease();
}

// The list from the server

void Menu::RequestChampionshipList() {
    if (!m_championship_list_flow) return;
    // The head stays hidden until the level is built, when OnFrame shows it.
    if (HEAD_OBJECT) HEAD_OBJECT->SetActive(false);
    m_championship_list_flow->Request(
        Bind(this, [this](const std::string&, const std::any&) { OnSuccessRequestChampionshipList(); }),
        Bind(this, [this](const std::string&, const std::any&) { OnErrorRequestChampionshipList(); }));
    SetStatus(eStatusID::WaitRequest);
}

// Order matters: the time and the user tables are renewed before ReadHandOver, which looks the
// target up and may set the opened chapter's name. That name decides the next status: the chapter
// popup comes before the list, and the tutorial is offered just when no chapter was opened.
void Menu::OnSuccessRequestChampionshipList() {
    m_current_time = AppMenuHelper::GetServerNow();
    Data().DestroyUserChampionshipMaster();
    Data().CreateUserChampionshipMaster();
    ReadHandOver();

    if (m_release_next_chapter_name.empty()) {
        AppFilterControl::HideBackFilter(Back::Normal);
        SetStatus(AppMenuTutorialHelpPopup::IsDispYet(HelpId::Championship) ? eStatusID::TutorialPopup
                                                                            : eStatusID::InitTableView);
    } else {
        // The back filter stays up here and is lowered when the popup opens.
        SetStatus(eStatusID::PopupWindow);
    }
}

// Turns the caller's wish into a target: data0 carries a section id and data1 whether a chapter
// was opened. Without a hand-over of that type the target stays as it was.
void Menu::ReadHandOver() {
    const auto* hand_over = std::any_cast<AppMenuStatusInfo::stMenuTransInfo>(&m_temporary_info);
    if (!hand_over) return;
    const auto* section_id = std::any_cast<int>(&hand_over->data0);
    const auto* opens_chapter = std::any_cast<bool>(&hand_over->data1);
    const bool releases_chapter = opens_chapter && *opens_chapter;
    // The section and the flag are taken out before the reset below: hand_over, section_id and
    // opens_chapter point into m_temporary_info and must not be read after it.
    const auto section = section_id ? Data().GetChampionshipMaster(*section_id) : nullptr;
    m_temporary_info.reset();
    // A section that the tables don't know gives the categories, which can always be shown.
    if (!section) {
        m_menu_trans_info = {};
        return;
    }
    m_menu_trans_info = {eHierarchyID::Section, section->championship_type_id, section->championship_ch_id,
                         section->id};
    if (releases_chapter) {
        if (const auto chapter = Data().GetChampionshipChapterMaster(section->championship_ch_id))
            m_release_next_chapter_name = chapter->name;
    }
    CheckChampionshipAvalable();
}

// Moves a target that the server no longer lists to the nearest one it does: the last section of
// the chapter, else the last chapter of the category, else the last category. If section 12 is
// gone and the chapter still lists 10 and 11, the target becomes 11. With no categories the target
// stays. The flow must exist, which holds on the path from a successful request.
void Menu::CheckChampionshipAvalable() {
    const AppMenuHttpReqChampionshipListFlow& flow = *m_championship_list_flow;
    stMenuTransInfo& target = m_menu_trans_info;
    if (flow.GetChampionshipData(target.trans_category_id, target.trans_chapter_id, target.trans_section_id)) return;

    const auto sections = flow.GetChampionshipDataList(target.trans_category_id, target.trans_chapter_id);
    if (sections && sections.Length() > 0) {
        target.trans_section_id = sections[sections.Length() - 1]->m_championship_id;
        return;
    }
    const auto chapters = flow.GetChampionshipChDataList(target.trans_category_id);
    if (chapters && chapters.Length() > 0) {
        // -1 leaves the section open; the chapter list then scrolls to this chapter.
        target = {eHierarchyID::Chapter, target.trans_category_id,
                  chapters[chapters.Length() - 1]->m_championship_ch_id, -1};
        return;
    }
    const auto types = flow.GetChampionshipTypeDataList();
    if (types && types.Length() > 0) {
        target = {eHierarchyID::Category, types[types.Length() - 1]->m_championship_type_id, -1, -1};
    }
}

void Menu::OnErrorRequestChampionshipList() {
    if (!m_championship_list_flow) return;
    AppFilterControl::HideBackFilter(Back::Normal);
    // Without its list the menu has nothing to show: it leaves for home unless the error leads to the title.
    const bool to_title = m_championship_list_flow->GetErrorType() == eErrTypeID::ChangeTitleRoom;
    // SetFilter also locks the return button and the back key, so it is lowered before the room
    // changes.
    SetFilter(false);
    AppRoomManager::GetInstance().ChangeRoom(to_title ? eRoomId::Title : eRoomId::Home);
}

void Menu::OnEndTutorialPopup() {
    AppFilterControl::HideBackFilter(Back::Normal);
    SetStatus(eStatusID::InitTableView);
}

void Menu::CloseDialog(int handle) {
    AppMessageBox::Hide(handle);
    AppFilterControl::HideBackFilter(Back::Normal);
    SetStatus(eStatusID::InitTableView);
}

// Each frame

void Menu::OnFrame() {
    AppScriptBaseDateLineMenuExtend::OnFrame();
    while (!m_request_queue.empty()) {
        // Copied and popped before it runs: an exit without rows changes the level at once and
        // pushes an entry request, which this same loop then takes up. Requests queued further
        // down in OnFrame wait for the next frame.
        const stRequestInfo request = m_request_queue.front();
        m_request_queue.pop_front();
        request.id == eRequestID::StartOutAnim ? StartItemOutAnimation() : StartItemInAnimation();
    }

    switch (GetStatus()) {
        case eStatusID::TutorialPopup:
            // Asked on each frame until OnEndTutorialPopup changes the status.
            AppMenuTutorialHelpPopup::GetInstance().OpenTutorialHelpPopupIfEnabled(
                HelpId::Championship, Bind(this, &Menu::OnEndTutorialPopup), true);
            break;
        case eStatusID::InitTableView:
            ChangeHierarchy(m_menu_trans_info.trans_hierarchy_id, m_menu_trans_info.trans_category_id,
                            m_menu_trans_info.trans_chapter_id, m_menu_trans_info.trans_section_id);
            if (HEAD_OBJECT) HEAD_OBJECT->SetActive(true);
            SetStatus(eStatusID::Active);
            break;
        case eStatusID::PopupWindow:
            // m_rno1 leaves 0 once the box is open, so later frames in this status do not open
            // another.
            if (m_rno1 != 0) break;
            AppFilterControl::HideBackFilter(Back::Normal);
            // The lambda reads m_message_box when the button is pressed, by which time ShowYes has
            // returned the handle.
            m_message_box = AppMessageBox::ShowYes(
                "", m_release_next_chapter_name + CHAPTER_OPENED,
                Bind(this, [this](AppMessageBoxButton::eButtonID) { CloseDialog(m_message_box); }),
                AppMenuConst::eSEID::ItemGetPop, false);
            ++m_rno1;
            break;
        default: break;
    }
    WatchAnimation();
}

// The levels

void Menu::ClearLayouts() {
    for (const Ref<AppChampionshipMenuLayout>& layout : {BANNER_LAYOUT, DEFAULT_LAYOUT}) {
        if (layout) layout->Clear();
    }
}

// Picks the banner layout when the level has a banner and that layout exists, else the default
// one. Both are cleared first, so the level before leaves nothing on the other. False means there
// is no layout; the table builders test m_current_layout themselves.
bool Menu::ShowLayout(const std::string& banner_resource, bool chapter_banner, const std::string& url) {
    ClearLayouts();
    m_current_layout = banner_resource.empty() || !BANNER_LAYOUT ? DEFAULT_LAYOUT : BANNER_LAYOUT;
    if (!m_current_layout) return false;
    if (m_current_layout == BANNER_LAYOUT) m_current_layout->CreateImage(banner_resource, chapter_banner);
    m_current_layout->SetBannerURL(AppLocalDbUtil::GetCustomUrl(url));
    m_current_layout->SetActiveSelf(true);
    return true;
}

// Builds a level from its ids. A case returns once its master row is found; a missing row or
// another level falls through to the categories. Selection ids of -1 scroll nowhere.
void Menu::ChangeHierarchy(eHierarchyID hierarchy, int category, int chapter, int section) {
    m_current_hierarchy_id = hierarchy;
    m_select_index = 0;
    // Done before ShowLayout, which may put another layout in m_current_layout.
    if (m_current_layout) m_current_layout->DestroyImage();

    switch (hierarchy) {
        case eHierarchyID::Chapter:
            if (const auto type = Data().GetChampionshipTypeMaster(category)) {
                ShowLayout(GetChampionshipTypeResourceStr(type->resource_idstr, eResourceUseType::ChampionshipBanner),
                           true, type->url);
                return InitChapterItemTableView(category, chapter);
            }
            break;
        case eHierarchyID::Section:
            if (const auto row = Data().GetChampionshipChapterMaster(chapter)) {
                ShowLayout(GetChampionshipChapterResourceStr(row->resource_idstr, eResourceUseType::ChampionshipBanner),
                           false, row->url);
                return InitSectionItemTableView(category, chapter, section);
            }
            break;
        default: break;
    }
    // The categories, also in place of a level whose master row is missing: a level that can always be built.
    m_current_hierarchy_id = eHierarchyID::Category;
    ShowLayout({}, false, {});
    // A step back from category 5 arrives with 5 and scrolls to it; in place of a level whose row
    // is missing, the list has no selection.
    InitCategoryItemTableView(hierarchy == eHierarchyID::Category ? category : -1);
}

// Readies a level's table for filling; the callers have tested m_current_layout and its table. The
// interface and the setting list are made on first use and again after ReleaseAllItems. The
// interface gets a bare pointer to the list, so the list must live as long, which `info` sees to
// by owning both.
template <class Info>
void Menu::BeginLevel(Info& info) {
    if (!info.item_interface) info.item_interface = Make<std::remove_reference_t<decltype(*info.item_interface)>>();
    if (!info.setting_list)
        info.setting_list = std::make_unique<std::remove_reference_t<decltype(*info.setting_list)>>();
    info.item_interface->SetList(info.setting_list.get());
    info.item_interface->SetEndInAnimation(false);
    // The rows go before the settings that they were made from.
    m_current_layout->GetTableViewLayout()->Clear(true);
    info.setting_list->clear();
}

// Call it when the settings are complete, since the table is initialized over them. A negative
// index leaves the scroll position alone, and the rows' entry is queued for OnFrame, not started
// here.
template <class Info>
void Menu::EndLevel(Info& info, int selected_index) {
    const Ref<AppTableViewLayout> table = m_current_layout->GetTableViewLayout();
    table->inertia = true;
    table->Initialize(info.item_interface.get());
    if (selected_index >= 0) table->SetTopPositionItemIndex(selected_index, true);
    m_request_queue.push_back({eRequestID::StartInAnim});
}

void Menu::InitCategoryItemTableView(int selected_type_id) {
    if (!m_current_layout || !m_championship_list_flow || !m_current_layout->GetTableViewLayout()) return;
    SetHeaderTitle(0);
    SetChapterName(0, 0);
    ShowHeaderTexts();
    const auto types = Data().GetChampionshipTypeDataList(m_championship_list_flow->GetChampionshipTypeDataList());
    BeginLevel(m_category_item_info);
    auto& settings = *m_category_item_info.setting_list;
    for (const auto& type : types) {
        const ChampionshipRestTime rest = RestTimeOfEndDate(type.end_date);
        settings.push_back(
            {.button_id = static_cast<int>(settings.size()),
             .text = type.name,
             .category_id = type.id,
             .resource_str = GetChampionshipTypeResourceStr(type.resource_idstr, eResourceUseType::ChampionshipList),
             .time_limit = rest.time_limit,
             .rest_time = rest.rest_time});
    }
    const int selected =
        selected_type_id >= 0
            ? FindRow(settings, &AppChampionshipCategoryMenuItem::stSettingInfo::category_id, selected_type_id)
            : -1;
    EndLevel(m_category_item_info, selected);
}

void Menu::InitChapterItemTableView(int type_id, int selected_chapter_id) {
    if (!m_current_layout || !m_championship_list_flow || !m_current_layout->GetTableViewLayout()) return;
    SetHeaderTitle(type_id);
    SetChapterName(0, 0);
    ShowHeaderTexts();
    const auto chapters =
        Data().GetUserChampionshipChapterList(m_championship_list_flow->GetChampionshipChDataList(type_id));
    BeginLevel(m_chapter_item_info);
    auto& settings = *m_chapter_item_info.setting_list;
    for (int position = 0; position < chapters.Length(); ++position) {
        const auto& chapter = chapters[position];
        // The first case that fits sets the countdown: a weekly chapter to the end of its open
        // days, one with rest_exec_num of at least 1 to the next game day, another to its end
        // date.
        ChampionshipRestTime rest;
        if (chapter.cycle_type == ToInt(AppDataConst::eCycleType::Weekly)) {
            // A weekly chapter outside its days is not listed.
            if (!AppMenuHelper::IsWithinTheDeadline(chapter.week_origin_wday, chapter.cycle_daylen, m_current_time))
                continue;
            rest = RestTimeUntil(m_current_time + AppMenuHelper::GetTimeSpanForDeadline(
                                                      chapter.week_origin_wday, chapter.cycle_daylen, m_current_time));
        } else if (chapter.rest_exec_num >= 1) {
            rest = RestTimeUntil(GetNextGameDay());
        } else {
            rest = RestTimeOfEndDate(chapter.end_date);
        }
        // The id is the position in `chapters`, so a skipped weekly chapter leaves a gap: with the
        // second of three left out, the rows get 0 and 2. FindRow works on rows and returns 0 or 1
        // there.
        settings.push_back({.button_id = position,
                            .text = chapter.name,
                            .chapter_type = chapter.type,
                            .chapter_id = chapter.id,
                            .time_limit = rest.time_limit,
                            .rest_time = rest.rest_time,
                            .state = chapter.state,
                            .resource_str = GetChampionshipChapterResourceStr(chapter.resource_str,
                                                                              eResourceUseType::ChampionshipList),
                            .enable = true});
    }
    const int selected =
        selected_chapter_id >= 0
            ? FindRow(settings, &AppChampionshipChapterMenuItem::stSettingInfo::chapter_id, selected_chapter_id)
            : -1;
    EndLevel(m_chapter_item_info, selected);
}

void Menu::InitSectionItemTableView(int type_id, int chapter_id, int selected_section_id) {
    if (!m_current_layout || !m_current_layout->GetTableViewLayout()) return;
    SetHeaderTitle(type_id);
    SetChapterName(type_id, chapter_id);
    ShowHeaderTexts();
    const auto sections = Data().GetUserChampionshipSectionList(
        m_championship_list_flow ? m_championship_list_flow->GetChampionshipDataList(type_id, chapter_id) : nullptr);
    BeginLevel(m_section_item_info);
    auto& settings = *m_section_item_info.setting_list;
    for (const auto& section : sections) {
        auto setting = AppChampionshipSectionMenuItem::stSettingInfo::Create();
        setting.button_id = static_cast<int>(settings.size());
        setting.text = section.name;
        setting.section_id = section.id;
        setting.state = section.state;
        setting.achievement = {section.achievement1, section.achievement2, section.achievement3};
        setting.entry_cost_item_id = section.entry_cost_item;
        setting.entry_cost_item_kind = section.entry_cost_item_kind;
        setting.entry_cost_item_num = section.entry_cost_item_num;
        // The countdown is chosen as for chapters: weekly, then runs, then end date. With
        // rest_exec_num at 2 and an end date next month, the row counts down to the next game day.
        ChampionshipRestTime rest;
        if (section.cycle_type == ToInt(AppDataConst::eCycleType::Weekly)) {
            rest = RestTimeUntil(m_current_time + AppMenuHelper::GetTimeSpanForDeadline(
                                                      section.week_origin_wday, section.cycle_daylen, m_current_time));
        } else if (section.rest_exec_num >= 1) {
            rest = RestTimeUntil(GetNextGameDay());
        } else {
            rest = RestTimeOfEndDate(section.end_date);
        }
        setting.time_limit = rest.time_limit;
        setting.rest_time = rest.rest_time;
        settings.push_back(std::move(setting));
    }
    const int selected =
        selected_section_id >= 0
            ? FindRow(settings, &AppChampionshipSectionMenuItem::stSettingInfo::section_id, selected_section_id)
            : -1;
    EndLevel(m_section_item_info, selected);
}

DateTime Menu::GetNextGameDay() const {
    return AppMenuChampionshipHelper::GetNextGameDay(m_current_time);
}

// An end already passed counts as no time left: two hours past gives 0, not minus two, and the row
// still shows a limit.
ChampionshipRestTime Menu::RestTimeUntil(DateTime end) const {
    const TimeSpan left = end - m_current_time;
    return {true, AppMenuHelper::GetRestTimeTextList(left > TimeSpan() ? left : TimeSpan())};
}

// Without a date, or with one at or before m_current_time, the default value comes back instead of
// a countdown of zero.
ChampionshipRestTime Menu::RestTimeOfEndDate(const std::string& end_date) const {
    if (end_date.empty()) return {};
    const DateTime end = AppMenuHelper::GetDateTime(end_date);
    if (end <= m_current_time) return {};
    return RestTimeUntil(end);
}

// The tables were given bare pointers to the item interfaces, so they are cleared before the infos
// that own them are reset.
void Menu::ReleaseAllItems() {
    for (const Ref<AppChampionshipMenuLayout>& layout : {BANNER_LAYOUT, DEFAULT_LAYOUT}) {
        if (layout && layout->GetTableViewLayout()) layout->GetTableViewLayout()->Clear(true);
    }
    m_category_item_info = {};
    m_chapter_item_info = {};
    m_section_item_info = {};
}

// The header

void Menu::SetHeaderTitle(int type_id) {
    if (type_id < 1) {
        m_title_info.type_name = AppLocalize::GetMsg(TEXT_CHAMPIONSHIP);
        return;
    }
    const auto type = m_championship_list_flow ? m_championship_list_flow->GetChampionshipTypeData(type_id) : nullptr;
    // A type without data or master keeps the title already there, unlike the chapter and section
    // names, which are emptied first.
    if (const auto master = type ? type->GetMasterData() : nullptr) m_title_info.type_name = master->description;
}

void Menu::SetChapterName(int type_id, int chapter_id) {
    m_title_info.chapter_name.clear();
    if (type_id <= 0 || chapter_id <= 0 || !m_championship_list_flow) return;
    const auto chapter = m_championship_list_flow->GetChampionshipChData(type_id, chapter_id);
    if (const auto master = chapter ? chapter->GetMasterData() : nullptr) m_title_info.chapter_name = master->name;
}

// ShowHeaderTexts does not show this name; it travels in m_title_info with the SelectLobby
// message.
void Menu::SetSectionName(int type_id, int chapter_id, int section_id) {
    m_title_info.section_name.clear();
    if (type_id < 1 || chapter_id < 1 || section_id < 1 || !m_championship_list_flow) return;
    const auto section = m_championship_list_flow->GetChampionshipData(type_id, chapter_id, section_id);
    if (const auto master = section ? section->GetMasterData() : nullptr) m_title_info.section_name = master->name;
}

void Menu::ShowHeaderTexts() {
    if (HEADER_TITLE_TEXT) HEADER_TITLE_TEXT->SetText(m_title_info.type_name, true);
    if (CHAPTER_NAME) CHAPTER_NAME->SetText(m_title_info.chapter_name, true);
}

// True blocks input: the clear front filter goes up, and the return button, back key and table
// stop answering; false undoes the four together. FILTER_OBJ is switched off either way.
void Menu::SetFilter(bool enable) {
    if (FILTER_OBJ) FILTER_OBJ->SetActive(false);
    if (enable) {
        AppFilterControl::ShowFrontFilter(eFilterType::Clear, Front::Normal);
    } else {
        AppFilterControl::HideFrontFilter(Front::Normal);
    }
    AppMenuReturnButton::Enable(!enable);
    AppApplicationManager::SetLimitBackKeyMenu(enable);
    if (m_current_layout && m_current_layout->GetTableViewLayout())
        m_current_layout->GetTableViewLayout()->SetActiveInput(!enable);
}

// The rows' entries and exits

void Menu::StartItemInAnimation() {
    if (!m_current_layout) return;
    const Ref<AppTableViewLayout> table = m_current_layout->GetTableViewLayout();
    if (const Ref<ClipPlayer> clips = m_current_layout->GetTableViewAnimation()) clips->Play(FADE_IN);
    int shown = 0;
    // Inactive rows take no place in the sequence: with rows 1 and 3 active, row 1 starts at 0 and
    // row 3 at ROW_DELAY.
    for (int i = 0; table && i < table->GetTableViewItemLength(); ++i) {
        const auto row = table->GetItemComponent(i).As<AppChampionshipMenuItemBase>();
        if (!row || !row->GetSceneObject()->IsActive()) continue;
        row->StartInAnimation(ROW_DELAY * static_cast<float>(shown++));
    }
    SetFilter(true);
    m_animation_state = eAnimationState::WaitInAnimation;
}

void Menu::StartItemOutAnimation() {
    if (!m_current_layout) return OnRowsLeft();
    const Ref<AppTableViewLayout> table = m_current_layout->GetTableViewLayout();
    int first = -1;
    int last = -1;
    for (int i = 0; table && i < table->GetTableViewItemLength(); ++i) {
        if (!table->GetItemComponent(i)) continue;
        if (first < 0) first = i;
        last = i;
    }
    // A level without rows has nothing to wait for: the change follows at once.
    if (first < 0) return OnRowsLeft();

    // Rows leave in order of distance from the chosen one: with rows 2 to 6 and 4 chosen, the
    // delays are 0.2, 0.1, 0, 0.1, 0.2. A chosen row outside the table's range gives way to the
    // first.
    const int selected = m_select_index < first || m_select_index > last ? first : m_select_index;
    if (const Ref<ClipPlayer> clips = m_current_layout->GetTableViewAnimation()) clips->Play(FADE_OUT);
    for (int i = first; i <= last; ++i) {
        const auto row = table->GetItemComponent(i).As<AppChampionshipMenuItemBase>();
        if (!row || !row->GetSceneObject()->IsActive()) continue;
        row->StartOutAnimation(ROW_DELAY * static_cast<float>(std::abs(i - selected)));
    }
    SetFilter(true);
    m_animation_state = eAnimationState::WaitOutAnimation;
}

// The filter goes up now, not with the animation, so a second tap before the next frame is kept
// from queueing another exit.
void Menu::SetStartOutAnim() {
    m_request_queue.push_back({eRequestID::StartOutAnim});
    SetFilter(true);
}

// Waits for the table's clip and the active rows. Inactive rows are passed over, since no
// animation was started on them.
void Menu::WatchAnimation() {
    if (m_animation_state == eAnimationState::None || !m_current_layout) return;
    const Ref<ClipPlayer> clips = m_current_layout->GetTableViewAnimation();
    if (clips && clips->IsPlaying()) return;
    const Ref<AppTableViewLayout> table = m_current_layout->GetTableViewLayout();
    for (int i = 0; table && i < table->GetTableViewItemLength(); ++i) {
        const auto row = table->GetItemComponent(i).As<AppChampionshipMenuItemBase>();
        if (row && row->GetSceneObject()->IsActive() && !row->IsEndAnimation()) return;
    }

    if (m_animation_state == eAnimationState::WaitInAnimation) {
        // Input comes back here, after the entry; an exit goes on to OnRowsLeft with the filter
        // still up.
        SetInAnimationEnded(true);
        SetFilter(false);
        m_animation_state = eAnimationState::None;
        return;
    }
    m_animation_state = eAnimationState::None;
    OnRowsLeft();
}

// Carries out the change stored in m_menu_trans_info. For another level the filter stays up, since
// that level's entry lowers it; for the lobby it is lowered here, because no entry follows. The
// hierarchy stays BattleLobby, by which Initialize knows the return.
void Menu::OnRowsLeft() {
    m_animation_state = eAnimationState::None;
    if (m_menu_trans_info.trans_hierarchy_id != eHierarchyID::BattleLobby) {
        return ChangeHierarchy(m_menu_trans_info.trans_hierarchy_id, m_menu_trans_info.trans_category_id,
                               m_menu_trans_info.trans_chapter_id, m_menu_trans_info.trans_section_id);
    }
    SetFilter(false);
    m_menu_trans_info.trans_section_id = AppMenuStatusInfo::Instance().m_championship_info.section_id;
    AppMenuChampionshipHelper::SetChampionshipMenuStatusInfo();
    CallOnSendMessage(this, ToInt(eSendMessageID::SelectLobby), m_title_info);
}

void Menu::SetInAnimationEnded(bool ended) {
    if (m_category_item_info.item_interface) m_category_item_info.item_interface->SetEndInAnimation(ended);
    if (m_chapter_item_info.item_interface) m_chapter_item_info.item_interface->SetEndInAnimation(ended);
    if (m_section_item_info.item_interface) m_section_item_info.item_interface->SetEndInAnimation(ended);
}

// Taps

void Menu::OnSelectCategoryItemButton(const AppButtonEvent::stEventInfo& info) {
    // The event gives the button's scene object; its row is found among the parents. No button or
    // no row ends the tap.
    const auto row = info.button ? info.button->GetComponentInParent<AppChampionshipCategoryMenuItem>() : nullptr;
    if (!row) return;
    m_select_index = row->GetIndex();
    // -1 for chapter and section, so the new list opens without a selection.
    m_menu_trans_info = {eHierarchyID::Chapter, row->GetSettingInfo().category_id, -1, -1};
    SetStartOutAnim();
}

void Menu::OnSelectChapterItemButton(const AppButtonEvent::stEventInfo& info) {
    const auto row = info.button ? info.button->GetComponentInParent<AppChampionshipChapterMenuItem>() : nullptr;
    if (!row) return;
    m_select_index = row->GetIndex();
    const auto setting = row->GetSettingInfo();
    // A chapter's type is the category id.
    m_menu_trans_info = {eHierarchyID::Section, setting.chapter_type, setting.chapter_id, -1};
    SetStartOutAnim();
}

void Menu::OnSelectSectionItemButton(const AppButtonEvent::stEventInfo& info) {
    const auto row = info.button ? info.button->GetComponentInParent<AppChampionshipSectionMenuItem>() : nullptr;
    if (!row) return;
    m_select_index = row->GetIndex();
    const int section_id = row->GetSettingInfo().section_id;

    // The detail button opens the window over the list and stays on this level: the table is
    // disabled until OnClickWindowButton, and the status makes OnBackMenu close the window first.
    if (row->GetButtonId(info.button) == AppChampionshipSectionMenuItem::eButtonID::RewardDetail) {
        if (!m_reward_detail_window_com) return;
        m_reward_detail_window_com->Show(section_id, Bind(this, &Menu::OnClickWindowButton),
                                         Bind(this, &Menu::OnLongPressRewardItem));
        if (m_current_layout && m_current_layout->GetTableViewLayout())
            m_current_layout->GetTableViewLayout()->SetEnabled(false);
        SetStatus(eStatusID::RewardWindow);
        return;
    }

    // The server refuses a start that the day's runs or the fee do not allow: the player hears it here, and stays.
    if (const std::string refusal = AppMenuChampionshipHelper::GetEntryRefusal(section_id, m_current_time);
        !refusal.empty())
        return ShowEntryRefusal(refusal);

    // Written after the refusal test, so a refused tap leaves the target as it was. OnRowsLeft and
    // Initialize both act on this value.
    m_menu_trans_info.trans_hierarchy_id = eHierarchyID::BattleLobby;
    AppMenuStatusInfo::stChampionshipInfo& championship = AppMenuStatusInfo::Instance().m_championship_info;
    championship.section_id = section_id;
    // The clear state is taken now, before the battle can change it.
    championship.clear_state = AppMenuChampionshipHelper::IsClearChampionship(section_id);
    m_menu_trans_info.trans_section_id = section_id;
    SetSectionName(m_menu_trans_info.trans_category_id, m_menu_trans_info.trans_chapter_id, section_id);
    SetStartOutAnim();
}

void Menu::ShowEntryRefusal(const std::string& text) {
    // Status and target are untouched, so closing the box leaves the player on the same list.
    m_message_box = AppMessageBox::ShowYes(
        "", text, Bind(this, [this](AppMessageBoxButton::eButtonID) { AppMessageBox::Hide(m_message_box); }));
}

void Menu::OnClickWindowButton() {
    SetStatus(eStatusID::Active);
    if (m_current_layout && m_current_layout->GetTableViewLayout())
        m_current_layout->GetTableViewLayout()->SetEnabled(true);
}

// The detail window is not opened here: its settings go to the owner as the event's data.
void Menu::OnLongPressRewardItem(AppDataConst::eItemKind kind, int id) {
    AppMenuRewardItemDetailWindow::stSettingInfo setting;
    setting.type = AppMenuRewardItemDetailWindow::eType::Menu;
    setting.item_kind = kind;
    setting.item_id = id;
    CallOnEvent(stEventInfo{EVENT_LONG_PRESS_REWARD_ITEM, nullptr, setting});
}

void Menu::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (info.priority == ToInt(eButtonID::Banner)) OpenBanner();
}

// Downloads the constants first and opens the page when that ends. The address is read at that
// moment from the layout now shown, so a banner without one, or a layout gone meanwhile, opens
// nothing.
void Menu::OpenBanner() {
    if (!m_master_download) m_master_download = Make<AppMenuReqHttpMasterDL>();
    const auto on_end = [this](const std::string&, const std::any&) {
        if (!m_current_layout || m_current_layout->GetBannerURL().empty()) return;
        if (const Ref<AppWebViewPopup> page = AppWebView::GetWebViewComponent()) {
            page->Show(m_current_layout->GetBannerURL(), {}, eFilterType::Alpha,
                       AppUIHelper::eRectTransformType::StretchFill, {});
        }
    };
    const auto on_error = [this](const std::string&, const std::any&) {
        // Errors that lead to the title change the room; others leave the menu as it is, without
        // the page.
        const auto type = AppHttpResult::GetLocalState(m_master_download->GetErrorStr());
        if (type == AppHttpResult::eCtrlType::ComReqErrToTitle || type == AppHttpResult::eCtrlType::InnerResToTitle)
            AppRoomManager::GetInstance().ChangeRoom(eRoomId::Title);
    };
    m_master_download->RequestMasterDownload(std::string(AppTableNameDef::MASTER_CONSTANT), Bind(this, on_end),
                                             Bind(this, on_error), true);
}

// True means the press was used here; at the categories the owner's answer decides.
bool Menu::OnBackMenu() {
    if (GetStatus() == eStatusID::RewardWindow) {
        if (m_reward_detail_window_com) m_reward_detail_window_com->Hide();
        SetStatus(eStatusID::Active);
        return true;
    }
    // The id of the level left behind is kept so the list above scrolls to it: {Section, 2, 5, 14}
    // becomes {Chapter, 2, 5, -1}, and the chapter list opens at chapter 5.
    switch (m_current_hierarchy_id) {
        case eHierarchyID::Section:
            m_menu_trans_info.trans_hierarchy_id = eHierarchyID::Chapter;
            m_menu_trans_info.trans_section_id = -1;
            SetStartOutAnim();
            return true;
        case eHierarchyID::Chapter:
            m_menu_trans_info.trans_hierarchy_id = eHierarchyID::Category;
            m_menu_trans_info.trans_chapter_id = -1;
            SetStartOutAnim();
            return true;
        case eHierarchyID::Category: return CallOnSelBackEnd(this, {});
        default: return true;
    }
}
