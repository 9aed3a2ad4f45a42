/*
 * Runs the reward part of a battle's result: one panel that counts up experience and gold, and two
 * that show the next reward for plays or points. The first takes the server's answer in a Setup,
 * which works out the start and end of both counts. SetStart then runs experience, gold and the
 * finish callback one after the other, and SetDialogStart opens the rank-up box as a second round
 * with its own callback. The two reward panels pick one row from the master tables and share a
 * base that shows the reward and remembers whether it was reached. That base gives its sprite back
 * when the panel is deleted, so the names kept while showing must stay unchanged until then.
 */
#include "battle/result/AppCompetitionRewardComponent.h"

#include <algorithm>
#include <vector>

#include "app/AppMenuHelper.h"
#include "base/Format.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/result/AppResultControlChampionship.h"
#include "battle/result/AppResultControlRankStadium.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "framework/object/vqResource.h"
#include "net/http/ingame/IngameParams.h"
#include "sound/AudioManager.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppItemData.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/rows/GeneralRows.h"
#include "storage/rows/ItemRows.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/ShopRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/number/AppNumberAnimation.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppCompetitionRewardComponent);
REGISTER_TYPE(AppPlayTimePanelComponent);
REGISTER_TYPE(AppTotalPointPanelComponent);

using AppDataConst::eItemKind;
using SpriteCache = AppAssetBundleSpriteCache;
using eCategory = SpriteCache::eCategory;
using eIconSize = SpriteCache::eIconSize;

namespace {

constexpr int CLONE_CACHE_TAG = 3;
constexpr int FIRST_CACHED_CONSTANT = 600;
constexpr int LAST_CACHED_CONSTANT = 605;
constexpr int TEXT_RANK_UP_TITLE = 5010;
constexpr int TEXT_RANK_UP_GEMS = 5011;
constexpr int TEXT_RANK_UP_FOLLOWS = 5012;
constexpr int TEXT_RANK_STADIUM_OPENS = 5015;
constexpr int TEXT_FREE_MATCH_OPENS = 5016;
constexpr char RANK_STADIUM_RANK[] = "player_rank_for_rankstadium";
constexpr char FREE_MATCH_RANK[] = "player_rank_for_free_match";
constexpr char REWARD_GET_SOUND[] = "se_s_r_rank_get";

// Gives null when the blueprint doesn't load, so a caller has to check the panel before it sets it
// up.
template <class Panel>
Ref<Panel> CreatePanel(const char* path, Ref<Transform> parent) {
    const Ref<SceneObject> object = vqResource::Load<SceneObject>(path, true, CLONE_CACHE_TAG);
    if (!object) return nullptr;
    object->GetTransform()->SetParent(std::move(parent), false);
    return object->GetComponent<Panel>();
}

// A label that isn't assigned is passed over, so a panel can do without any of its texts.
void SetText(const Ref<vqGui::AppTextComponent>& label, const std::string& text) {
    if (label) label->SetText(text, true);
}

/// Whether a row is in its dates now, as the result's panels judge it.
bool check_date(int start_end_date_type, const std::string& start, const std::string& end) {
    const DateTime now = AppMenuHelper::GetServerNow();
    const DateTime start_date = AppMenuHelper::GetDateTime(start);
    const DateTime end_date = AppMenuHelper::GetDateTime(end);
    // The type says which ends count: 1 only the start, 2 only the end, 3 both, and any other
    // value no dates at all. Both ends are inclusive, so a row of type 3 is still valid at the
    // exact moment of its end date. The time is the server's, not the device's.
    switch (start_end_date_type) {
        case 1: return start_date <= now;
        case 2: return now <= end_date;
        case 3: return start_date <= now && now <= end_date;
        default: return true;
    }
}

/// The reward's icon, name and amount on a panel, with the icon's sprite held by its name until the panel goes.
void ShowReward(int kind, int id, int amount, const Ref<vqGui::vqImageComponent>& icon,
                const Ref<vqGui::AppTextComponent>& name, const Ref<vqGui::AppTextComponent>& number,
                std::string& item_sprite, std::string& card_sprite) {
    const auto item = Make<AppItemData>(kind, id, amount);
    // The currencies have no master row, but a picture and a name of their own.
    const bool is_card = item->GetItemKind() == eItemKind::SupportCard;
    const std::string resource = AppMenuItemHelper::GetItemResourceStr(item);
    // The name goes into one of two strings, and which one is filled later tells
    // ReleaseRewardSprites the category to release. With no icon or no resource both stay as they
    // are, and nothing is held.
    if (icon && !resource.empty()) {
        (is_card ? card_sprite : item_sprite) = resource;
        icon->SetSprite(SpriteCache::GetInstance().GetSprite(is_card ? eCategory::SupportCardSS : eCategory::ItemImage,
                                                             resource, eIconSize::M));
    }
    SetText(number, std::to_string(amount));
    SetText(name, AppMenuItemHelper::GetItemName(item));
    // The item is only needed to look up the picture and the name, so it is disposed of after the
    // last of these reads.
    item->Dispose();
}

// Category, name and size have to be the same as in ShowReward's GetSprite, or the reference taken
// there is not the one given back. An empty name means that no sprite was taken.
void ReleaseRewardSprites(const std::string& item_sprite, const std::string& card_sprite) {
    if (!card_sprite.empty())
        SpriteCache::GetInstance().ReleaseSpriteRef(eCategory::SupportCardSS, card_sprite, eIconSize::M);
    if (!item_sprite.empty())
        SpriteCache::GetInstance().ReleaseSpriteRef(eCategory::ItemImage, item_sprite, eIconSize::M);
}

} // namespace

// What the battle paid

void AppCompetitionRewardComponent::Describe(Fields<AppCompetitionRewardComponent>& fields) {
    using C = AppCompetitionRewardComponent;
    fields.Add("m_user_name", &C::m_user_name);
    fields.Add("m_player_icon1", &C::m_player_icon1);
    fields.Add("m_player_icon2", &C::m_player_icon2);
    fields.Add("m_level_num_anim", &C::m_level_num_anim);
    fields.Add("m_gold_num_anim", &C::m_gold_num_anim);
    fields.Add("RANK_UP_ANIMATOR", &C::RANK_UP_ANIMATOR);
}

Ref<AppCompetitionRewardComponent> AppCompetitionRewardComponent::Create(Ref<Transform> parent) {
    const auto panel = CreatePanel<AppCompetitionRewardComponent>(BLUEPRINT_PATH, std::move(parent));
    // OnDeleted clears this cache again.
    AppConstantContainer::GetInstance().SetCache(FIRST_CACHED_CONSTANT, LAST_CACHED_CONSTANT);
    return panel;
}

AppMenuRewardItemDetailWindow::stSettingInfo AppCompetitionRewardComponent::MakeDetailRequest(
    const Ref<AppCompetitionRewardComponent>& panel, AppDataConst::eItemKind item_kind, int item_id) {
    AppMenuRewardItemDetailWindow::stSettingInfo setting;
    setting.type = AppMenuRewardItemDetailWindow::eType::Menu;
    setting.item_kind = item_kind;
    setting.item_id = item_id;
    setting.hide_menu_list = {AppFilterControl::GetObject()};
    if (panel) {
        // The state is saved while the panel is still showing, because the detail window may
        // switch its objects off afterwards. Without a panel the request is still valid, only with
        // no animation to resume.
        panel->BackUpRankUpAnimState();
        setting.after_menu_show_callback = Bind(panel.Get(), &AppCompetitionRewardComponent::ResumeRankUpAnim);
    }
    return setting;
}

// Works out where the gauge starts and what is added to it, and has to run before SetStart, which
// reads these numbers. The rank table is loaded first because GetTotalExp searches it.
void AppCompetitionRewardComponent::SetupCounts(const AppIngameEndResponseParamBase& response) {
    m_mst_pl_param = AppLocalDbUtil::QueryAll<AppDbTable::AppMasterPlayerParamData>();
    const auto user = AppUserDataHelper::GetUserData();
    m_get_exp_num = response.m_acquired_player_exp;
    m_get_gold_num = response.m_acquired_gold_num;
    // The rank after the battle comes from the stored user data. Without that data the rank before
    // the battle stands in for it, so no rank-up is reported.
    m_now_player_rank = user ? user->player_level : response.m_pre_player_rank;
    if (response.m_pre_player_rank >= 1 || !user) {
        m_pre_player_rank = response.m_pre_player_rank;
        m_now_exp_num = GetTotalExp(m_pre_player_rank, response.m_pre_player_exp);
    } else {
        // An answer without the rank before the battle moves no rank: the gauge ends where the player stands.
        m_pre_player_rank = m_now_player_rank;
        // The gain is taken off the present total to find the start: with 430 in total and 50
        // gained, the gauge runs from 380 to 430. The floor of 0 keeps the start from going
        // negative when the gain is larger than the total.
        m_now_exp_num = std::max(0, GetTotalExp(m_now_player_rank, user->player_exp) - m_get_exp_num);
    }
    if (m_level_num_anim) {
        m_level_num_anim->SetMaxLevelTable(m_mst_pl_param);
        // Start and end are the same here, so the gauge stands at the value from before the battle
        // until SetStart makes it count.
        m_level_num_anim->SetNumber(m_now_exp_num, m_now_exp_num, 0);
    }
    m_is_finish = false;
}

int AppCompetitionRewardComponent::GetTotalExp(int rank, int exp_in_rank) const {
    // The gauge counts in experience over all ranks.
    for (const auto& row : m_mst_pl_param) {
        // total_exp of the rank below is what it took to reach this one. At rank 5 with 30
        // experience, and 400 in the row of rank 4, the result is 430. Rank 1 has no row below it
        // and falls through to the plain amount.
        if (row && row->rank == rank - 1) return exp_in_rank + row->total_exp;
    }
    return exp_in_rank;
}

// Unlike the other two modes, which show user info that is already filled in, this one fills it
// here from the battle's team setting and the user data. The result is written to the shared
// m_user_info, which OnDeleted reads again to release the icons.
void AppCompetitionRewardComponent::Setup(const AppChampionshipEndResponseParam& response) {
    SetupCounts(response);
    AppResultUserInfo& info = AppResultControlChampionship::m_user_info;
    const auto setting = AppBattleManager::GetSetting();
    const int own = AppBattleManager::GetControlTeamIndex();
    // Without a setting or with a team index out of range, the icon names stay as they were and
    // only the player's name is updated.
    if (setting && own >= 0 && own < setting->m_TeamSetting.Length()) {
        const AppBattleSetting::stTeamSetting& team = setting->m_TeamSetting[own];
        // A fighter id of 0 or less, or one without a master row, gives an empty name, and
        // ShowIcon then hides that icon.
        const auto resource_of = [](int chara_id) {
            const auto master =
                chara_id > 0 ? AppLocalDbUtil::QueryData<AppDbTable::AppMasterCharaData>(chara_id) : nullptr;
            return master ? master->resource_idstr : std::string();
        };
        info.m_player_icon1_name = resource_of(team.characterId_1);
        info.m_player_icon2_name = resource_of(team.characterId_2);
    }
    const auto user = AppUserDataHelper::GetUserData();
    info.m_user_name = user ? user->player_name : "";
    ShowUser(info);
}

void AppCompetitionRewardComponent::Setup(const AppRankStadiumEndResponseParam& response) {
    SetupCounts(response);
    ShowUser(AppResultControlRankStadium::m_user_info);
}

void AppCompetitionRewardComponent::Setup(const AppCompeEndResponseParam& response) {
    SetupCounts(response);
    ShowUser(AppResultControlRankStadium::m_user_info);
}

void AppCompetitionRewardComponent::ShowUser(const AppResultUserInfo& info) {
    SetText(m_user_name, info.m_user_name);
    ShowIcon(m_player_icon1, info.m_player_icon1_name);
    ShowIcon(m_player_icon2, info.m_player_icon2_name);
}

void AppCompetitionRewardComponent::ShowIcon(const Ref<vqGui::vqImageComponent>& icon, const std::string& name) {
    if (!icon) return;
    // The object is switched on as well as off, so an icon hidden by an earlier empty name comes
    // back with the next valid one.
    icon->GetSceneObject()->SetActive(!name.empty());
    if (!name.empty())
        icon->SetSprite(SpriteCache::GetInstance().GetSprite(eCategory::CharacterIcon, name, eIconSize::M));
}

// Starts the chain: the experience count calls cb_LevelNumAnim, which starts the gold, which calls
// cb_GoldNumAnim, which finishes. A missing counter is stepped over by calling its end directly,
// so the callback still comes, possibly before this method returns. The callback is stored first
// for that reason.
void AppCompetitionRewardComponent::SetStart(Callback callback) {
    m_finish_callback = std::move(callback);
    if (!m_level_num_anim) return cb_LevelNumAnim();
    m_level_num_anim->SetNumber(m_now_exp_num, m_now_exp_num + m_get_exp_num, EXP_COUNT_SECONDS,
                                Bind(this, &AppCompetitionRewardComponent::cb_LevelNumAnim));
    if (m_taped) m_level_num_anim->Skip();
}

void AppCompetitionRewardComponent::cb_LevelNumAnim() {
    if (!m_gold_num_anim) return cb_GoldNumAnim();
    m_gold_num_anim->SetNumber(0, m_get_gold_num, GOLD_COUNT_SECONDS,
                               Bind(this, &AppCompetitionRewardComponent::cb_GoldNumAnim));
    // A tap during the experience count has already set m_taped, so the gold that starts after it
    // jumps to its end too, and one tap is enough for both.
    if (m_taped) m_gold_num_anim->Skip();
}

void AppCompetitionRewardComponent::cb_GoldNumAnim() {
    // Set before Finish, so that the finish callback can already ask IsNeedDispDialog and decide
    // whether to go on with SetDialogStart.
    m_is_need_disp_dlg = IsExistRankUpBonus(m_pre_player_rank, m_now_player_rank);
    Finish();
}

void AppCompetitionRewardComponent::Finish() {
    m_is_finish = true;
    // The callback is taken out of the member before it is called, so it runs once. It may itself
    // call SetDialogStart, which stores a new callback; clearing the member after the call would
    // wipe that one out.
    if (const Callback callback = std::exchange(m_finish_callback, nullptr)) callback();
}

void AppCompetitionRewardComponent::OnScreenTaped() {
    // A waiting callback is the sign that something is running. Taps before SetStart or after
    // Finish are dropped and don't set m_taped.
    if (!m_finish_callback) return;
    m_taped = true;
    if (m_level_num_anim) m_level_num_anim->Skip();
    if (m_gold_num_anim) m_gold_num_anim->Skip();
}

// The index is the rank less one, so rank 3 is row 2. Ranks outside the table and empty rows give
// null, which callers must check. The table still owns the row, so the pointer must not be kept
// past the next SetupCounts or the panel's deletion.
const AppDbTable::AppMasterPlayerParamData* AppCompetitionRewardComponent::RankRow(int rank) const {
    // The rows are in the order of the ranks, from 1.
    return rank >= 1 && rank <= m_mst_pl_param.Length() && m_mst_pl_param[rank - 1] ? m_mst_pl_param[rank - 1].get()
                                                                                    : nullptr;
}

bool AppCompetitionRewardComponent::Crosses(int pre, int now, std::string_view constant) {
    const int rank = AppConstantContainer::GetInstance().GetConstIntValue(constant);
    // True only for the step that reaches the rank. With the constant at 10, going from 9 to 10 or
    // from 8 to 12 counts, while going from 10 to 11 doesn't, since the mode was open before.
    return pre < rank && rank <= now;
}

bool AppCompetitionRewardComponent::IsExistRankUpBonus(int pre, int now) const {
    if (pre == now) return false;
    const auto* before = RankRow(pre);
    const int follows = before ? before->follow_num_max : 0;
    // The rank before the battle is left out, as its bonus was paid earlier, and the new rank is
    // included. Follow limits are compared with the limit at the old rank: with 20 at rank 4, 20
    // at rank 5 and 22 at rank 6, going from 4 to 6 finds a bonus at 6 even without gems.
    for (int rank = pre + 1; rank <= now; ++rank) {
        const auto* row = RankRow(rank);
        if (row && (row->follow_num_max > follows || row->gem_num > 0)) return true;
    }
    return Crosses(pre, now, RANK_STADIUM_RANK) || Crosses(pre, now, FREE_MATCH_RANK);
}

// Uses the same conditions as IsExistRankUpBonus, and the two must change together, or a box could
// open with no lines or a bonus could go untold.
std::string AppCompetitionRewardComponent::GetRankUpMessage() const {
    const auto* before = RankRow(m_pre_player_rank);
    const int follows = before ? before->follow_num_max : 0;
    int gems = 0;
    int new_follows = 0;
    for (int rank = m_pre_player_rank + 1; rank <= m_now_player_rank; ++rank) {
        const auto* row = RankRow(rank);
        if (!row) continue;
        // Gems add up over the ranks, but the follow limit is a total and the last higher one
        // replaces those before it. Ranks with 5 and 10 gems and limits of 22 and 25, from a start
        // of 20, give 15 gems and a limit of 25.
        if (row->gem_num > 0) gems += row->gem_num;
        if (row->follow_num_max > follows) new_follows = row->follow_num_max;
    }
    std::vector<std::string> lines;
    if (gems > 0) lines.push_back(Format(AppLocalize::GetMsg(TEXT_RANK_UP_GEMS), gems));
    if (new_follows > 0) lines.push_back(Format(AppLocalize::GetMsg(TEXT_RANK_UP_FOLLOWS), new_follows));
    if (Crosses(m_pre_player_rank, m_now_player_rank, RANK_STADIUM_RANK))
        lines.push_back(AppLocalize::GetMsg(TEXT_RANK_STADIUM_OPENS));
    if (Crosses(m_pre_player_rank, m_now_player_rank, FREE_MATCH_RANK))
        lines.push_back(AppLocalize::GetMsg(TEXT_FREE_MATCH_OPENS));
    std::string body;
    // The line break goes in front of each line but the first, so the text has none at its end.
    for (const std::string& line : lines) body += (body.empty() ? "" : "\n") + line;
    return body;
}

// Opens the box without asking whether there is a bonus; that is for the caller to check with
// IsNeedDispDialog. IsFinish turns false again until the box is closed.
void AppCompetitionRewardComponent::SetDialogStart(Callback callback) {
    m_finish_callback = std::move(callback);
    m_is_finish = false;
    DispMsgBox();
}

void AppCompetitionRewardComponent::DispMsgBox() {
    // The handle only exists once ShowYes has returned, so the button's handler reads it from the
    // member when it is pressed instead of capturing its value here.
    m_message_box =
        AppMessageBox::ShowYes(AppLocalize::GetMsg(TEXT_RANK_UP_TITLE), GetRankUpMessage(),
                               Bind(this, [this](AppMessageBoxButton::eButtonID) { cb_EndMsgBox(m_message_box); }),
                               AppMenuConst::eSEID::ItemGetPop, false);
}

void AppCompetitionRewardComponent::cb_EndMsgBox(int handle) {
    AppMessageBox::Hide(handle);
    Finish();
}

void AppCompetitionRewardComponent::BackUpRankUpAnimState() {
    // An animator that is switched off isn't playing anything to come back to, so its state is not
    // saved.
    if (RANK_UP_ANIMATOR && RANK_UP_ANIMATOR->GetSceneObject()->IsActive())
        m_rank_up_loop_anim_hash = RANK_UP_ANIMATOR->GetStateName();
}

void AppCompetitionRewardComponent::ResumeRankUpAnim() {
    if (!RANK_UP_ANIMATOR || m_rank_up_loop_anim_hash.empty()) return;
    RANK_UP_ANIMATOR->Play(m_rank_up_loop_anim_hash);
    // Cleared after use, so a second call without a new backup doesn't start the animation over.
    m_rank_up_loop_anim_hash.clear();
}

void AppCompetitionRewardComponent::OnDeleted() {
    vqScriptBase::OnDeleted();
    AppConstantContainer::GetInstance().ClearCache();
    for (const AppResultUserInfo* info :
         {&AppResultControlChampionship::m_user_info, &AppResultControlRankStadium::m_user_info}) {
        for (const std::string* name : {&info->m_player_icon1_name, &info->m_player_icon2_name}) {
            if (!name->empty())
                SpriteCache::GetInstance().ReleaseSpriteRef(eCategory::CharacterIcon, *name, eIconSize::M);
        }
    }
    // A callback still waiting is dropped without being called, so whoever waits for the end of
    // the counts hears nothing from a deleted panel.
    m_finish_callback = nullptr;
    m_mst_pl_param = nullptr;
}

// What the reward panels share

void AppResultRewardPanelBase::Describe(Fields<AppResultRewardPanelBase>& fields) {
    using P = AppResultRewardPanelBase;
    fields.Add("m_item_icon_image", &P::m_item_icon_image);
    fields.Add("m_item_num_text", &P::m_item_num_text);
    fields.Add("m_description_text", &P::m_description_text);
    fields.Add("m_get_icon_obj", &P::m_get_icon_obj);
}

void AppResultRewardPanelBase::ShowNextReward(int item_kind, int item_id, int item_amount) {
    ShowReward(item_kind, item_id, item_amount, m_item_icon_image, m_description_text, m_item_num_text,
               m_item_sprite_str, m_card_sprite_str);
}

// Decides whether the goal was reached, and ShowReached relies on that, so this has to run first.
// With 3 of 5 the text is 2 and nothing more follows; with 5 of 5 it is 0 and the mark waits for
// ShowReached.
void AppResultRewardPanelBase::ShowRemaining(int now, int goal, const Ref<vqGui::AppTextComponent>& rest_text,
                                             const Ref<SceneObject>& rest_obj) {
    if (m_get_icon_obj) m_get_icon_obj->SetActive(false);
    if (rest_obj) rest_obj->SetActive(true);
    m_need_geticon = now >= goal;
    SetText(rest_text, std::to_string(m_need_geticon ? 0 : goal - now));
}

void AppResultRewardPanelBase::ShowReached(const Ref<SceneObject>& rest_obj) {
    if (!m_need_geticon) return;
    Vexa::AudioManager::PlaySE(REWARD_GET_SOUND, 0);
    if (m_get_icon_obj) m_get_icon_obj->SetActive(true);
    if (rest_obj) rest_obj->SetActive(false);
}

void AppResultRewardPanelBase::OnDeleted() {
    vqScriptBase::OnDeleted();
    ReleaseRewardSprites(m_item_sprite_str, m_card_sprite_str);
}

// Today's plays

void AppPlayTimePanelComponent::Describe(Fields<AppPlayTimePanelComponent>& fields) {
    using P = AppPlayTimePanelComponent;
    // The icon, amount, description and mark are private to the base, so its own Describe adds
    // them.
    fields.Inherit<AppResultRewardPanelBase>();
    fields.Add("m_play_conut_text", &P::m_play_conut_text);
    fields.Add("m_rest_num_text", &P::m_rest_num_text);
    fields.Add("m_rest_num_obj", &P::m_rest_num_obj);
}

Ref<AppPlayTimePanelComponent> AppPlayTimePanelComponent::Create(Ref<Transform> parent) {
    return CreatePanel<AppPlayTimePanelComponent>(BLUEPRINT_PATH, std::move(parent));
}

void AppPlayTimePanelComponent::SetupRankStadium(int rankstadium_type_id, int play_cnt) {
    const auto missions = AppLocalDbUtil::QueryAll<AppDbTable::AppMasterMissionRankstadiumData>();
    std::shared_ptr<AppDbTable::AppMasterMissionRankstadiumData> next;
    for (const auto& row : missions) {
        if (!row || row->rankstadium_type_id != rankstadium_type_id) continue;
        // A goal equal to the count still qualifies, since this battle has just reached it. With
        // goals 1, 3 and 5, a count of 3 picks 3 with 0 left, and a count of 4 picks 5 with 1
        // left. The first match wins and nothing is sorted here, so the rows have to come in
        // rising order of their goals.
        if (check_date(row->start_end_date_type, row->start_date, row->end_date) && row->accomplish_num >= play_cnt) {
            next = row;
            break;
        }
    }
    // Past the last goal, or with no row in its dates, the whole panel is hidden.
    if (!next) return GetSceneObject()->SetActive(false);

    SetText(m_play_conut_text, std::to_string(play_cnt));
    if (const auto present = AppLocalDbUtil::QueryData<AppDbTable::AppMasterPresentTplData>(next->present_tpl_id)) {
        ShowNextReward(present->item_kind, present->item_id, present->item_amount);
    }
    ShowRemaining(play_cnt, next->accomplish_num, m_rest_num_text, m_rest_num_obj);
}

void AppPlayTimePanelComponent::SetupConvention(int convention_type_id, int play_cnt) {
    // The convention's id is compared with rankstadium_type_id in the same mission table, so both
    // kinds of ids share that column.
    SetupRankStadium(convention_type_id, play_cnt);
}

// The event's points

void AppTotalPointPanelComponent::Describe(Fields<AppTotalPointPanelComponent>& fields) {
    using P = AppTotalPointPanelComponent;
    fields.Inherit<AppResultRewardPanelBase>();
    fields.Add("m_total_point_text", &P::m_total_point_text);
    fields.Add("m_rest_point_text", &P::m_rest_point_text);
    fields.Add("m_rest_point_obj", &P::m_rest_point_obj);
}

Ref<AppTotalPointPanelComponent> AppTotalPointPanelComponent::Create(Ref<Transform> parent) {
    return CreatePanel<AppTotalPointPanelComponent>(BLUEPRINT_PATH, std::move(parent));
}

void AppTotalPointPanelComponent::Setup(int point_reward_target_id, int prev_total_point, int now_total_point) {
    // A shared pointer keeps the chosen row alive after the loop, when the queried table itself is
    // gone.
    std::shared_ptr<AppDbTable::AppMasterPointRewardData> next;
    for (const auto& row : AppLocalDbUtil::QueryAll<AppDbTable::AppMasterPointRewardData>()) {
        if (!row || row->target_id != point_reward_target_id) continue;
        // Picks the first threshold not yet reached before the battle. With thresholds 100 and
        // 200, going from 90 to 120 shows 100 as reached, and from 120 to 150 shows 200 with 50
        // left. Going from 90 to 250 shows only 100. The second test matters when the total has
        // dropped: from 120 to 80 it picks 100 with 20 left. As above, this needs the rows in
        // rising order.
        if (row->thresh_point > prev_total_point || row->thresh_point > now_total_point) {
            next = row;
            break;
        }
    }
    if (!next) return GetSceneObject()->SetActive(false);

    SetText(m_total_point_text, std::to_string(now_total_point));
    ShowNextReward(next->item_kind, next->item_id, next->item_amount);
    ShowRemaining(now_total_point, next->thresh_point, m_rest_point_text, m_rest_point_obj);
}
