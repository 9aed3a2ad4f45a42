#pragma once

#include "menus/training/AppRoomRegulationWindowBase.h"

/// The window in which a final's administrator changes the rules of its room from the lobby: the stock of each team,
/// the time, the life and the items. Each press writes the hand-over rules; a decision that changed them uploads the
/// room's settings and tells the lobby whether the realtime server took them.
class AppConventionBattleRegulationWindow : public AppRoomRegulationWindowBase {
public:
    static constexpr int BUTTON_GROUP = 322;

    enum class eButtonID {
        Stock1,
        Stock2,
        Stock3,
        Stock4,
        Stock5,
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

    static void Describe(Fields<AppConventionBattleRegulationWindow>& fields);

    void Release() override;

protected:
    Ref<AppButton> Button(int id) const override;
    void InitButtons() override;
    bool IsRuleChanged() const override;
    AppParamRoomSetting MakeRoomSetting() const override;

private:
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);

    Ref<AppButton> STOCK_1;
    Ref<AppButton> STOCK_2;
    Ref<AppButton> STOCK_3;
    Ref<AppButton> STOCK_4;
    Ref<AppButton> STOCK_5;
    Ref<AppButton> TIME_INFINITY;
    Ref<AppButton> LIFE_NOLIFE;
    Ref<AppButton> LIFE_FULL;
    Ref<AppButton> LIFE_NODAMAGE;
};
