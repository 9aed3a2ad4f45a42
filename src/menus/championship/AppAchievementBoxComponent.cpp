/*
 * Shows a section's goals with their rewards and, after a battle, reveals the newly met ones in
 * turn. Both Setup overloads set the goal marks, then go through ShowSection, which copies the
 * rewards into m_reward_info before InitButtons and InitIcons; icons, names and long presses read
 * them there by goal index. The result overload also fills m_is_need_anim, which StartAnim's
 * routine walks and OnScreenTaped clears, so Setup must come before StartAnim. m_contents,
 * m_contents2, the flags and the rewards share one index. The sprite handle and the button group
 * belong to the box until it is deleted or set up again.
 */
#include "menus/championship/AppAchievementBoxComponent.h"

#include "app/AppMenuHelper.h"
#include "base/Enum.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "framework/gui/vqComponents.h"
#include "framework/object/vqResource.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "net/http/ingame/IngameParams.h"
#include "sound/AudioManager.h"
#include "storage/AppItemData.h"
#include "storage/rows/UserRows.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppAchievementContentComponent);
REGISTER_TYPE(AppAchievementBoxComponent);

using AppDataConst::eAchcondStatus;
using AppDataConst::eItemKind;

namespace {

/// Where the framework's loader keeps the copies that menus make of blueprints.
constexpr int CLONE_CACHE_TAG = 3;
constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

} // namespace

// A goal

void AppAchievementContentComponent::Describe(Fields<AppAchievementContentComponent>& fields) {
    using C = AppAchievementContentComponent;
    fields.Add("AchievementStatus", &C::AchievementStatus);
    fields.Add("Text", &C::Text);
    fields.Add("AchievementReward", &C::AchievementReward);
    fields.Add("ITEM_NAME", &C::ITEM_NAME);
    fields.Add("ItemNum", &C::ItemNum);
    fields.Add("AchievementAnim", &C::AchievementAnim);
    fields.Add("AchievementOn", &C::AchievementOn);
    fields.Add("AchievementOff", &C::AchievementOff);
    fields.Add("REWARD_ITME_BUTTON", &C::REWARD_ITME_BUTTON);
}

void AppAchievementContentComponent::SetAchievementStatus(bool flag) {
    if (AchievementStatus) AchievementStatus->SetSprite(flag ? AchievementOn : AchievementOff);
}

void AppAchievementContentComponent::SetText(const std::string& text) {
    if (Text) Text->SetText(text, true);
}

void AppAchievementContentComponent::SetItemNum(const std::string& num) {
    if (ItemNum) ItemNum->SetText(num, true);
}

void AppAchievementContentComponent::SetItemName(const std::string& text) {
    if (ITEM_NAME) ITEM_NAME->SetText(text, true);
}

void AppAchievementContentComponent::SetRewardSprite(Ref<Sprite> sprite) {
    if (AchievementReward) AchievementReward->SetSprite(std::move(sprite));
}

void AppAchievementContentComponent::RegistButton(int gp_pri, int priority) {
    if (!REWARD_ITME_BUTTON) return;
    auto& hub = AppButtonEventManager::Instance();
    const Ref<SceneObject> button = REWARD_ITME_BUTTON->GetSceneObject();
    hub.DeleteButton(gp_pri, button);
    hub.RegistButton(gp_pri, priority, button, AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME,
                     LONG_PRESS_BLUR);
}

// Compares scene objects, because a button event names its button that way. A null on either side
// is no match, so two missing buttons are not taken for the same one.
bool AppAchievementContentComponent::IsOwnButton(Ref<SceneObject> button_obj) const {
    return button_obj && REWARD_ITME_BUTTON && REWARD_ITME_BUTTON->GetSceneObject() == button_obj;
}

void AppAchievementContentComponent::StartAchievementAnim() {
    if (AchievementAnim) AchievementAnim->Play(CLIP_NAME);
    // The sound plays even when there is no clip to play.
    Vexa::AudioManager::AchieveRewardEffect();
}

// A goal without a clip player counts as finished; otherwise RevealRoutine would wait on it
// forever.
bool AppAchievementContentComponent::IsAchievementAnimEnd() const {
    return !AchievementAnim || !AchievementAnim->IsPlaying();
}

// The box

void AppAchievementBoxComponent::Describe(Fields<AppAchievementBoxComponent>& fields) {
    using B = AppAchievementBoxComponent;
    fields.Add("m_contents", &B::m_contents);
    fields.Add("m_contents2", &B::m_contents2);
}

Ref<AppAchievementBoxComponent> AppAchievementBoxComponent::Create(Ref<Transform> parent) {
    const Ref<SceneObject> object = vqResource::Load<SceneObject>(BLUEPRINT_PATH, true, CLONE_CACHE_TAG);
    if (!object) return nullptr;
    object->GetTransform()->SetParent(std::move(parent), false);
    return object->GetComponent<AppAchievementBoxComponent>();
}

void AppAchievementBoxComponent::Setup(const UserSection& section_data, OnLongPress long_press_callback) {
    if (!section_data) return;
    m_on_long_press_callback = std::move(long_press_callback);
    // Checked before ReleaseIcons, so a section that the tables don't know leaves the icons
    // already shown in place.
    if (!AppMenuChampionshipDataUtility::GetInstance().GetChampionshipMaster(section_data->championship_id)) return;

    // InitIcons overwrites the handle, so the earlier sprites have to go first or they could no
    // longer be destroyed.
    ReleaseIcons();
    const int statuses[] = {section_data->achcond_status1, section_data->achcond_status2,
                            section_data->achcond_status3};
    for (size_t i = 0; i < m_contents.size() && i < CONDITION_COUNT; ++i) {
        if (m_contents[i]) m_contents[i]->SetAchievementStatus(statuses[i] == ToInt(eAchcondStatus::Cleared));
    }
    HideRevealObjects();
    ShowSection(section_data->championship_id);
}

void AppAchievementBoxComponent::Setup(const AppChampionshipEndResponseParam& end_param,
                                       const UserSection& section_data, OnLongPress long_press_callback) {
    m_on_long_press_callback = std::move(long_press_callback);
    const std::pair<eAchcondStatus, eAchcondStatus> statuses[] = {
        {end_param.m_pre_achcond_status1, end_param.m_now_achcond_status1},
        {end_param.m_pre_achcond_status2, end_param.m_now_achcond_status2},
        {end_param.m_pre_achcond_status3, end_param.m_now_achcond_status3},
    };
    for (int i = 0; i < CONDITION_COUNT; ++i) {
        // The mark shows the state before the battle, and just a step from NotCleared to Cleared
        // waits for its reveal. NotCleared to Cleared gives an unlit mark and a flag; Cleared to
        // Cleared gives a lit mark and no flag.
        const auto [before, now] = statuses[i];
        if (i < static_cast<int>(m_contents.size()) && m_contents[i])
            m_contents[i]->SetAchievementStatus(before == eAchcondStatus::Cleared);
        m_is_need_anim[i] = before == eAchcondStatus::NotCleared && now == eAchcondStatus::Cleared;
    }
    HideRevealObjects();
    ReleaseIcons();
    // Without a row the marks and flags still stand, but texts, buttons and icons are not filled.
    if (section_data) ShowSection(section_data->championship_id);
}

bool AppAchievementBoxComponent::ShowSection(int section_id) {
    const auto master = AppMenuChampionshipDataUtility::GetInstance().GetChampionshipMaster(section_id);
    if (!master) return false;

    const int types[] = {master->achcond_type1, master->achcond_type2, master->achcond_type3};
    const std::pair<int, int> values[] = {{master->achcond_val1a, master->achcond_val1b},
                                          {master->achcond_val2a, master->achcond_val2b},
                                          {master->achcond_val3a, master->achcond_val3b}};
    m_reward_info[0].Set(master->achcond_item_kind1, master->achcond_item_id1, master->achcond_item_amount1);
    m_reward_info[1].Set(master->achcond_item_kind2, master->achcond_item_id2, master->achcond_item_amount2);
    m_reward_info[2].Set(master->achcond_item_kind3, master->achcond_item_id3, master->achcond_item_amount3);

    const AppMenuChampionshipDataUtility& utility = AppMenuChampionshipDataUtility::GetInstance();
    for (size_t i = 0; i < m_contents.size() && i < CONDITION_COUNT; ++i) {
        if (!m_contents[i]) continue;
        m_contents[i]->SetText(utility.GetAchievementConditionText(types[i], values[i].first, values[i].second));
        const stAchievementRewardInfo& reward = m_reward_info[i];
        m_contents[i]->SetItemNum(
            AppMenuHelper::NumFormatItem(static_cast<eItemKind>(reward.item_kind), reward.item_num));
    }
    InitButtons();
    InitIcons();
    return true;
}

void AppAchievementBoxComponent::HideRevealObjects() {
    for (const Ref<SceneObject>& object : m_contents2) {
        if (object) object->SetActive(false);
    }
}

void AppAchievementBoxComponent::InitButtons() {
    auto& hub = AppButtonEventManager::Instance();
    // The old group goes while m_btn_base_priority still holds its number, since GetButtonGroup is
    // computed from it.
    if (m_has_buttons) hub.DeleteGroup(GetButtonGroup());

    // Ten boxes may be open at once, each with a group of its own; an eleventh shares the first one's.
    m_btn_base_priority = m_create_counter;
    // A counter of 9 gives this box group 9 * 1000 + 305 = 9305 and goes back to 0 for the next,
    // whose group is 305.
    m_create_counter = (m_create_counter + 1) % EXIST_MAX;
    hub.DeleteGroup(GetButtonGroup());
    hub.CreateGroup(GetButtonGroup(), {}, Bind(this, &AppAchievementBoxComponent::OnLongPressButton));
    m_has_buttons = true;
    for (size_t i = 0; i < m_contents.size(); ++i) {
        if (m_contents[i]) m_contents[i]->RegistButton(GetButtonGroup(), static_cast<int>(i));
    }
}

// Asks for the sprites of the three rewards in one request and keeps its handle, under which names
// and sprites are looked up by kind and id. A missing name becomes empty text, while a missing
// sprite leaves the image as it was.
void AppAchievementBoxComponent::InitIcons() {
    Array<std::shared_ptr<AppItemData>> items(CONDITION_COUNT);
    for (int i = 0; i < CONDITION_COUNT; ++i)
        items[i] = Make<AppItemData>(m_reward_info[i].item_kind, m_reward_info[i].item_id, 0);
    AppMenuItemManager& icons = AppMenuItemManager::GetInstance();
    m_handle_sprite = icons.CreateSprites(items);

    for (size_t i = 0; i < m_contents.size() && i < CONDITION_COUNT; ++i) {
        if (!m_contents[i]) continue;
        const auto kind = static_cast<eItemKind>(m_reward_info[i].item_kind);
        m_contents[i]->SetItemName(icons.GetName(m_handle_sprite, kind, m_reward_info[i].item_id).value_or(""));
        if (const Ref<Sprite> sprite = icons.GetSprite(m_handle_sprite, kind, m_reward_info[i].item_id))
            m_contents[i]->SetRewardSprite(sprite);
    }
}

// Zero means that no sprites are held, which makes a second call do nothing.
void AppAchievementBoxComponent::ReleaseIcons() {
    if (m_handle_sprite == 0) return;
    AppMenuItemManager::GetInstance().DestroySprites(m_handle_sprite);
    m_handle_sprite = 0;
}

// The event names a button, not a reward, so the goals are searched for its owner, whose index
// gives the reward. A missing callback still ends the search.
void AppAchievementBoxComponent::OnLongPressButton(const AppButtonEvent::stEventInfo& info) {
    for (size_t i = 0; i < m_contents.size() && i < CONDITION_COUNT; ++i) {
        if (!m_contents[i] || !m_contents[i]->IsOwnButton(info.button)) continue;
        if (m_on_long_press_callback)
            m_on_long_press_callback(static_cast<eItemKind>(m_reward_info[i].item_kind), m_reward_info[i].item_id);
        return;
    }
}

void AppAchievementBoxComponent::StartAnim(Callback cb_func) {
    StartRoutine(RevealRoutine(std::move(cb_func)));
}

// Gives the next goal from `from` on that is flagged for a reveal, or -1. With flags {true, false,
// true} the calls give 0, then 2 from 1, then -1 from 3.
int AppAchievementBoxComponent::FindNextReveal(int from) const {
    for (int i = from; i < CONDITION_COUNT && i < static_cast<int>(m_contents.size()); ++i) {
        if (m_contents[i] && m_is_need_anim[i]) return i;
    }
    return -1;
}

// Runs one reveal after another and then calls back once, also when nothing waits. The flags are
// read again for each step, so a tap that clears them ends the walk after the clip now playing.
Routine AppAchievementBoxComponent::RevealRoutine(Callback cb_func) {
    if (m_contents.empty()) {
        cb_func();
        co_return;
    }
    co_yield EndOfFrame;
    for (int i = FindNextReveal(0); i >= 0; i = FindNextReveal(i + 1)) {
        if (i < static_cast<int>(m_contents2.size()) && m_contents2[i]) m_contents2[i]->SetActive(true);
        co_yield EndOfFrame;
        m_contents[i]->StartAchievementAnim();
        // Lets the clip start before its end is first asked for.
        co_yield EndOfFrame;
        while (!m_contents[i]->IsAchievementAnimEnd()) co_yield EndOfFrame;
    }
    cb_func();
}

// Puts the flagged goals, those already revealed included, straight into their final state. The
// callback is not run here: with the flags cleared, RevealRoutine finds nothing more and calls it.
void AppAchievementBoxComponent::OnScreenTaped() {
    for (int i = 0; i < CONDITION_COUNT && i < static_cast<int>(m_contents.size()); ++i) {
        if (!m_contents[i] || !m_is_need_anim[i]) continue;
        if (i < static_cast<int>(m_contents2.size()) && m_contents2[i]) m_contents2[i]->SetActive(false);
        m_contents[i]->SetAchievementStatus(true);
        m_is_need_anim[i] = false;
    }
}

// The sprites and the button group live outside this object, so they are given back here; the
// handle and m_has_buttons are reset so that a second call would not release them twice.
void AppAchievementBoxComponent::OnDeleted() {
    vqScriptBaseExtend::OnDeleted();
    ReleaseIcons();
    if (m_has_buttons) AppButtonEventManager::Instance().DeleteGroup(GetButtonGroup());
    m_has_buttons = false;
    m_contents.clear();
}
