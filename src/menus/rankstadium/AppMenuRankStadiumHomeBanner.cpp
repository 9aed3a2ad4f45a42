// The rank-stadium home's banner list: a paged row of banners with their page marks, and the rank stadium's page
// behind a tap.

#include "app/cache/AppShareCacheObject.h"
#include "app/time/AppStopWatch.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/gui/vqComponents.h"
#include "menus/rankstadium/AppMenuRankStadiumHome.h"
#include "menus/rankstadium/AppRankedHomePanels.h"
#include "net/http/requests/MasterDataRequests.h"
#include "schema/AppHttpResult.h"
#include "schema/AppTableNameDef.h"
#include "storage/rows/CompetitionRows.h"
#include "ui/table/AppTableViewLayoutFlickStep.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppRankStadiumBannerTableViewLayoutItem);

using namespace AppRankedHomePanels;

namespace {

using Home = AppMenuRankStadiumHome;
using Banner = AppRankStadiumBannerTableViewLayoutItem;
using Interface = AppRankStadiumBannerTableViewLayoutInterface;

// The path names the shared mark that InitBannerMarkIconList fetches once and clones for each
// banner.
constexpr char MARK_PATH[] = "Blueprints/RankStadium/BannerMarkIcon";
constexpr char BANNER_NAME[] = "RankStadiumBannerPanel";
constexpr Color MARK_ON{1, 1, 1, 1};
constexpr Color MARK_OFF{0.5f, 0.5f, 0.5f, 1};

AppMenuStatusInfo::stRankStadiumInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_rank_stadium_info;
}

} // namespace

// A banner

void Banner::Describe(Fields<Banner>& fields) {
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("IMAGE", &Banner::IMAGE);
    fields.Add("TEXT_BIND", &Banner::TEXT_BIND);
}

// Keeps its own copy of the banner's data and of both button priorities. Release needs those same
// two numbers to find the button again, so they must not change while the row is in use.
bool Banner::Initialize(int button_group_pri, int button_pri, const stBannerInfo& info) {
    m_banner_info = info;
    m_btn_gp_pri = button_group_pri;
    m_btn_pri = button_pri;
    RegistBannerButton(GetSceneObject(), button_group_pri, button_pri);
    m_timer = info.timer;
    InitPanel();
    return true;
}

void Banner::InitPanel() {
    InitImage();
    InitTimerText();
}

void Banner::OnFrame() {
    // The rest is worked out afresh from the starting value rather than counted down, so frame
    // lengths add up to no drift. With info.timer at 100 and the stopwatch at 30 the row shows 70.
    // This holds because info.timer was taken when the home restarted that same stopwatch.
    m_timer = m_banner_info.timer - AppStopWatch::GetTime(Home::STOP_WATCH_NAME);
    InitTimerText();
}

// The m_resource_str given to ShowBannerImage here is the one Release hands back, so the two calls
// belong together.
void Banner::InitImage() {
    ShowBannerImage(IMAGE, m_banner_info.resource_str, m_resource_str);
}

void Banner::InitTimerText() {
    ShowTimeLeft(TEXT_BIND, m_timer);
}

void Banner::Release() {
    ReleaseBanner(m_btn_gp_pri, m_btn_pri, m_resource_str);
}

// Its rows

std::string Interface::GetTableItemResourceName(int, View) {
    return ROW_PATH;
}

Ref<SceneObject> Interface::GetTableItemObject(int, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ROW_PATH);
    // The loaded blueprint stays untouched and each row is a clone of it; a blueprint that does
    // not load gives a null row, which InitTableItemObject passes over.
    return blueprint ? Clone(blueprint) : nullptr;
}

int Interface::GetTableItemCount(View) {
    return m_banner_info_list ? static_cast<int>(m_banner_info_list->size()) : 0;
}

void Interface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    const auto banner = obj ? obj->GetComponent<Banner>() : nullptr;
    // The count is 0 without a list, so this range check also guards the dereference below. Each
    // row takes the top priority plus its index, so row 2 gets top + 2 and no two rows share a
    // button.
    if (banner && index >= 0 && index < GetTableItemCount({}))
        banner->Initialize(m_button_group_priority, m_button_top_priority + index, (*m_banner_info_list)[index]);
}

// A row taken back from the cache was released on its way in, so it is filled in full again like a
// new one.
void Interface::InitTableItemCacheObject(int index, Ref<SceneObject> obj, View view) {
    InitTableItemObject(index, std::move(obj), view);
}

// Rows that go to the cache and rows that are destroyed both come through here, so a banner gives
// back its button and image either way.
void Interface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    if (const auto banner = obj ? obj->GetComponent<Banner>() : nullptr) banner->Release();
}

void Interface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, std::move(obj), view);
}

// The home's list

bool Home::InitBannerTableView() {
    // The order matters: the list must be filled before the table asks for its count, and the
    // marks must exist before they are coloured. InitRestTime has to have run earlier, because the
    // banner copies m_first_rest_time.
    if (!TABLE_VIEW) return false;
    TABLE_VIEW->Clear(false);
    InitTableViewLayoutFlickStep();
    CreateBannerInfoList();
    // The interface holds a pointer to the home's own list, not a copy, so the list must outlive
    // the table's use of it.
    m_table_view_interface->m_banner_info_list = &m_banner_info_list;
    m_table_view_interface->m_button_group_priority = BUTTON_GROUP;
    m_table_view_interface->m_button_top_priority = ToInt(eButtonID::TableViewItemTop);
    TABLE_VIEW->Initialize(m_table_view_interface.get());
    TABLE_VIEW->SetCenterPositionItemIndex(0);
    InitBannerMarkIconList();
    UpdateBannerMarkIcon(0);
    UpdateBannerInfo(0);
    // A single banner has nothing to be flicked to, so paging and table input are turned on from
    // two banners up.
    SetActiveTableViewLayoutFlick(GetBannerMax() >= 2);
    return true;
}

void Home::InitTableViewLayoutFlickStep() {
    if (!m_table_view_flick_step) m_table_view_flick_step = Make<AppTableViewLayoutFlickStep>();
    // The callback passes -1, which both update methods take as "ask the table which item is
    // nearest the centre".
    m_table_view_flick_step->Initialize(BannerPagerSetting(TABLE_VIEW, BANNER_NAME, Bind(this, [this] {
                                                               UpdateBannerMarkIcon(-1);
                                                               UpdateBannerInfo(-1);
                                                           })));
}

void Home::CreateBannerInfoList() {
    m_banner_info_list.clear();
    // An invalid hand-over leaves the list empty, which also keeps rank_stadium_master from being
    // read below. Otherwise the list gets exactly one banner.
    if (!HandOver().IsValid()) return;
    m_banner_info_list.push_back({.status_type = HandOver().GetRankStadiumStatus(),
                                  .result_flg = HandOver().IsNowResult(),
                                  .resource_str = HandOver().rank_stadium_master->resource_idstr,
                                  .timer = m_first_rest_time});
}

void Home::InitBannerMarkIconList() {
    // The old marks go first; without this a second call would add a new row of marks to the one
    // already there.
    ReleaseBannerMarkObjList();
    if (!BANNER_MARK_LAYOUT || GetBannerMax() < 1) return;
    // The stock mark is fetched once and kept inactive outside the layout, so it takes up no place
    // among the visible marks.
    if (!m_stock_banner_mark_obj) {
        m_stock_banner_mark_obj = AppShareCacheObject::Instance().GetObject(MARK_PATH);
        if (!m_stock_banner_mark_obj) return;
        m_stock_banner_mark_obj->GetTransform()->SetParent(nullptr, false);
        m_stock_banner_mark_obj->SetActive(false);
    }
    for (int i = 0; i < GetBannerMax(); ++i) {
        const Ref<SceneObject> mark = Clone(m_stock_banner_mark_obj);
        mark->GetTransform()->SetParent(BANNER_MARK_LAYOUT->GetTransform(), false);
        // The stock mark was switched off, so its clone has to be switched on.
        mark->SetActive(true);
        m_banner_mark_obj_list.push_back(mark);
    }
}

void Home::UpdateBannerMarkIcon(int index) {
    if (index < 0 && TABLE_VIEW) index = TABLE_VIEW->GetNowNearCenterItemIndex();
    // An index outside the marks changes no colour. With three marks and index 1, mark 1 turns
    // white and marks 0 and 2 grey.
    if (index < 0 || index >= static_cast<int>(m_banner_mark_obj_list.size())) return;
    for (int i = 0; i < static_cast<int>(m_banner_mark_obj_list.size()); ++i) {
        const auto image = m_banner_mark_obj_list[i]->GetComponent<Image>();
        if (image) image->color = i == index ? MARK_ON : MARK_OFF;
    }
}

void Home::UpdateBannerInfo(int index) {
    if (!BANNER_INFO_TEXT) return;
    if (index < 0 && TABLE_VIEW) index = TABLE_VIEW->GetNowNearCenterItemIndex();
    // The range is that of the marks, not of the banners, so the text stays as it was while no
    // marks exist.
    if (index < 0 || index >= static_cast<int>(m_banner_mark_obj_list.size())) return;
    BANNER_INFO_TEXT->SetText("Banner " + std::to_string(index) + " Infomation", true);
}

void Home::SetActiveTableViewLayoutFlick(bool state) {
    if (m_table_view_flick_step) m_table_view_flick_step->SetActive(state);
    if (TABLE_VIEW) TABLE_VIEW->SetActiveInput(state);
}

void Home::ReleaseBannerMarkObjList() {
    // The member list is emptied before the marks are destroyed, so it holds no destroyed mark at
    // any time. The stock mark is not in it and lives on for the next call.
    for (const Ref<SceneObject>& mark : std::exchange(m_banner_mark_obj_list, {})) Destroy(mark);
}

// A tap on a banner

void Home::RequestMasterDownload() {
    if (!m_http_req_master_download) m_http_req_master_download = Make<AppMenuReqHttpMasterDL>();
    const auto on_error = [this](const std::string&, const std::any&) {
        // Two kinds of error send the player to the title; after any other the home stays as it
        // is.
        const auto type = AppHttpResult::GetLocalState(m_http_req_master_download->GetErrorStr());
        if (type == AppHttpResult::eCtrlType::ComReqErrToTitle || type == AppHttpResult::eCtrlType::InnerResToTitle)
            LeaveWithTitle();
    };
    const auto on_end = [this](const std::string&, const std::any&) {
        // The tap opens the page of the rank stadium whatever banner it was.
        if (ShowPage(HandOver().url, Bind(this, &Home::OnEndWebView))) SetActiveTableViewLayoutFlick(false);
    };
    m_http_req_master_download->RequestMasterDownload(std::string(AppTableNameDef::MASTER_CONSTANT), Bind(this, on_end),
                                                      Bind(this, on_error), true);
}

void Home::OnEndWebView() {
    // The banner count decides here too, so closing the page does not make a lone banner
    // flickable.
    SetActiveTableViewLayoutFlick(GetBannerMax() >= 2);
}
