/*
 * Draws one day of a login bonus and runs its two animations, the received mark and the balloon of
 * the next day. Initialize sets the texts, the picture and the resting state of the mark; the
 * window later calls SetActiveGetIcon and PlayNextAnim. Each animation has two flags, one for
 * having been started and one for still running, and the window's OnFrame reads the pair to tell
 * "not started" from "finished".
 */
#include "menus/home/loginbonus/AppLoginBonusDayIconComponent.h"

#include "app/AppMenuHelper.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "net/http/requests/LoginBonusRequests.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/screen/AppAnimationPlayer.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppLoginBonusDayIconComponent);

using AppDataConst::eLogboReceiveStatus;

void AppLoginBonusDayIconComponent::Describe(Fields<AppLoginBonusDayIconComponent>& fields) {
    fields.Add("DAY_NUM_TEXT", &AppLoginBonusDayIconComponent::DAY_NUM_TEXT);
    fields.Add("GET_ICON_OBJ", &AppLoginBonusDayIconComponent::GET_ICON_OBJ);
    fields.Add("GET_ICON_ANIM", &AppLoginBonusDayIconComponent::GET_ICON_ANIM);
    fields.Add("NUM_TEXT", &AppLoginBonusDayIconComponent::NUM_TEXT);
    fields.Add("IMAGE", &AppLoginBonusDayIconComponent::IMAGE);
    fields.Add("FILTER_OBJ", &AppLoginBonusDayIconComponent::FILTER_OBJ);
    fields.Add("NEXT_ICON_ANIM", &AppLoginBonusDayIconComponent::NEXT_ICON_ANIM);
}

void AppLoginBonusDayIconComponent::Initialize(const std::shared_ptr<Day>& day) {
    // A null day, or one without master data, leaves the icon as it was.
    if (!day || !day->GetMasterData()) return;
    m_login_bonus_data = day;
    const auto& reward = day->GetMasterData();

    if (DAY_NUM_TEXT) DAY_NUM_TEXT->SetText(std::to_string(reward->frame_no));
    const auto& item = reward->GetItemData();
    if (IMAGE) IMAGE->SetSprite(AppMenuIcon::GetItemIcon(*item, AppMenuIcon::eIconSize::M));
    if (NUM_TEXT) NUM_TEXT->SetText(AppMenuHelper::NumFormatItem(item->GetItemKind(), item->GetItemAmount()));
    // Needs m_login_bonus_data, which is set above, to choose the state of the mark.
    InitGetIcon();

    // The balloon starts hidden and stopped, because the same icon can be initialized again for
    // another day.
    m_is_play_next_anim = false;
    if (NEXT_ICON_ANIM) {
        NEXT_ICON_ANIM->GetSceneObject()->SetActive(false);
        NEXT_ICON_ANIM->SetEnabled(false);
    }
}

void AppLoginBonusDayIconComponent::InitGetIcon() {
    if (!GET_ICON_OBJ || !FILTER_OBJ) return;
    m_is_play_get_anim = false;

    // Today's mark waits for the window's title animation.
    switch (m_login_bonus_data->m_logbo_receive_status) {
        case eLogboReceiveStatus::NowReceive:
            SetActiveGetIconAnimation(false);
            GET_ICON_OBJ->SetActive(false);
            FILTER_OBJ->SetActive(false);
            break;
        case eLogboReceiveStatus::AlreadyReceive:
            // The clip is stopped before the mark is shown, so a day received earlier shows it at
            // rest, under the filter.
            SetActiveGetIconAnimation(false);
            GET_ICON_OBJ->SetActive(true);
            FILTER_OBJ->SetActive(true);
            break;
        // A day with any other status has neither mark nor filter.
        default:
            GET_ICON_OBJ->SetActive(false);
            FILTER_OBJ->SetActive(false);
            break;
    }
}

// Returns true if the mark was shown, also when there is no clip to go with it. Callers need not
// check the day's status first.
bool AppLoginBonusDayIconComponent::SetActiveGetIcon() {
    if (!m_login_bonus_data || m_login_bonus_data->m_logbo_receive_status != eLogboReceiveStatus::NowReceive ||
        !GET_ICON_OBJ) {
        return false;
    }
    GET_ICON_OBJ->SetActive(true);
    if (GET_ICON_ANIM) SetActiveGetIconAnimation(true);
    return true;
}

// m_is_play_get_anim stays true after the clip ends, while m_is_playing_get_anim drops to false in
// the end callback. Started but no longer playing therefore means finished. If Play returns false,
// the animation counts as finished at once.
void AppLoginBonusDayIconComponent::SetActiveGetIconAnimation(bool active) {
    if (!GET_ICON_ANIM) return;
    m_is_play_get_anim = active;
    GET_ICON_ANIM->SetEnabled(active);
    if (!active) {
        AppAnimationPlayer::Remove(GET_ICON_ANIM);
        m_is_playing_get_anim = false;
        return;
    }
    m_is_playing_get_anim = AppAnimationPlayer::Play(GET_ICON_ANIM, GET_ICON_ANIMATION_NAME,
                                                     Bind(this, [this](auto) { m_is_playing_get_anim = false; }));
}

bool AppLoginBonusDayIconComponent::PlayNextAnim() {
    if (!NEXT_ICON_ANIM) return false;
    NEXT_ICON_ANIM->GetSceneObject()->SetActive(true);
    NEXT_ICON_ANIM->SetEnabled(true);
    // The started flag takes Play's result here, so after a failed start OnFrame sees the balloon
    // as not started and tries again on the next frame.
    m_is_play_next_anim = AppAnimationPlayer::Play(NEXT_ICON_ANIM, NEXT_ICON_ANIMATION_NAME,
                                                   Bind(this, [this](auto) { m_is_playing_next_anim = false; }));
    m_is_playing_next_anim = m_is_play_next_anim;
    return m_is_play_next_anim;
}

void AppLoginBonusDayIconComponent::StopNextAnim() {
    if (!NEXT_ICON_ANIM || !m_is_play_next_anim) return;
    AppAnimationPlayer::Remove(NEXT_ICON_ANIM);
    m_is_play_next_anim = m_is_playing_next_anim = false;
}

// The clips are removed from the player before the day is dropped, and the flags go back to false
// for the icon's next use.
void AppLoginBonusDayIconComponent::Release() {
    StopNextAnim();
    if (GET_ICON_ANIM) AppAnimationPlayer::Remove(GET_ICON_ANIM);
    m_is_play_get_anim = m_is_playing_get_anim = false;
    m_login_bonus_data = nullptr;
}
