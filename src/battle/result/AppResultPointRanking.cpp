/*
 * Shows what a ranked battle changed for the player, as a timed series of counts. InitFirst stores
 * the old and new values and sets the displays to their starting numbers, Initialize picks the
 * points or the rating displays, and Disp starts the PlayCount routine, which enables Next at its
 * end. The routine reads the members while it runs, so a tap can shorten what is still to come.
 * Sprites are taken from a shared cache, and their names are remembered so that the same
 * references can be given back.
 */
#include "battle/result/AppResultPointRanking.h"

#include "battle/result/AppResultControlRankStadium.h"
#include "battle/result/AppResultNextButton.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/gui/vqComponents.h"
#include "framework/object/vqResource.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/rows/CompetitionRows.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/number/AppNumberAnimation.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppResultPointRanking);

namespace {

using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;
using AppDataConst::eRankingMethod;
using AppDataConst::eWithinEffType;

constexpr int CLONE_CACHE_TAG = 3;
constexpr char COUNT_SOUND[] = "se_s_r_rank_count";
constexpr char CHANGE_SOUND[] = "se_s_r_rank_change";
constexpr char BASE_CLIP[] = "RankStudiumResultBaseScale";
/// Why a battle that another player left too soon paid nothing.
constexpr int TEXT_COUNTED_FOR_NOTHING = 5005;

void SetDisplay(const Ref<AppNumberAnimation>& display, bool active) {
    if (display) display->SetActive(active);
}

void SetTextVisible(const Ref<AppNumberAnimation>& display, bool visible) {
    if (display) display->SetTextVisible(visible);
}

void ShowAtOnce(const Ref<AppNumberAnimation>& display, int number) {
    if (display) display->SetNumber(number, 0);
}

} // namespace

void AppResultPointRanking::Describe(Fields<AppResultPointRanking>& fields) {
    using P = AppResultPointRanking;
    fields.Add("NextButton", &P::NextButton);
    fields.Add("m_base_anim", &P::m_base_anim);
    fields.Add("m_user_name", &P::m_user_name);
    fields.Add("m_player_icon1", &P::m_player_icon1);
    fields.Add("m_player_icon2", &P::m_player_icon2);
    fields.Add("m_prev_rank_number", &P::m_prev_rank_number);
    fields.Add("m_new_rank_number", &P::m_new_rank_number);
    fields.Add("m_got_pts_number", &P::m_got_pts_number);
    fields.Add("m_got_rate_number", &P::m_got_rate_number);
    fields.Add("m_total_pts_number", &P::m_total_pts_number);
    fields.Add("m_total_rate_number", &P::m_total_rate_number);
    fields.Add("m_trophy", &P::m_trophy);
    fields.Add("m_league_name", &P::m_league_name);
    fields.Add("m_trophy_icon", &P::m_trophy_icon);
    fields.Add("m_rank_status_icon_parent", &P::m_rank_status_icon_parent);
}

void AppResultPointRanking::Preload() {
    // Both the control and StartPage call this; the check keeps the status icon from being loaded
    // twice.
    if (!m_rank_status_icon_obj) {
        m_rank_status_icon_obj = vqResource::Load<SceneObject>(STATUS_ICON_PATH, true, CLONE_CACHE_TAG);
        if (m_rank_status_icon_obj) m_rank_status_icon_obj->GetTransform()->SetParent(m_rank_status_icon_parent, false);
    }
    AppMenuIcon::GetInstance().Load();
}

void AppResultPointRanking::InitFirst(const std::any& param) {
    // any_cast matches the exact type, so a shared_ptr to a base or derived reply is not accepted.
    // With a wrong or null reply the page keeps its state and StartPage does not run.
    const auto* reply = std::any_cast<std::shared_ptr<AppRankStadiumEndResponseParam>>(&param);
    if (!reply || !*reply) return;
    SetCounts(**reply);
    ShowAtOnce(m_prev_rank_number, m_pre_rank_no);
    StartPage();
}

void AppResultPointRanking::StartPage() {
    Preload();
    ShowUser();
    AppResultNextButton::Regist(NextButton, Bind(this, &AppResultPointRanking::OnSelButton));
    // Cleared on opening, so that a press from an earlier showing does not pass the page at once.
    m_nextbtn_selected = false;
    CallOnStandby(this);
}

// Sets the displays to the values from before the battle. With place 120 turning into 95, the new
// place is prepared at 120 and hidden until Count reveals it and runs it to 95.
// SetLeftEarlyByOthers has to be called earlier, because the notice is decided here.
void AppResultPointRanking::SetCounts(const RankedEndResponse& reply) {
    m_pre_rank_no = reply.m_pre_rank_no;
    m_now_rank_no = reply.m_now_rank_no;
    m_pre_rank_total_point = reply.m_pre_rank_total_point;
    m_now_rank_total_point = reply.m_now_rank_total_point;
    m_status_type = reply.m_within_eff_type;
    ShowAtOnce(m_new_rank_number, m_pre_rank_no);
    for (const auto& display : {m_got_pts_number, m_got_rate_number}) ShowAtOnce(display, 0);
    for (const auto& display : {m_total_pts_number, m_total_rate_number}) ShowAtOnce(display, m_pre_rank_total_point);
    SetTextVisible(m_new_rank_number, false);
    m_point_reward_list = reply.m_point_reward_list.Copy();
    m_now_disp_point_reward = 0;
    // A battle that counts pays every place that played it to its end some gold and experience.
    m_tells_counted_for_nothing =
        m_left_early_by_others && reply.m_acquired_gold_num == 0 && reply.m_acquired_player_exp == 0;
}

void AppResultPointRanking::ShowUser() {
    const AppResultUserInfo& user = AppResultControlRankStadium::m_user_info;
    if (m_user_name) m_user_name->SetText(user.m_user_name);
    // Gives back the icons of an earlier showing before their names are overwritten below; without
    // the names they could no longer be released.
    ReleaseIcons();
    const auto show = [](const Ref<vqGui::vqImageComponent>& image, const std::string& name, std::string& taken) {
        if (!image) return;
        // An empty name, as for a player with one fighter, hides the image and takes no reference.
        image->GetSceneObject()->SetActive(!name.empty());
        if (name.empty()) return;
        image->SetSprite(
            AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::CharacterIcon, name, eIconSize::M));
        taken = name;
    };
    show(m_player_icon1, user.m_player_icon1_name, m_icon1_taken);
    show(m_player_icon2, user.m_player_icon2_name, m_icon2_taken);
}

void AppResultPointRanking::Initialize(const std::any& master_info, CallbackInfo) {
    const auto* info = std::any_cast<AppRoomResult::stRankstadiumMasterInfo>(&master_info);
    // All three rows are needed. Without them the choice of displays stays as it was, and Count
    // copes with displays that were never chosen.
    if (!info || !info->rankstadium || !info->rankstadium_type || !info->league_type) return;
    SetLeague(info->rankstadium->name, info->league_type->resource_idstr, info->rankstadium_type->ranking_method);
}

void AppResultPointRanking::SetLeague(const std::string& name, const std::string& trophy, int ranking_method) {
    if (m_league_name) m_league_name->SetText(name);
    if (m_trophy_icon) {
        // The former trophy is released under its old name, which the next assignment replaces.
        if (!m_trophy_taken.empty()) {
            AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::RankStadiumTrophy, m_trophy_taken,
                                                                      eIconSize::S);
        }
        m_trophy_taken = trophy;
        m_trophy_icon->SetSprite(
            AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::RankStadiumTrophy, trophy, eIconSize::S));
    }
    // Any method other than Point is treated as rating, which also turns on the trophy and arrow
    // at the end of PlayCount.
    const bool by_points = ranking_method == ToInt(eRankingMethod::Point);
    m_active_got_number = by_points ? m_got_pts_number : m_got_rate_number;
    m_active_total_number = by_points ? m_total_pts_number : m_total_rate_number;
    SetDisplay(m_got_pts_number, by_points);
    SetDisplay(m_total_pts_number, by_points);
    SetDisplay(m_got_rate_number, !by_points);
    SetDisplay(m_total_rate_number, !by_points);
    m_disp_status_icon = !by_points;
    // Hidden until their turn in PlayCount, so that the starting numbers do not show early.
    SetTextVisible(m_active_got_number, false);
    SetTextVisible(m_active_total_number, false);
}

void AppResultPointRanking::Disp() {
    SetActive(true);
    SetEnableNextButton(false);
    if (!m_disp_status_icon && m_base_anim) m_base_anim->Play(BASE_CLIP);
    // Needs the displays that SetLeague chose, so Initialize has to run before this.
    StartRoutine(PlayCount());
}

// Untouched, the three counts take 1.5 + 3 × 0.7 = 3.6 seconds, and a league by rating adds 2.1 +
// 0.7 for the arrow. m_taped is read when a wait begins: a tap shortens the waits after it, not
// the running one, and the arrow's waits keep their length.
Routine AppResultPointRanking::PlayCount() {
    co_yield Seconds{COUNT_START_SECONDS};
    // From 1200 to 1235 the gain counts from 0 to 35 and the total from 1200 to 1235; a loss, such
    // as 1200 to 1180, gives -20.
    const int got = m_now_rank_total_point - m_pre_rank_total_point;
    Count(m_active_got_number, 0, got);
    co_yield Seconds{m_taped ? COUNT_STEP_TAPPED_SECONDS : COUNT_STEP_SECONDS};
    Count(m_active_total_number, m_pre_rank_total_point, m_now_rank_total_point);
    co_yield Seconds{m_taped ? COUNT_STEP_TAPPED_SECONDS : COUNT_STEP_SECONDS};
    Count(m_new_rank_number, m_pre_rank_no, m_now_rank_no);
    co_yield Seconds{m_taped ? COUNT_STEP_TAPPED_SECONDS : COUNT_STEP_SECONDS};
    if (m_disp_status_icon) {
        if (m_trophy) m_trophy->SetActive(true);
        co_yield Seconds{ARROW_SECONDS};
        ShowStatusArrow();
        co_yield Seconds{COUNT_STEP_SECONDS};
    }
    EnableNextAfterNotice();
}

void AppResultPointRanking::EnableNextAfterNotice() {
    if (!m_tells_counted_for_nothing) return SetEnableNextButton(true);
    m_notice_box = AppMessageBox::ShowYes("", AppLocalize::GetMsg(TEXT_COUNTED_FOR_NOTHING),
                                          Bind(this, [this](AppMessageBoxButton::eButtonID) {
                                              // The handle is reset to -1 as the box closes, so
                                              // OnDeleted does not hide it a second time.
                                              AppMessageBox::Hide(std::exchange(m_notice_box, -1));
                                              SetEnableNextButton(true);
                                          }));
    // A negative handle means that no box is open to enable Next, so it is enabled here and the
    // page cannot get stuck.
    if (m_notice_box < 0) SetEnableNextButton(true);
}

void AppResultPointRanking::Count(const Ref<AppNumberAnimation>& display, int from, int to) {
    Vexa::AudioManager::PlaySE(COUNT_SOUND);
    if (!display) return;
    SetTextVisible(display, true);
    // After a tap the duration is 0, so counts that start later show their end value at once.
    display->SetNumber(from, to, m_taped ? 0 : COUNT_SECONDS);
}

void AppResultPointRanking::ShowStatusArrow() {
    const auto arrow = [&]() -> std::pair<const char*, const char*> {
        switch (m_status_type) {
            case eWithinEffType::None: return {"Keep", "StatusIconArrowRankKeep"};
            case eWithinEffType::Up: return {"Up", "StatusIconArrowRankUp"};
            case eWithinEffType::Down: return {"Down", "StatusIconArrowRankDown"};
        }
        // A status outside the three cases yields no names: no arrow appears, but the sound still
        // plays.
        return {nullptr, nullptr};
    }();
    if (arrow.first && m_rank_status_icon_obj) {
        if (const Ref<SceneObject> child = m_rank_status_icon_obj->FindChild(arrow.first)) {
            child->SetActive(true);
            if (const auto clips = child->GetComponent<ClipPlayer>()) clips->PlayQueued(arrow.second);
        }
    }
    Vexa::AudioManager::PlaySE(CHANGE_SOUND);
}

void AppResultPointRanking::OnScreenTaped() {
    // A page that is not visible must not take the tap, or its counts would be skipped before they
    // were seen.
    if (!GetSceneObject()->IsActiveInHierarchy()) return;
    m_taped = true;
    for (const auto& display : {m_new_rank_number, m_active_got_number, m_active_total_number}) {
        if (display) display->Skip();
    }
}

void AppResultPointRanking::SetEnableNextButton(bool enable) {
    AppResultNextButton::SetEnable(NextButton, enable);
}

void AppResultPointRanking::OnSelButton(const AppButtonEvent::stEventInfo& info) {
    // The null check matters when the page has no button, as two null references would otherwise
    // compare equal.
    if (info.button && info.button == NextButton) m_nextbtn_selected = true;
}

// Emptying the names while releasing makes a second call harmless, as ShowUser and OnDeleted both
// come here.
void AppResultPointRanking::ReleaseIcons() {
    for (std::string* taken : {&m_icon1_taken, &m_icon2_taken}) {
        if (taken->empty()) continue;
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::CharacterIcon, std::exchange(*taken, {}),
                                                                  eIconSize::M);
    }
}

void AppResultPointRanking::OnDeleted() {
    AppScriptBaseMenuExtend::OnDeleted();
    // A notice that is still open is taken down together with the page that would answer it.
    if (m_notice_box >= 0) AppMessageBox::Hide(std::exchange(m_notice_box, -1));
    m_rank_status_icon_obj = nullptr;
    m_point_reward_list = nullptr;
    AppMenuIcon::GetInstance().Release();
    ReleaseIcons();
    if (!m_trophy_taken.empty()) {
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::RankStadiumTrophy,
                                                                  std::exchange(m_trophy_taken, {}), eIconSize::S);
    }
}
