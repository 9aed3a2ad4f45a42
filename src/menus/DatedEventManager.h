#pragma once

#include "app/menu/AppMenuEventManagerBase.h"
#include "base/Enum.h"
#include "base/Singleton.h"
#include "storage/db/AppLocalDbUtil.h"

/// A period manager whose rows run between the dates that their `start_end_date_type` names. It keeps the rows that
/// run when it is filled; the owner releases it before it fills it again.
template <class Self, class T>
class AppMenuDatedEventManager : public AppMenuEventManagerBase<T> {
public:
    static Self& GetInstance() { return Singleton<Self>::Get(); }

    /// Appends, in table order, every row that runs now.
    void Initialize() override {
        const DateTime now = AppMenuHelper::GetServerNow();
        for (const auto& row : AppLocalDbUtil::QueryAll<T>()) {
            if (row && this->IsValidEvent(*row, now)) this->m_cache_data_list.push_back(row);
        }
    }

    void Release() override { this->m_cache_data_list.clear(); }

    bool HasLimit(const T& row) const override {
        return row.start_end_date_type > ToInt(AppDataConst::eStartEndDateType::StartDate);
    }
    std::string GetStartDate(const T& row) const override { return row.start_date; }
    std::string GetEndDate(const T& row) const override { return row.end_date; }

    bool IsValidEvent(const T& row, DateTime now) const override {
        return HasLimit(row) &&
               AppMenuHelper::IsWithinTheDeadline(GetStartDate(row), GetEndDate(row), now, row.start_end_date_type);
    }

private:
    AppMenuDatedEventManager() = default;
    friend Self;
};
