/*
 * Declares three pages of the settings menu, each with its own button group and a title that the
 * menu shows while the page is on top. The eButtonID enums are more than names: InitButtonEvent
 * registers buttons by position, and a handler reads the pressed button's position back as an enum
 * value. The general page is the one that leads on to the others, through the inherited callback.
 * The object and slider references may be missing, so the code checks them before use.
 */
#pragma once

#include <vector>

#include "menus/home/etc/setting/AppEtcSettingMenuBase.h"

/// The volumes and switches of the three sounds, the two announcements, the performance level, and the ways to the
/// battle and button pages.
class AppEtcGeneralSettingMenu : public AppEtcSettingMenuBase {
public:
    // Has to differ from the groups of the menu and the other pages, because a covered page keeps
    // its group while the next one is up.
    static constexpr int MENU_BUTTON_PRI = 287;

    // The first three follow eSound, so that a sound can be used as its button's id. A new button
    // goes in here and in InitButtonEvent's list at the same place.
    enum class eButtonID {
        BGM_OnOff,
        SE_OnOff,
        LIVE_OnOff,
        Gold_Announce_On,
        Gold_Announce_Off,
        Application_Announce_On,
        Application_Announce_Off,
        BattleSetting,
        ButtonSetting
    };

    static void Describe(Fields<AppEtcGeneralSettingMenu>& fields);

    void InitButtonEvent() override;
    void ReleaseButtonEvent() override;
    std::string GetTitleName() const override { return "全般設定"; }

protected:
    void InitComponent() override;

private:
    void OnSelectedButton(const AppButtonEvent::stEventInfo& info);
    void SetMute(AppEtcSettings::eSound sound, bool mute);
    void ShowGoldAnnounce(bool on);
    void ShowAppAnnounce(bool on);
    std::vector<std::pair<Ref<Slider>, AppEtcSettings::eSound>> GetVolumeSliders() const;

    Ref<Slider> BGM_SLIDER_COM;
    Ref<Slider> SE_SLIDER_COM;
    Ref<Slider> LIVE_VOICE_SLIDER_COM;
    Ref<SceneObject> BGM_ON_OFF_BTN_OBJ;
    Ref<SceneObject> SE_ON_OFF_BTN_OBJ;
    Ref<SceneObject> LIVE_VOICE_ON_OFF_BTN_OBJ;
    Ref<SceneObject> GOLD_MAX_ANNOUNCE_ON_BTN_OBJ;
    Ref<SceneObject> GOLD_MAX_ANNOUNCE_OFF_BTN_OBJ;
    Ref<SceneObject> APPLICATION_ANNOUNCE_ON_BTN_OBJ;
    Ref<SceneObject> APPLICATION_ANNOUNCE_OFF_BTN_OBJ;
    Ref<SceneObject> BATTLE_SETTING_BTN_OBJ;
    Ref<SceneObject> BUTTON_SETTING_BTN_OBJ;
    Ref<Slider> PERFORMANCE_SLIDER_COM;

    // Empty until InitButtonEvent, then four slots in the order of GetVolumeSliders with the
    // performance slider last.
    std::vector<Delegate<void(float)>> m_listeners;
};

/// What a battle shows: its commentary and the support skills' effects, the side the buttons are on, and the
/// performance level.
class AppEtcBattleSettingMenu : public AppEtcSettingMenuBase {
public:
    static constexpr int MENU_BUTTON_PRI = 288;

    enum class eButtonID {
        LiveDispOn,
        LiveDispOff,
        SkillDispOn,
        SkillDispOff,
        HandLeft,
        HandRight,
        PerformanceMode = 16
    };
    // Right is 0 and Left is 1 in the stored setting, the reverse of the button order, so a side
    // can't be worked out from a button id by subtraction.
    enum class eHandedness { Right, Left };

    static void Describe(Fields<AppEtcBattleSettingMenu>& fields);

    void InitButtonEvent() override;
    void ReleaseButtonEvent() override;
    std::string GetTitleName() const override { return "試合設定"; }

protected:
    void InitComponent() override;

private:
    void OnSelectedButton(const AppButtonEvent::stEventInfo& info);
    void ShowPairs();

    Ref<SceneObject> LIVE_DISP_ON_BTN_OBJ;
    Ref<SceneObject> LIVE_DISP_OFF_BTN_OBJ;
    Ref<SceneObject> SKILL_DISP_ON_BTN_OBJ;
    Ref<SceneObject> SKILL_DISP_OFF_BTN_OBJ;
    Ref<SceneObject> HANDEDNESS_LEFT_BTN_OBJ;
    Ref<SceneObject> HANDEDNESS_RIGHT_BTN_OBJ;
    Ref<Slider> PERFORMANCE_SLIDER_COM;

    Delegate<void(float)> m_listener;
};

/// Where the battle's buttons stand. There is no editor of positions yet: its buttons change nothing.
class AppEtcButtonSettingMenu : public AppEtcSettingMenuBase {
public:
    static constexpr int MENU_BUTTON_PRI = 289;

    // LocatedBtn has to stay last: it is the first id of an open-ended run, one for each entry of
    // LOCATED_BTN_LIST_OBJ.
    enum class eButtonID { ExEdit, JumpEdit, SkillEdit, LocatedBtn };

    static void Describe(Fields<AppEtcButtonSettingMenu>& fields);

    void InitMenu(TransCallback trans_callback) override;
    void InitButtonEvent() override;
    void ReleaseButtonEvent() override;
    std::string GetTitleName() const override { return "ボタン配置設定"; }

private:
    void OnSelectedButton(const AppButtonEvent::stEventInfo&) {}

    Ref<SceneObject> EX_EDIT_BTN_OBJ;
    Ref<SceneObject> JUMP_EDIT_BTN_OBJ;
    Ref<SceneObject> SKILL_EDIT_BTN_OBJ;
    std::vector<Ref<SceneObject>> LOCATED_BTN_LIST_OBJ;
};
