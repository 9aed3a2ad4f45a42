#pragma once

#include <optional>
#include <string_view>

#include "app/AppMenuConst.h"
#include "app/room/AppRoomBaseExtend.h"
#include "sound/AudioManager.h"
#include "ui/screen/AppBGComponent.h"

class AppScriptBaseMenuBaseExtend;
class Component;
class SceneObject;

/// A room that shows one blueprint from the shared cache, with a control at its root. The rooms differ in little more
/// than their `Setup`.
class AppMenuRoom : public AppRoomBaseExtend {
public:
    enum class eStatusID { Invalid, WaitStandby, Action };

    enum class Placement { Front, FrontAsAuthored, FrontSafe, MiddleSafe };

    /// Who clears the screen again after the old room has faded it out.
    enum class FadeIn { AtSetUp, AtStandby, ByMenu };

    struct Setup {
        std::string_view blueprint;
        std::string_view control; ///< Its class.
        Placement placement = Placement::Front;
        bool activates = true;

        std::optional<AppMenuConst::eMenuMode> menu_mode;
        bool sets_camera = true;
        std::optional<Vexa::AudioManager::eBGM> bgm;
        bool plays_bgm_first = false; ///< Before the control's `InitFirst`, so that it may play another.
        AppBGComponent::eBgId bg_id = AppBGComponent::eBgId::Home;
        AppBGComponent::eImageType bg_image = AppBGComponent::eImageType::BlueSky;

        FadeIn fade_in = FadeIn::AtStandby;
        bool waits_for_standby = false; ///< The room change lasts until the control has loaded its menus.
        std::string_view mailbox;       ///< Where the control's hand-over data is posted.
        bool turns_input_on = false;
        bool steps_control = false;
        bool asks_control_to_leave = false;
        bool leads_to_battle = false; ///< The side menu goes when it does.
    };

    void FadeInStart() override { InitFirst(); }
    bool IsFadeInEnd() override;
    void FadeOutStart() override { StartFadeOut(); }
    bool IsFadeOutEnd() override;
    void Execution() override;
    void Release() override;
    bool OnExternalTransitionEvent(OnExternalTransition prg, const std::type_info& type) override;

protected:
    explicit AppMenuRoom(const Setup& setup) : m_setup(setup) {}

    virtual void InitFirst();
    virtual void ShowSideMenu();
    virtual void OnStandby();

    /// Puts the blueprint on the screen and finds the control. False if either is missing; the room change then ends,
    /// and the player is told and led elsewhere.
    bool TakeMenu();

    /// Gives the control its `InitFirst`, and waits for its standby.
    void StartControl();

    bool HasFailed() const { return m_trouble != Trouble::None; }

    Ref<SceneObject> m_menu_obj;
    Ref<AppScriptBaseMenuBaseExtend> m_menu_com;

private:
    enum class Trouble { None, Unbuilt, MissingContent, Reported };

    void PlaceMenu();
    void PlayBGM() const;
    void OnStandbyFunction(Ref<Component> control);
    void ReportTrouble();

    Setup m_setup;
    Trouble m_trouble = Trouble::None;
};
