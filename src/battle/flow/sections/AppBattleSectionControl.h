#pragma once

#include "battle/flow/sections/AppBattleSectionBase.h"

/// The flow of one battle: network start, loading, the opening, the fight, the end, the hand-over to the result for
/// the battle's kind, and the exit after an error. Each section asks for the next; the battle room drives the control
/// once per frame and pauses it with the application and the battle menu.
class AppBattleSectionControl : public vqSectionController {
public:
    using Section = eBattleSection;

    void Initialize() override;
    void Execution() override;
    void Terminate() override { vqSectionController::Terminate(); }
    void Dispose() override { vqSectionController::Dispose(); }

    void Pause();
    void Restart();

    /// After a lost connection. It takes effect after this frame's steps, over any other change asked for in it.
    void RequestChangeErrorSection();

    Section GetCurrentSectionID() const { return static_cast<Section>(m_current_section); }

    /// Null for a control without sections.
    template <class T>
    std::shared_ptr<T> GetSection(Section id) const {
        const auto index = static_cast<size_t>(id);
        return index < m_section.size() ? std::dynamic_pointer_cast<T>(m_section[index]) : nullptr;
    }

private:
    AppBattleSectionBase* CurrentSection() const;
    void OnMenuOpen();
    void OnMenuClose() { Restart(); }

    bool m_is_request_error = false;
};
