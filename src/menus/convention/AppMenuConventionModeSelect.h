#pragma once

#include "app/menu/AppScriptBaseMenuBase.h"

class AppButton;

/// The convention room's choice of kind: the official convention leads to its home; the player's own events and
/// organising one are buttons that lead nowhere yet. It readies the hand-over battle for a convention.
class AppMenuConventionModeSelect : public AppScriptBaseDateLineMenuExtend {
public:
    static constexpr int BUTTON_GROUP = 312;

    enum class eStatusID { Invalid, Standby, Active, MenuEnd };
    enum class eButtonID { OfficialConvention, IndividualEvent, Organize };
    enum class eSendMessageID { TransConventionHome };

    static void Describe(Fields<AppMenuConventionModeSelect>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }

    Ref<AppButton> OFFICIAL_BTN;
    Ref<AppButton> INDIVIDUAL_BTN;
    Ref<AppButton> ORGANIZE_BTN;
};
