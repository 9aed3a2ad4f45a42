#pragma once

#include "menus/training/AppRegulationWindowBase.h"

/// The rules of a battle alone, as four rows of choices: the computer's strength, the time limit, the life and the
/// items. Decision keeps them for next time; cancel puts back the rules that were in force when it opened.
class AppMenuTrainingSingleLobbyRegulationWindow : public AppRegulationWindowBase {
public:
    static constexpr int BUTTON_GROUP = 223;

    enum class eButtonID {
        CpuNoMove,
        CpuEasy,
        CpuNormal,
        CpuHard,
        Time60,
        Time120,
        Time180,
        TimeInfinity,
        LifeNoLife,
        LifeFull,
        LifeNoDamage,
        ItemYes,
        ItemNo,
        Decision,
        Cancel,
        Max,
    };
    enum class eStatusID { Hide, Active };

    static void Describe(Fields<AppMenuTrainingSingleLobbyRegulationWindow>& fields);

    using AppPopupBase::Show;

    /// `callback` comes once, at decision or cancel. The caller then hides the window.
    void Show(Callback callback);
    void Release() override;

    eStatusID GetStatus() const { return m_status; }

protected:
    Ref<AppButton> Button(int id) const override;
    void HideEndCallback() override;

private:
    void InitButton();
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);

    Ref<AppButton> CPU_NOT_MOVE;
    Ref<AppButton> CPU_EASY;
    Ref<AppButton> CPU_NORMAL;
    Ref<AppButton> CPU_HARD;
    Ref<AppButton> TIME_INFINITY;
    Ref<AppButton> LIFE_NOLIFE;
    Ref<AppButton> LIFE_FULL;
    Ref<AppButton> LIFE_NODAMAGE;

    Callback m_callback;
    eStatusID m_status = eStatusID::Hide;
};
