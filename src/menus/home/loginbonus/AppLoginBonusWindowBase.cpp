/*
 * Runs a login-bonus window from Show to Release. Show stores the campaign info, sets the art,
 * starts the title animation, prepares the Next button and lets the subclass place its day icons.
 * From there the end of the title animation stamps today's icon, and OnFrame waits for that, plays
 * the next day's balloon and finally gives the button its ready look. A press on Next opens the
 * confirmation if there is one, and closing that calls on_close_prg. Icons and sprites are
 * borrowed, and Release gives them back through m_login_info, which it must clear last of these.
 */
#include "menus/home/loginbonus/AppLoginBonusWindowBase.h"

#include "base/Enum.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "menus/home/loginbonus/AppLoginBonusConfirmWindow.h"
#include "menus/home/loginbonus/AppLoginBonusDayIconComponent.h"
#include "net/http/requests/LoginBonusRequests.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/button/AppButtonStyleComponent.h"
#include "ui/screen/AppAnimationPlayer.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppNormalLoginBonusWindow);
REGISTER_TYPE(AppBeginnerLoginBonusWindow);
REGISTER_TYPE(AppComebackLoginBonusWindow);

using AppDataConst::eLogboReceiveStatus;

namespace {

constexpr float LONG_PRESS_TIME = 0.4F;
constexpr float LONG_PRESS_BLUR = 10;

/// The Next button waits in style 1 until the animations have run, and then takes style 0.
constexpr int NEXT_STYLE_READY = 0;
constexpr int NEXT_STYLE_WAITING = 1;

// There is no default case, so a compiler that checks switches over enums can point out a new kind
// that has no clip.
std::string_view GetTitleClip(AppLoginBonusWindowBase::eLoginBonusType type) {
    using enum AppLoginBonusWindowBase::eLoginBonusType;
    switch (type) {
        case Normal: return "NormalLbAnimation";
        case Beginner: return "BeginnerLbAnimation";
        case Comeback: return "ComeBackLbAnimation";
        case Limited: return "LoginBonusTitleSlidIn";
    }
    return {};
}

// The button must not be null; both callers check that. A button without a style component keeps
// its look.
void SetNextStyle(Ref<AppButton> button, int style) {
    if (const auto look = button->GetSceneObject()->GetComponent<AppButtonStyleComponent>()) {
        look->ChangeImageStyleAll(style, false);
        look->ChangeLabelStyleAll(style, false);
    }
}

} // namespace

void AppLoginBonusWindowBase::Describe(Fields<AppLoginBonusWindowBase>& fields) {
    fields.Add("LOGIN_BONUS_TYPE", &AppLoginBonusWindowBase::LOGIN_BONUS_TYPE);
    fields.Add("BG_IMG_L", &AppLoginBonusWindowBase::BG_IMG_L);
    fields.Add("BG_IMG_R", &AppLoginBonusWindowBase::BG_IMG_R);
    fields.Add("TITLE_1_IMG", &AppLoginBonusWindowBase::TITLE_1_IMG);
    fields.Add("TITLE_2_IMG", &AppLoginBonusWindowBase::TITLE_2_IMG);
    fields.Add("TITLE_ANIM", &AppLoginBonusWindowBase::TITLE_ANIM);
    fields.Add("TAP_MESSAGE", &AppLoginBonusWindowBase::TAP_MESSAGE);
    fields.Add("NEXT_BUTTON", &AppLoginBonusWindowBase::NEXT_BUTTON);
    fields.Add("DAY_ICON_PARENT_LIST", &AppLoginBonusWindowBase::DAY_ICON_PARENT_LIST);
}

bool AppLoginBonusWindowBase::Show(const Info& info) {
    // The info is stored before SetArt, which takes the art's id from it. m_is_initialized stays
    // false until Initialize succeeds, and until then OnFrame and OnClick do nothing.
    m_login_info = info;
    m_is_initialized = false;
    SetArt();
    PlayTitleAnimation();
    InitNextButton();
    if (TAP_MESSAGE) TAP_MESSAGE->SetActive(false);
    return Initialize(info);
}

std::string AppLoginBonusWindowBase::GetLoginBonusResourceIDStr() const {
    if (!m_login_info.data || !m_login_info.data->GetMasterData()) return {};
    return m_login_info.data->GetMasterData()->resource_idstr;
}

void AppLoginBonusWindowBase::SetArt() {
    AppAssetBundleSpriteCache& cache = AppAssetBundleSpriteCache::GetInstance();
    const std::string art = GetLoginBonusResourceIDStr();
    // An image that already has a sprite keeps it, and held stays as it was. A held sprite thus
    // marks art that was set here, and ReleaseArt gives back only that.
    const auto put = [](Ref<Image> image, Ref<Sprite>& held, Ref<Sprite> sprite) {
        if (!image || image->GetSprite()) return;
        held = sprite;
        image->SetSprite(sprite);
    };
    // The two background halves are set only as a pair; the titles are independent of each other.
    if (BG_IMG_L && BG_IMG_R) {
        put(BG_IMG_L, m_bg_l_sprite, cache.GetSpriteLoginBonusBG(art, true));
        put(BG_IMG_R, m_bg_r_sprite, cache.GetSpriteLoginBonusBG(art, false));
    }
    put(TITLE_1_IMG, m_title1_sprite, cache.GetSpriteLoginBonusBanner(art, true));
    put(TITLE_2_IMG, m_title2_sprite, cache.GetSpriteLoginBonusBanner(art, false));
}

void AppLoginBonusWindowBase::PlayTitleAnimation() {
    if (!TITLE_ANIM) return;
    AppAnimationPlayer::Play(TITLE_ANIM, GetTitleClip(LOGIN_BONUS_TYPE),
                             Bind(this, &AppLoginBonusWindowBase::OnEndAnimationTitle));
}

void AppLoginBonusWindowBase::InitNextButton() {
    if (!NEXT_BUTTON) return;
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // Deleting the group first lets a second Show replace the registration instead of adding to
    // it.
    hub.DeleteGroup(BUTTON_GROUP);
    hub.CreateGroup(BUTTON_GROUP, Bind(this, &AppLoginBonusWindowBase::OnSelectButton));
    hub.RegistButton(BUTTON_GROUP, ToInt(eButtonID::Next), NEXT_BUTTON->GetSceneObject(),
                     AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
    // The style changes only the look. A press during the animations still reaches OnClick, which
    // checks m_is_initialized and not the style.
    SetNextStyle(NEXT_BUTTON, NEXT_STYLE_WAITING);
}

// The data and the three callbacks are required. confirm_com is not, since OnClick can close the
// window without it.
bool AppLoginBonusWindowBase::BeginInitialize(const Info& info) {
    if (!info.data || !info.get_day_icon_prg || !info.delete_day_icon_prg || !info.on_close_prg) return false;
    m_login_info = info;
    if (!m_day_icon_list) m_day_icon_list = std::make_unique<std::vector<Ref<AppLoginBonusDayIconComponent>>>();
    // Today and next are found anew for each campaign, and OnFrame must not watch icons from the
    // one before.
    ClearTodayAndNextIconInfo();
    return true;
}

void AppLoginBonusWindowBase::ClearTodayAndNextIconInfo() {
    m_today_data = m_next_data = nullptr;
    m_today_icon_com = m_next_icon_com = nullptr;
}

Ref<AppLoginBonusDayIconComponent> AppLoginBonusWindowBase::PlaceDayIcon(const std::shared_ptr<Day>& day,
                                                                         Ref<SceneObject> slot) {
    const Ref<AppLoginBonusDayIconComponent> icon = m_login_info.get_day_icon_prg();
    if (!icon) return nullptr;
    // Listed as soon as it is obtained, since Release returns just the icons in this list.
    m_day_icon_list->push_back(icon);
    icon->Initialize(day);

    const Ref<SceneObject> object = icon->GetSceneObject();
    object->SetActive(true);
    object->SetParent(slot, false);
    const Ref<Transform> place = object->GetTransform();
    // Position, rotation and scale are reset, so that nothing from an earlier place shifts the
    // icon within its slot.
    place->SetLocalPosition({});
    place->SetLocalRotation(Quaternion::IDENTITY);
    place->SetLocalScale({1, 1, 1});
    return icon;
}

// A small state machine, advanced by one check a frame. It waits until today's mark has been
// started and has finished, starts the balloon on one frame, waits for its end on later ones, and
// then makes the button ready. Without a next icon, as on the last day, it goes from the mark
// straight to the button.
void AppLoginBonusWindowBase::OnFrame() {
    if (!m_is_initialized || m_status != eStatusID::LoginBonus || !m_today_icon_com) return;
    if (!m_today_icon_com->IsPlayGetAnim() || m_today_icon_com->IsPlayingGetAnim()) return;

    if (m_next_icon_com) {
        if (!m_next_icon_com->IsPlayNextAnim()) {
            m_next_icon_com->PlayNextAnim();
            // Returns even though the clip may have failed to start; the next frame looks at the
            // flags again.
            return;
        }
        if (m_next_icon_com->IsPlayingNextAnim()) return;
    }
    if (NEXT_BUTTON) SetNextStyle(NEXT_BUTTON, NEXT_STYLE_READY);
}

void AppLoginBonusWindowBase::OnEndAnimationTitle(Ref<ClipPlayer>) {
    // With no icon for today nothing is stamped, and OnFrame stops at its first check.
    if (m_today_icon_com) m_today_icon_com->SetActiveGetIcon();
}

void AppLoginBonusWindowBase::OnSelectButton(AppButtonEvent::stEventInfo info) {
    if (info.priority == ToInt(eButtonID::Next)) OnClick();
}

void AppLoginBonusWindowBase::OnClick() {
    if (!m_is_initialized || !m_login_info.on_close_prg) return;
    // Without a confirmation window the press closes this one directly.
    if (!m_login_info.confirm_com) return m_login_info.on_close_prg(GetSceneObject());

    // Leaving the LoginBonus status stops OnFrame while the confirmation is open.
    m_status = eStatusID::Confirm;
    // data needs no check here: m_is_initialized is true only after BeginInitialize has found it
    // set. The campaign's master data can still be null.
    const auto& campaign = m_login_info.data->GetMasterData();
    const AppLoginBonusConfirmWindow::stSettingInfo setting{
        static_cast<AppDataConst::eLogboType>(campaign ? campaign->logbo_type : 0), m_today_data};
    // The setting travels in a std::any, and the confirmation accepts no type but its own
    // stSettingInfo. Its today's day may be null, in which case no reward is named.
    m_login_info.confirm_com->Show(setting, Bind(this, &AppLoginBonusWindowBase::OnCloseConfirmWindow),
                                   AppPopupBase::eFilterType::None, AppPopupBase::eRectTransformType::StretchFill);
}

void AppLoginBonusWindowBase::OnCloseConfirmWindow() {
    // Checked again, because Release clears m_login_info and may have run since the confirmation
    // opened.
    if (m_login_info.on_close_prg) m_login_info.on_close_prg(GetSceneObject());
}

// The order matters: the icons go back through delete_day_icon_prg and ReleaseArt needs the
// campaign's resource id, and both come from m_login_info. Clearing it earlier would lose them.
void AppLoginBonusWindowBase::Release() {
    m_status = eStatusID::End;
    m_is_initialized = false;
    if (m_day_icon_list) {
        for (const auto& icon : *m_day_icon_list) {
            if (m_login_info.delete_day_icon_prg) m_login_info.delete_day_icon_prg(icon);
        }
        // BeginInitialize makes a new list if the window is shown again.
        m_day_icon_list.reset();
    }
    ReleaseArt();
    if (TITLE_ANIM) AppAnimationPlayer::Remove(TITLE_ANIM);
    m_login_info.Clear();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
}

void AppLoginBonusWindowBase::ReleaseArt() {
    // The images let go too: a window used again for another campaign takes that campaign's art.
    AppAssetBundleSpriteCache& cache = AppAssetBundleSpriteCache::GetInstance();
    const std::string art = GetLoginBonusResourceIDStr();
    // Gives a sprite back only if SetArt put it there, and empties the image only if it still
    // shows that sprite. Emptying it matters, because SetArt skips an image that has one.
    const auto release = [&](Ref<Image> image, Ref<Sprite>& held, auto give_back) {
        if (!held) return;
        give_back();
        if (image && image->GetSprite() == held) image->SetSprite(nullptr);
        held = nullptr;
    };
    // The id and the side must match those used in SetArt: true is the left background and, below,
    // the first title.
    release(BG_IMG_L, m_bg_l_sprite, [&] { cache.ReleaseSpriteRefLoginBonusBG(art, true); });
    release(BG_IMG_R, m_bg_r_sprite, [&] { cache.ReleaseSpriteRefLoginBonusBG(art, false); });
    release(TITLE_1_IMG, m_title1_sprite, [&] { cache.ReleaseSpriteRefLoginBonusBanner(art, true); });
    release(TITLE_2_IMG, m_title2_sprite, [&] { cache.ReleaseSpriteRefLoginBonusBanner(art, false); });
}

// The normal, beginner and comeback windows

void AppDailyLoginBonusWindow::Describe(Fields<AppDailyLoginBonusWindow>& fields) {
    fields.Inherit<AppLoginBonusWindowBase>();
    fields.Add("TITLE_TEXT", &AppDailyLoginBonusWindow::TITLE_TEXT);
    fields.Add("TITLE_IMAGE", &AppDailyLoginBonusWindow::TITLE_IMAGE);
    fields.Add("IMAGE", &AppDailyLoginBonusWindow::IMAGE);
}

bool AppDailyLoginBonusWindow::Initialize(const Info& info) {
    if (!BeginInitialize(info)) return false;
    PlaceDayIcons();
    // Set only after the icons are placed, since it opens the way for OnFrame and OnClick.
    m_is_initialized = true;
    m_status = eStatusID::LoginBonus;
    return true;
}

void AppDailyLoginBonusWindow::PlaceDayIcons() {
    const auto& days = m_login_info.data->m_user_logbo_frame_summary_data_list;
    // More days than slots places none at all: 8 days for 7 slots leaves every slot empty, while 5
    // days fill the first 5.
    if (DAY_ICON_PARENT_LIST.empty() || days.Length() > std::ssize(DAY_ICON_PARENT_LIST)) return;

    for (int index = 0; index < days.Length(); ++index) {
        const auto& day = days[index];
        // Day and slot share one index, so a missing day leaves a gap and the others keep their
        // places.
        if (!day) continue;
        if (!DAY_ICON_PARENT_LIST[index]) return;
        const auto icon = PlaceDayIcon(day, DAY_ICON_PARENT_LIST[index]);
        if (!icon) continue;

        // Tested before today is recorded, so that today cannot become its own next day. If index
        // 1 is being received now, m_today_data is still null at this test and is set just below;
        // index 2 then passes the test and becomes next. Index 3 no longer does, as m_next_data is
        // set. A day that got no icon is skipped above and counts as neither.
        if (m_today_data && !m_next_data) {
            m_next_data = day;
            m_next_icon_com = icon;
        }
        if (day->m_logbo_receive_status == eLogboReceiveStatus::NowReceive) {
            m_today_data = day;
            m_today_icon_com = icon;
        }
    }
}
