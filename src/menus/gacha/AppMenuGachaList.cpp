/*
 * Joins the server's list of gachas with the rows of the local table and holds the result by
 * category, with the player's draw count and limit beside it by gacha id. Initialize drops the old
 * tables, indexes the reply, reads and sorts the rows, then groups those that can still be drawn.
 * The three tables are made and released together, and the getters answer -1 or null without them.
 * Draws made later go through AddGachaExecuteTimes, which also passes them to
 * AppMenuGachaEventManager.
 */
#include "menus/gacha/AppMenuGachaList.h"

#include <vector>

#include "base/Singleton.h"
#include "menus/gacha/AppMenuGachaEventManager.h"
#include "net/http/requests/GachaRequests.h"
#include "storage/db/AppLocalDbUtil.h"

namespace {

constexpr int TABLE_CAPACITY = 32;

/// The tutorial draws from a gacha of its own, which no table holds.
std::shared_ptr<AppDbTable::AppMasterGachaData> MakeTutorialGacha() {
    auto row = std::make_shared<AppDbTable::AppMasterGachaData>();
    row->id = 9999;
    row->consume_item_kind = ToInt(AppDataConst::eItemKind::FreeGem);
    row->consume_item_id = 0;
    row->consume_item_amount = AppMenuGachaList::TUTORIAL_GACHA_GEM_NUM;
    row->gacha_cat_1 = 999;
    row->num_at_once = 1;
    row->resource_idstr = "0001";
    row->name = "サポートメモリーガチャ";
    return row;
}

} // namespace

AppMenuGachaList& AppMenuGachaList::GetInstance() {
    return Singleton<AppMenuGachaList>::Get();
}

void AppMenuGachaList::Create() {
    // Only tables that are absent are made, so calling this again loses nothing.
    if (!m_gacha_list) m_gacha_list = std::make_unique<vqDictionary<int, std::shared_ptr<GachaRows>>>(TABLE_CAPACITY);
    if (!m_gacha_execute_list) m_gacha_execute_list = std::make_unique<vqDictionary<int, int>>(TABLE_CAPACITY);
    if (!m_gacha_execute_max_list) m_gacha_execute_max_list = std::make_unique<vqDictionary<int, int>>(TABLE_CAPACITY);
}

void AppMenuGachaList::Clear() {
    if (m_gacha_list) {
        // The getters hand out these same lists, so whoever still holds one sees it emptied, and
        // its rows disposed. The tables themselves stay: the count is 0 after Clear, but -1 after
        // Release.
        for (const std::shared_ptr<GachaRows>& rows : m_gacha_list->GetValues()) {
            if (!rows) continue;
            for (const std::shared_ptr<Gacha>& row : *rows) {
                if (row) row->Dispose();
            }
            rows->Clear();
        }
        m_gacha_list->Clear();
    }
    if (m_gacha_execute_list) m_gacha_execute_list->Clear();
    if (m_gacha_execute_max_list) m_gacha_execute_max_list->Clear();
}

void AppMenuGachaList::Release() {
    Clear();
    m_gacha_list.reset();
    m_gacha_execute_list.reset();
    m_gacha_execute_max_list.reset();
}

void AppMenuGachaList::Initialize(const ::Rows<AppGachaListData>& reply) {
    // Releasing before the check means that an empty reply also discards the previous list.
    Release();
    if (!reply || reply.Length() == 0) return;
    Create();

    // A repeated id is kept twice, and the first is the one found.
    vqDictionary<int, std::shared_ptr<AppGachaListData>> by_id(TABLE_CAPACITY);
    std::vector<int64_t> ids;
    for (const auto& entry : reply) {
        if (!entry) continue;
        by_id.Add(entry->m_gacha_id, entry);
        ids.push_back(entry->m_gacha_id);
    }

    vqList<std::shared_ptr<Gacha>> rows(TABLE_CAPACITY);
    for (const auto& row : AppLocalDbUtil::QueryDataList<Gacha>(Gacha::TABLE_NAME, ids)) {
        if (row) rows.Add(row);
    }
    // Sorting must come before grouping, because a category is added when its first row turns up.
    // Rows of priority 1 in category 20, 2 in category 10 and 3 in category 20 give category 20 at
    // index 0 with two gachas, and category 10 at index 1.
    rows.Sort(&AppMenuGachaList::CompareFunc);

    for (const std::shared_ptr<Gacha>& row : rows) {
        const std::shared_ptr<AppGachaListData> entry = by_id.ContainsKey(row->id) ? by_id[row->id] : nullptr;
        // A null entry fails this test too, which is why entry can be used below without another
        // check.
        if (!HasExecuteTimes(row.get(), entry.get())) continue;

        if (std::shared_ptr<GachaRows>* category = m_gacha_list->Find(row->gacha_cat_1)) {
            (*category)->Add(row);
        } else {
            auto list = std::make_shared<GachaRows>(TABLE_CAPACITY);
            list->Add(row);
            m_gacha_list->Add(row->gacha_cat_1, std::move(list));
        }
        // The count and the limit are added under one check, so both tables have the same ids.
        if (!m_gacha_execute_list->ContainsKey(row->id)) {
            m_gacha_execute_list->Add(row->id, entry->m_user_executed_times);
            m_gacha_execute_max_list->Add(row->id, row->exectimes_each_user);
        }
    }
}

void AppMenuGachaList::InitializeForTutorial() {
    Release();
    Create();
    const std::shared_ptr<Gacha> row = MakeTutorialGacha();
    auto list = std::make_shared<GachaRows>(TABLE_CAPACITY);
    list->Add(row);
    m_gacha_list->Add(row->gacha_cat_1, std::move(list));
    m_gacha_execute_list->Add(row->id, 0);
    // A limit of 0 means unlimited, as in HasExecuteTimes.
    m_gacha_execute_max_list->Add(row->id, 0);
}

int AppMenuGachaList::GetGachaCount() const {
    return m_gacha_list ? m_gacha_list->GetCount() : -1;
}

std::shared_ptr<AppMenuGachaList::GachaRows> AppMenuGachaList::GetGachaListIndex(int index) const {
    if (!m_gacha_list || index < 0 || index >= m_gacha_list->GetCount()) return nullptr;
    // The index is a position in the dictionary's values, not a category number; GetGachaList
    // takes the number.
    return m_gacha_list->GetValues()[index];
}

std::shared_ptr<AppMenuGachaList::GachaRows> AppMenuGachaList::GetGachaList(int category) const {
    return m_gacha_list && m_gacha_list->ContainsKey(category) ? (*m_gacha_list)[category] : nullptr;
}

int AppMenuGachaList::GetGachaExecuteTimes(int id) const {
    // -1 keeps an unlisted gacha apart from a listed one with 0 draws.
    return m_gacha_execute_list && m_gacha_execute_list->ContainsKey(id) ? (*m_gacha_execute_list)[id] : -1;
}

int AppMenuGachaList::GetGachaExecuteTimesMax(int id) const {
    return m_gacha_execute_max_list && m_gacha_execute_max_list->ContainsKey(id) ? (*m_gacha_execute_max_list)[id] : -1;
}

void AppMenuGachaList::AddGachaExecuteTimes(int id, int amount) {
    if (!m_gacha_execute_list) return;
    int* times = m_gacha_execute_list->Find(id);
    // An id that isn't listed returns here, before the badge's counts are touched. Find gives a
    // pointer to the stored value, so the addition below changes the table in place.
    if (!times) return;
    *times += amount;
    AppMenuGachaEventManager::GetInstance().AddUserExecutedTimes(id, amount);
}

bool AppMenuGachaList::HasExecuteTimes(const Gacha* master, const AppGachaListData* reply) {
    if (!master || !reply) return false;
    // With a limit of 5, a count of 4 passes and 5 doesn't.
    return master->exectimes_each_user == 0 || reply->m_user_executed_times < master->exectimes_each_user;
}

int AppMenuGachaList::CompareFunc(const std::shared_ptr<Gacha>& front, const std::shared_ptr<Gacha>& back) {
    // A negative result puts front first: priorities 1 and 3 give -2. Both pointers must be
    // non-null, which Initialize ensures by leaving null rows out before the sort.
    if (front->priority != back->priority) return front->priority - back->priority;
    return front->id - back->id;
}
