#pragma once

#include <memory>
#include <string_view>

#include "app/AppConst.h"
#include "battle/core/AppBattleEventBase.h"

/// One chain of event steps, which run one after the other.
class AppBattleEventHeader : public vqBase {
public:
    AppBattleEventHeader(AppConst::eBattleEventType type, std::string_view tag);

    /// After the last step that is still to run; the head when none is.
    void SetTailEvent(std::shared_ptr<AppBattleEventBase> evbase);

    void Dispose() override;

    AppConst::eBattleEventType m_Type;
    int m_Tag;                                     ///< The hash of the tag's text.
    std::shared_ptr<AppBattleEventBase> m_Current; ///< Null once the chain is done.
};
