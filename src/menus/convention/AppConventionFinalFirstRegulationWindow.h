#pragma once

#include "ui/dialog/AppPopupBase.h"

class AppButton;

/// The window in which a final's administrator chooses, before the room is made, how many fight in it, whether the
/// final's spectators find it in their list, and whether a draw goes to sudden death. It opens on the convention's
/// rules every time, and writes each choice into the hand-over rules at once.
class AppConventionFinalFirstRegulationWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_GROUP = 318;

    enum class eButtonID {
        Member2,
        Member3,
        Member4,
        Open,
        Close,
        SuddendeathOn,
        SuddendeathOff,
        Cancel,
        Decision,
    };

    static void Describe(Fields<AppConventionFinalFirstRegulationWindow>& fields);

    using AppPopupBase::Show;
    void Show(std::any data, Callback on_close, eFilterType filter_type = eFilterType::Alpha,
              eRectTransformType trans_type = eRectTransformType::Center) override;
    void Hide(Callback callback = {}) override;
    void Release() override;

    /// Whether the window was closed by its decision.
    bool IsDecision() const { return m_is_decision; }

private:
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);
    void StyleButtons();
    void Close(bool decided);

    Ref<RectTransform> WINDOW_RECT_TRANSFORM;
    Ref<AppButton> MEMBER_2_BTN;
    Ref<AppButton> MEMBER_3_BTN;
    Ref<AppButton> MEMBER_4_BTN;
    Ref<AppButton> PUBLIC_OPEN_BTN;
    Ref<AppButton> PUBLIC_CLOSE_BTN;
    Ref<AppButton> SUDDENDEATH_ON_BTN;
    Ref<AppButton> SUDDENDEATH_OFF_BTN;
    Ref<AppButton> CANCEL_BTN;
    Ref<AppButton> DECISION_BTN;

    bool m_is_decision = false;
};
