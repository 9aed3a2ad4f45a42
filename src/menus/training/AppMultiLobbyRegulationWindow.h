#pragma once

#include "menus/training/AppRoomRegulationWindowBase.h"

/// The host's window for the rules of a room that others wait in: the time limit and the items. A change goes to the
/// realtime server first, and only a change that it accepts is kept for next time.
class AppMultiLobbyRegulationWindow : public AppRoomRegulationWindowBase {
public:
    static constexpr int BUTTON_GROUP = 224;

    enum class eButtonID { Time60, Time120, Time180, ItemYes, ItemNo, Decision, Cancel, Max };

    static void Describe(Fields<AppMultiLobbyRegulationWindow>& fields) {
        fields.Inherit<AppRoomRegulationWindowBase>();
    }

protected:
    Ref<AppButton> Button(int id) const override;
    void InitButtons() override;
    bool IsRuleChanged() const override { return Rules() != m_before_rule; }
    AppParamRoomSetting MakeRoomSetting() const override;
    void OnRoomSettingTaken() override;

private:
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);
};
