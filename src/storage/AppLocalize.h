#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "framework/vqBase.h"

/// The game's texts by id, from the table "localize".
class AppLocalize : public vqBase {
public:
    /// A screen's texts have neighbouring ids, so a miss also reads this many around it.
    static constexpr int RECS_AT_ONCE = 30;

    static AppLocalize& GetInstance();
    void Dispose() override { ClearCache(); }

    /// For a text that must exist: one that the table lacks is empty, and a fault. Ids below 1 stand for no text.
    static std::string GetMsg(int id);

    /// For a text that may be missing.
    static std::string GetMsg(int id, bool& is_success);

    void ClearCache() { m_cache_data.clear(); }

private:
    void ReadAround(int id);

    std::unordered_map<int, std::optional<std::string>> m_cache_data;
};
