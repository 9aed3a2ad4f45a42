#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppMenuHelper.h"
#include "framework/vqBase.h"

/// The base of what keeps the master rows, of class `T`, of events that run for a period: sales, gachas, stadiums.
template <class T>
class AppMenuEventManagerBase : public vqBase {
public:
    using Rows = std::vector<std::shared_ptr<T>>;

    /// Fills the cache.
    virtual void Initialize() {}
    virtual void Release() {}
    void Dispose() override { m_cache_data_list.clear(); }

    virtual bool HasLimit(const T& /*row*/) const { return false; }
    virtual std::string GetStartDate(const T& /*row*/) const { return {}; }
    virtual std::string GetEndDate(const T& /*row*/) const { return {}; }
    virtual bool IsValidEvent(const T& /*row*/, DateTime /*now*/) const { return false; }

    const Rows& GetEventList() const { return m_cache_data_list; }

    /// How many are running now.
    int GetEventNum() const {
        const DateTime now = AppMenuHelper::GetServerNow();
        return static_cast<int>(
            std::ranges::count_if(m_cache_data_list, [&](const auto& row) { return row && IsValidEvent(*row, now); }));
    }

protected:
    Rows m_cache_data_list;
};
