/*
 * Runs the closing reward page of a ranked battle as a chain of callbacks and timed routines, with
 * one shared base for the rank stadium and the convention. InitFirst unpacks the server's reply
 * into the panels and the stored totals, and Initialize then picks a fourth panel from the master
 * rows, so it has to come second to see those totals. Disp starts the chain: entrance wait,
 * competition panel, battle rewards, marks for rewards reached, a dialog if one is due, then any
 * further messages. Next stays disabled until cb_EndRankupDlg finds nothing left to tell. A press
 * of Next merely sets a flag, which the page's owner reads through IsNextButtonSelected.
 */
#include "battle/result/AppResultRewardRankStadium.h"

#include "app/room/AppRoomBattle.h"
#include "base/Format.h"
#include "battle/result/AppBattleRewardBox.h"
#include "battle/result/AppCompetitionRewardComponent.h"
#include "battle/result/AppMenuRewardItemDetailWindow.h"
#include "battle/result/AppResultNextButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "storage/AppItemData.h"
#include "storage/AppLocalize.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/rows/RewardRows.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/icon/AppMenuItemManager.h"

REGISTER_TYPE(AppResultRewardRankStadium);
REGISTER_TYPE(AppResultRewardConvention);
REGISTER_TYPE(AppResultRewardMenu);

namespace {

using AppDataConst::eRankingMethod;

constexpr int TEXT_DAILY_REWARD_TITLE = 5000;
constexpr int TEXT_DAILY_REWARD = 5001;

// Does nothing for a null component, so callers can pass a panel that could not be created.
void ShowPanel(const auto& component, bool active) {
    if (component) component->GetSceneObject()->SetActive(active);
}

} // namespace

// Both pages

void AppResultRewardRankedBase::Describe(Fields<AppResultRewardRankedBase>& fields) {
    using R = AppResultRewardRankedBase;
    fields.Add("NextButton", &R::NextButton);
    fields.Add("NextText", &R::NextText);
    fields.Add("OkText", &R::OkText);
    fields.Add("m_compe_reward_box_parent", &R::m_compe_reward_box_parent);
    fields.Add("m_battle_reward_parent", &R::m_battle_reward_parent);
    fields.Add("m_point_reward_parent", &R::m_point_reward_parent);
    fields.Add("m_playtime_reward_parent", &R::m_playtime_reward_parent);
}

// Can be called repeatedly: each panel is created just once, behind its own null check. Preload,
// InitFirst and SetUpReply all come through here, so the page also works when Preload was never
// called.
void AppResultRewardRankedBase::PreloadPanels() {
    if (!m_compe_reward_box_comp) {
        m_compe_reward_box_comp = AppCompetitionRewardComponent::Create(m_compe_reward_box_parent);
        ShowPanel(m_compe_reward_box_comp, false);
    }
    if (!m_battle_reward_box) {
        m_battle_reward_box = AppBattleRewardBox::Create(m_battle_reward_parent);
        ShowPanel(m_battle_reward_box, false);
    }
}

void AppResultRewardRankedBase::SetUpReply(const RankedEndResponse& response,
                                           Delegate<void(AppDataConst::eItemKind, int)> on_long_press) {
    PreloadPanels();
    // The box's detail button shows the rank stadium's list of rewards for both kinds of result.
    if (m_battle_reward_box) {
        m_battle_reward_box->Initialize(response.m_game_reward_list, AppBattleRewardBox::eType::RankStadium,
                                        std::move(on_long_press));
    }
    // Kept for SetUpFourthPanel, which hands both totals to the point panel.
    m_pre_rank_total_point = response.m_pre_rank_total_point;
    m_now_rank_total_point = response.m_now_rank_total_point;
    if (NextText) NextText->SetActive(false);
    if (OkText) OkText->SetActive(true);
    AppResultNextButton::Regist(NextButton, Bind(this, &AppResultRewardRankedBase::OnSelButton));
    m_nextbtn_selected = false;
}

// At most one of the two panels is made per call. Any other ranking method makes neither, and the
// later steps check for null.
void AppResultRewardRankedBase::SetUpFourthPanel(int ranking_method, int point_reward_target_id) {
    if (ranking_method == ToInt(eRankingMethod::Point)) {
        if (!m_point_reward_box) m_point_reward_box = AppTotalPointPanelComponent::Create(m_point_reward_parent);
        if (m_point_reward_box) {
            m_point_reward_box->Setup(point_reward_target_id, m_pre_rank_total_point, m_now_rank_total_point);
        }
    } else if (ranking_method == ToInt(eRankingMethod::Rating)) {
        if (!m_playtime_reward_box) m_playtime_reward_box = AppPlayTimePanelComponent::Create(m_playtime_reward_parent);
        // m_type_id has to be set before this call. The overrides use m_playtime_reward_box
        // without a check of their own, so this condition guards them.
        if (m_playtime_reward_box) SetUpPlayTimePanel(m_type_id);
    }
}

// Next is switched off here and comes back on in cb_EndRankupDlg, at the far end of the chain.
void AppResultRewardRankedBase::Disp() {
    SetActive(true);
    SetEnableNextButton(false);
    StartRoutine(WaitInAnimation());
}

Routine AppResultRewardRankedBase::WaitInAnimation() {
    co_yield Seconds{IN_ANIMATION_SECONDS};
    cb_InAnimFinish();
}

void AppResultRewardRankedBase::cb_InAnimFinish() {
    // Without the competition panel nothing would ever call cb_ExpAnimFinish, so the chain moves
    // on directly.
    if (!m_compe_reward_box_comp) return cb_ExpAnimFinish();
    ShowPanel(m_compe_reward_box_comp, true);
    m_compe_reward_box_comp->SetStart(Bind(this, &AppResultRewardRankedBase::cb_ExpAnimFinish));
    // Replays a tap made during the entrance wait, once the panel has been started. m_tapped stays
    // false on the convention's page, because its KeepsTaps returns false.
    if (m_tapped) m_compe_reward_box_comp->OnScreenTaped();
}

void AppResultRewardRankedBase::cb_ExpAnimFinish() {
    if (m_battle_reward_box) {
        ShowPanel(m_battle_reward_box, true);
        if (m_tapped) m_battle_reward_box->OnScreenTaped();
    }
    StartRoutine(cb_EndTimer());
}

Routine AppResultRewardRankedBase::cb_EndTimer() {
    co_yield Seconds{AFTER_REWARDS_SECONDS};
    // A reward that the battle reached gets its mark, and a moment to be seen.
    float wait = AFTER_REWARDS_SECONDS;
    // The wait is set, not added to, so one mark or two cost the same. With nothing reached the
    // routine takes 0.3 + 0.3 = 0.6 seconds; with a mark shown it takes 0.3 + 1.0 = 1.3 seconds.
    const auto show_reached = [&](const auto& panel) {
        if (!panel) return;
        if (panel->IsNeedGetIcon()) {
            panel->Disp();
            wait = AFTER_GET_ICON_SECONDS;
        }
    };
    show_reached(m_playtime_reward_box);
    show_reached(m_point_reward_box);
    co_yield Seconds{wait};
    cb_EndTimer2();
}

// The dialog takes over the chain when it is needed: cb_EndRankupDlg is then reached through the
// callback instead of directly.
void AppResultRewardRankedBase::cb_EndTimer2() {
    if (m_compe_reward_box_comp && m_compe_reward_box_comp->IsNeedDispDialog()) {
        return m_compe_reward_box_comp->SetDialogStart(Bind(this, &AppResultRewardRankedBase::cb_EndRankupDlg));
    }
    cb_EndRankupDlg();
}

// Entered again after each message box closes. With two readable daily rewards and no play-count
// panel it runs three times: the first two open a box and return with Next still off, the third
// enables the buttons.
void AppResultRewardRankedBase::cb_EndRankupDlg() {
    if (TellsNextReward()) return;
    if (m_battle_reward_box) m_battle_reward_box->SetDetailButtonEnable(true);
    SetEnableNextButton(true);
}

void AppResultRewardRankedBase::SetEnableNextButton(bool enable) {
    AppResultNextButton::SetEnable(NextButton, enable);
}

void AppResultRewardRankedBase::OnSelButton(const AppButtonEvent::stEventInfo& info) {
    // Next waits while the rewards' own window is open over the page.
    if (!info.button || (m_battle_reward_box && m_battle_reward_box->IsShow())) return;
    if (info.button == NextButton) m_nextbtn_selected = true;
}

void AppResultRewardRankedBase::OnScreenTaped() {
    // The flag serves panels that start later; the calls below pass the same tap on at once.
    if (KeepsTaps()) m_tapped = true;
    if (m_compe_reward_box_comp) m_compe_reward_box_comp->OnScreenTaped();
    if (m_battle_reward_box) m_battle_reward_box->OnScreenTaped();
}

void AppResultRewardRankedBase::OnDeleted() {
    AppScriptBaseMenuExtend::OnDeleted();
    // The member is emptied before the object is destroyed, so nothing can reach the panel through
    // this page afterwards.
    if (m_compe_reward_box_comp) Destroy(std::exchange(m_compe_reward_box_comp, nullptr)->GetSceneObject());
    if (m_battle_reward_box) {
        std::exchange(m_battle_reward_box, nullptr)->Release();
        AppBattleRewardBox::Destroy();
    }
    if (m_point_reward_box) Destroy(std::exchange(m_point_reward_box, nullptr)->GetSceneObject());
    if (m_playtime_reward_box) Destroy(std::exchange(m_playtime_reward_box, nullptr)->GetSceneObject());
}

// The rank stadium's page

void AppResultRewardRankStadium::Describe(Fields<AppResultRewardRankStadium>& fields) {
    fields.Inherit<AppResultRewardRankedBase>();
}

void AppResultRewardRankStadium::Preload(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    PreloadPanels();
}

// The payload must hold exactly this shared_ptr type, since any_cast does not convert between
// pointer types. A mismatch or a null reply returns early, leaving the page unchanged and
// CallOnStandby uncalled.
void AppResultRewardRankStadium::InitFirst(const std::any& data) {
    const auto* reply = std::any_cast<std::shared_ptr<AppRankStadiumEndResponseParam>>(&data);
    if (!reply || !*reply) return;
    const AppRankStadiumEndResponseParam& response = **reply;
    PreloadPanels();
    if (m_compe_reward_box_comp) m_compe_reward_box_comp->Setup(response);
    // SetUpPlayTimePanel reads this count during Initialize, so it must already be stored by then.
    m_play_count = response.m_daily_play_num;
    m_daily_reward_list = response.m_daily_reward_list.Copy();
    m_now_disp_daily_reward = 0;
    SetUpReply(response, Bind(this, &AppResultRewardRankStadium::OnLongPressRewardItem));
    CallOnStandby(this);
}

void AppResultRewardRankStadium::Initialize(const std::any& master_info, CallbackInfo) {
    const auto* info = std::any_cast<AppRoomResult::stRankstadiumMasterInfo>(&master_info);
    if (!info || !info->rankstadium || !info->rankstadium_type) return;
    // Stored before SetUpFourthPanel, whose rating branch reads it.
    m_type_id = info->rankstadium->rankstadium_type_id;
    SetUpFourthPanel(info->rankstadium_type->ranking_method, info->rankstadium->point_reward_target_id);
}

void AppResultRewardRankStadium::SetUpPlayTimePanel(int type_id) {
    m_playtime_reward_box->SetupRankStadium(type_id, m_play_count);
}

// The page opens no window itself: it raises an event carrying the request, and the listener shows
// the reward.
void AppResultRewardRankStadium::OnLongPressRewardItem(AppDataConst::eItemKind item_kind, int item_id) {
    CallOnEvent(
        stEventInfo{EVENT_SHOW_DETAIL, nullptr,
                    AppCompetitionRewardComponent::MakeDetailRequest(m_compe_reward_box_comp, item_kind, item_id)});
}

// The loop ends because DispMsgBox moves the index on even when it fails. With three rewards and
// the second unreadable, the first call shows index 0, the next skips 1 and shows 2, and the last
// returns false.
bool AppResultRewardRankStadium::TellsNextReward() {
    if (m_playtime_reward_box) return false;
    // A reward whose present can't be read is passed over.
    while (m_daily_reward_list && m_now_disp_daily_reward < m_daily_reward_list.Length()) {
        if (DispMsgBox()) return true;
    }
    return false;
}

bool AppResultRewardRankStadium::DispMsgBox() {
    if (!m_daily_reward_list || m_now_disp_daily_reward >= m_daily_reward_list.Length()) return false;
    // The index advances before the checks below, so a reward is never tried twice.
    const auto& reward = m_daily_reward_list[m_now_disp_daily_reward++];
    const auto& present = reward ? reward->GetPresentTplMaster() : nullptr;
    if (!present) return false;
    const auto item = std::make_shared<AppItemData>(present->item_kind, present->item_id, present->item_amount);
    const std::string text = FormatWith(AppLocalize::GetMsg(TEXT_DAILY_REWARD),
                                        {AppMenuItemHelper::GetItemName(item), std::to_string(present->item_amount)});
    AppMessageBox::ShowYes(AppLocalize::GetMsg(TEXT_DAILY_REWARD_TITLE), text,
                           Bind(this, &AppResultRewardRankStadium::cb_EndDailyRewardMsg),
                           AppMessageBox::eSEID::ItemGetPop);
    return true;
}

void AppResultRewardRankStadium::cb_EndDailyRewardMsg(AppMessageBoxButton::eButtonID) {
    // The box is looked up by a delegate equal to the one given to ShowYes. Hiding has to come
    // before cb_EndRankupDlg, which may open the next box with that same delegate.
    AppMessageBox::Hide(AppMessageBox::GetHandle(Bind(this, &AppResultRewardRankStadium::cb_EndDailyRewardMsg)));
    // The next reward's box, or the page's end.
    cb_EndRankupDlg();
}

// The convention's page

void AppResultRewardConvention::Describe(Fields<AppResultRewardConvention>& fields) {
    fields.Inherit<AppResultRewardRankedBase>();
}

void AppResultRewardConvention::Preload() {
    PreloadPanels();
}

// Takes the convention's own reply type and keeps no daily rewards. TellsNextReward is not
// overridden here, so the chain goes straight from the dialog to enabling Next.
void AppResultRewardConvention::InitFirst(const std::any& data) {
    const auto* reply = std::any_cast<std::shared_ptr<AppCompeEndResponseParam>>(&data);
    if (!reply || !*reply) return;
    PreloadPanels();
    if (m_compe_reward_box_comp) m_compe_reward_box_comp->Setup(**reply);
    // A long press on a reward does nothing here.
    SetUpReply(**reply, {});
    CallOnStandby(this);
}

void AppResultRewardConvention::Initialize(const std::any& master_info, CallbackInfo) {
    const auto* info = std::any_cast<AppRoomResult::stConventionMasterInfo>(&master_info);
    if (!info || !info->compe || !info->compe_race) return;
    m_type_id = info->compe->compe_type_id;
    // The ranking method comes from the race row, while the point target, like the type above,
    // comes from the convention row; hence the check that both rows are present.
    SetUpFourthPanel(info->compe_race->ranking_method, info->compe->point_reward_target_id);
}

void AppResultRewardConvention::SetUpPlayTimePanel(int type_id) {
    m_playtime_reward_box->SetupConvention(type_id, 0);
}
