#pragma once

#include "ui/dialog/AppPopupBase.h"

namespace vqGui {
class AppTextComponent;
}

/// Stops a battle or a draw while the support-card storage is full, and offers the ways to make room.
class AppMemoryLimitOverWindow : public AppPopupBase {
public:
    enum class eType { Battle, Gacha };
    enum class eButton { Close, MaxExpand, MemorySell, MemoryLimitBreak };
    enum class eStatus { Active, MaxExpandWindow }; ///< Whether the slot shop follows the close.
    using OnClick = Delegate<void(eButton)>;

    static void Describe(Fields<AppMemoryLimitOverWindow>& fields);
    static AppMemoryLimitOverWindow& GetInstance();

    void Initialize() { InitButton(); }
    void Release() override;

    using AppPopupBase::Show;
    void Show(eType type) { Show(OnClick(), type); }

    /// The callback gets every press in place of the window, and hides the window when it sees fit.
    void Show(OnClick callback, eType type);

protected:
    void HideEndCallback() override;
    void OnDeleted() override { Release(); }

private:
    void InitButton();
    void ReleaseButton();
    void InitComponent();
    void OnSelectButton(AppButtonEvent::stEventInfo info);

    Ref<AppButton> CLOSE_BUTTON;
    Ref<AppButton> MAX_EXPAND_BUTTON;
    Ref<AppButton> MEMORY_SELL_BUTTON;
    Ref<AppButton> MEMORY_LIMIT_BREAK_BUTTON;
    Ref<vqGui::AppTextComponent> MESSAGE;

    static inline Ref<AppMemoryLimitOverWindow> m_instance;

    OnClick m_on_click_callback;
    eType m_type = eType::Battle;
    eStatus m_status = eStatus::Active;
};
