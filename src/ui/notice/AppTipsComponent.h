#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppMenuConst.h"
#include "framework/object/vqScriptBase.h"

class AppLabelStyleComponent;

/// The panel that shows a random tip while the player waits, and another at every tap. It passes over the last few
/// that any panel has shown, and those whose dates have run out.
class AppTipsComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppTipsComponent>& fields);

    /// An active panel out of the shared cache, centred under `parent`; null if there is no such blueprint.
    static Ref<AppTipsComponent> Take(Ref<SceneObject> parent);

    /// Hides it, and returns it to the shared cache.
    void GiveBack();

    void Show();
    void Hide();

    void SetNextTips();
    void SetTipsText(std::string title, std::string mes);
    bool IsActiveNext() const;

protected:
    void OnFrame() override;
    void OnDeleted() override {
        ReleaseTipsData();
        vqScriptBase::OnDeleted();
    }

private:
    struct stTipsInfo {
        int id = 0;
        std::string title;
        std::string text;
        double expiry = 0; ///< In real time.
    };

    static std::vector<stTipsInfo> LoadOpenTips();

    void InitTipsData();
    void ResetTipsData();
    void ReleaseTipsData();
    void RemoveFromStock(int id);

    Ref<AppLabelStyleComponent> TIPS_TITLE_STYLE;
    Ref<AppLabelStyleComponent> TIPS_TEXT_STYLE;

    static inline std::deque<stTipsInfo> m_memory_list; ///< Those shown last, the oldest first.
    static inline int m_shown_count = 0;                ///< Of the panels that share it.

    std::vector<stTipsInfo> m_stock_list; ///< Those that may be picked.
    bool m_is_shown = false;
    AppMenuConst::eClickState m_click_state = AppMenuConst::eClickState::None;
};
