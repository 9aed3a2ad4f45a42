#pragma once

#include <memory>
#include <vector>

#include "framework/object/vqScriptBase.h"
#include "menus/home/loginbonus/AppMenuLoginBonusWindow.h"
#include "schema/AppDataConst.h"
#include "ui/button/AppButtonEvent.h"

class AppButton;
class ClipPlayer;
class Image;
class Sprite;
struct AppUserLogboFrameSummaryData;
namespace vqGui {
class AppTextComponent;
}

/// One login-bonus campaign on the whole screen: its art, its days, an animation that stamps today and points at the
/// next day, and a Next button. Its object comes from the bundles, and its day icons from the window manager.
class AppLoginBonusWindowBase : public vqScriptBaseExtend {
public:
    enum class eLoginBonusType { Normal, Beginner, Comeback, Limited };
    enum class eStatusID { LoginBonus, Confirm, End };
    enum class eButtonID { Next };

    using Info = AppMenuLoginBonusWindow::stLoginBonusInfo;
    using Day = AppUserLogboFrameSummaryData;

    static constexpr int BUTTON_GROUP = 217;

    static void Describe(Fields<AppLoginBonusWindowBase>& fields);

    bool Show(const Info& info);
    virtual void Release();

    std::string GetLoginBonusResourceIDStr() const;
    bool IsInitialized() const { return m_is_initialized; }
    eStatusID GetStatus() const { return m_status; }

protected:
    void OnFrame() override;

    virtual bool Initialize(const Info& /*info*/) { return false; }
    virtual void OnEndAnimationTitle(Ref<ClipPlayer> anim);
    virtual void OnClick();
    virtual void OnCloseConfirmWindow();

    /// The checks and the list that every kind begins with.
    bool BeginInitialize(const Info& info);
    void ClearTodayAndNextIconInfo();

    /// An icon from the manager, placed under `slot` with `day`; null if the manager has none left.
    Ref<AppLoginBonusDayIconComponent> PlaceDayIcon(const std::shared_ptr<Day>& day, Ref<SceneObject> slot);

    eLoginBonusType LOGIN_BONUS_TYPE = eLoginBonusType::Normal;
    std::vector<Ref<SceneObject>> DAY_ICON_PARENT_LIST;

    Info m_login_info;
    std::unique_ptr<std::vector<Ref<AppLoginBonusDayIconComponent>>> m_day_icon_list;
    bool m_is_initialized = false;
    eStatusID m_status = eStatusID::End;
    std::shared_ptr<Day> m_today_data;
    Ref<AppLoginBonusDayIconComponent> m_today_icon_com;
    std::shared_ptr<Day> m_next_data;
    Ref<AppLoginBonusDayIconComponent> m_next_icon_com;

private:
    void SetArt();
    void PlayTitleAnimation();
    void InitNextButton();
    void OnSelectButton(AppButtonEvent::stEventInfo info);
    void ReleaseArt();

    Ref<Image> BG_IMG_L;
    Ref<Image> BG_IMG_R;
    Ref<Image> TITLE_1_IMG;
    Ref<Image> TITLE_2_IMG;
    Ref<ClipPlayer> TITLE_ANIM;
    Ref<SceneObject> TAP_MESSAGE;
    Ref<AppButton> NEXT_BUTTON;

    Ref<Sprite> m_bg_l_sprite;
    Ref<Sprite> m_bg_r_sprite;
    Ref<Sprite> m_title1_sprite;
    Ref<Sprite> m_title2_sprite;
};

/// The kinds whose days stand in slots from the first day on.
class AppDailyLoginBonusWindow : public AppLoginBonusWindowBase {
public:
    static void Describe(Fields<AppDailyLoginBonusWindow>& fields);

protected:
    bool Initialize(const Info& info) override;

private:
    void PlaceDayIcons();

    Ref<vqGui::AppTextComponent> TITLE_TEXT;
    Ref<Image> TITLE_IMAGE;
    Ref<Image> IMAGE;
};

class AppNormalLoginBonusWindow : public AppDailyLoginBonusWindow {
public:
    static void Describe(Fields<AppNormalLoginBonusWindow>& fields) { fields.Inherit<AppDailyLoginBonusWindow>(); }
};

class AppBeginnerLoginBonusWindow : public AppDailyLoginBonusWindow {
public:
    static void Describe(Fields<AppBeginnerLoginBonusWindow>& fields) { fields.Inherit<AppDailyLoginBonusWindow>(); }
};

class AppComebackLoginBonusWindow : public AppDailyLoginBonusWindow {
public:
    static void Describe(Fields<AppComebackLoginBonusWindow>& fields) { fields.Inherit<AppDailyLoginBonusWindow>(); }
};

/// A campaign of limited time: it shows today and the days after it, its best days apart, and its period.
class AppLimitedLoginBonusWindow : public AppLoginBonusWindowBase {
public:
    static void Describe(Fields<AppLimitedLoginBonusWindow>& fields);

protected:
    bool Initialize(const Info& info) override;
    void OnEndAnimationTitle(Ref<ClipPlayer> anim) override;

private:
    void PlaceDaysFromToday();
    void ShowBestDay(Ref<SceneObject> panel, Ref<AppLoginBonusDayIconComponent> icon, int from_index,
                     AppDataConst::eLogboDisplayType type);
    void ShowPeriod();

    Ref<vqGui::AppTextComponent> TITLE_TEXT;
    Ref<Image> TITLE_IMAGE;
    Ref<Image> IMAGE;
    Ref<SceneObject> S_BONUS_PANEL;
    Ref<AppLoginBonusDayIconComponent> S_BONUS_ICON_COM;
    Ref<SceneObject> SS_BONUS_PANEL;
    Ref<AppLoginBonusDayIconComponent> SS_BONUS_ICON_COM;
    Ref<vqGui::AppTextComponent> RELEASE_PERIOD_TEXT;

    int m_now_day_index = -1;
};
