#pragma once

#include "app/menu/AppScriptBaseMenuBase.h"

class AppBatchComponent;
class AppButton;

/// The fighters menu's hub: one button for each screen that improves the collection, and a badge that counts the new
/// missions that unlock fighters. The first visit shows its help pop-up.
class AppMenuCharacterStrengthLauncher : public AppScriptBaseMenuExtend {
public:
    static constexpr int BUTTON_GROUP = 263;

    enum class eStatusID { Invalid, Standby, Active, TutorialPopup, EndMenu };
    /// Also the buttons' priorities. The shared return button stands for `ReturnMenu`.
    enum class eButtonID {
        ReturnMenu,
        CharacterList,
        CharacterStrength,
        CharacterUnlock,
        SupportCardStrength,
        SupportCardLimitBreak,
        SupportCardSell,
        TagEdit,
    };

    static void Describe(Fields<AppMenuCharacterStrengthLauncher>& fields);

    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override { AppScriptBaseMenuExtend::SetDefault(); }
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void MenuEndRelease() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }

protected:
    void OnFrame() override;

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void InitButton();
    void OnEndTutorialPopup();

    Ref<AppButton> CHRACTER_LIST_BUTTON;
    Ref<AppButton> CHARACTER_STRENGTH_BUTTON;
    Ref<AppButton> CHARACTER_UNLOCK_BUTTON;
    Ref<AppButton> SUPPORT_CARD_STRENGTH_BUTTON;
    Ref<AppButton> SUPPORT_CARD_LIMIT_BREAK_BUTTON;
    Ref<AppButton> SUPPORT_CARD_SELL_BUTTON;
    Ref<AppButton> TAG_EDIT_BUTTON;
    Ref<AppBatchComponent> CHARA_ENTRY_BATCH;
};
