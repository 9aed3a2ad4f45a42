/*
 * Serves three fixed tables of gacha records and finds single records in them by key. Each table
 * is a static inside its function, built on the first call and kept until the program ends, so the
 * spans and pointers handed out stay valid and nothing has to be freed. The lookups go through the
 * functions that give the whole table and share one linear search.
 */
#include "storage/master/AppDummyGachaMaster.h"

#include <algorithm>

namespace AppDummyGachaMaster {
namespace {

// Gives the first record whose `key` member equals `value`, so a later record with the same key is
// never reached.
template <class Record>
const Record* Find(std::span<const Record> records, int Record::* key, int value) {
    const auto record = std::ranges::find(records, value, key);
    return record != records.end() ? &*record : nullptr;
}

} // namespace

std::span<const AppDummyGachaMasterData> GetDummyGachaMaster() {
    static const AppDummyGachaMasterData GACHAS[] = {
        {1, "Gacha1", 1, 1, "ピックアップガチャ", "ピックアップガチャ詳細", "WebView/test.html"},
        {2, "Gacha2", 1, 1, "ゴールドガチャ", "ゴールドガチャ詳細", "WebView/test.html"},
        {3, "Gacha3", 1, 1, "イベントガチャ", "イベントガチャ詳細", "WebView/test.html"},
    };
    return GACHAS;
}

std::span<const AppDummyGachaSetMasterData> GetDummyGachaSetMaster() {
    // The values fill the members by position. Set 1 costs 4 of item 1, or 1 of item 3 as the
    // substitute; the other two have no substitute.
    static const AppDummyGachaSetMasterData SETS[] = {
        {1, 1, eGachaType::PickUp, 11, 0, 1, 4, 3, 1},
        {2, 2, eGachaType::Gold, 11, 0, 2, 100, 0, 0},
        {3, 3, eGachaType::Event, 11, 0, 4, 1, 0, 0},
    };
    return SETS;
}

std::span<const AppDummyItemData> GetDummyItemMaster() {
    static const AppDummyItemData ITEMS[] = {
        {1, "ジェム", "DummySupportIcon1"},
        {2, "ゴールド", "DummySupportIcon2"},
        {3, "チケット", "DummySupportIcon3"},
        {4, "イベントチケット", "DummySupportIcon4"},
    };
    return ITEMS;
}

const AppDummyGachaMasterData* GetDummyGachaMaster(int group_id) {
    return Find(GetDummyGachaMaster(), &AppDummyGachaMasterData::group_id, group_id);
}

const AppDummyGachaSetMasterData* GetDummyGachaSetMaster(int group_id) {
    return Find(GetDummyGachaSetMaster(), &AppDummyGachaSetMasterData::group_id, group_id);
}

const AppDummyItemData* GetDummyItemMaster(int item_id) {
    return Find(GetDummyItemMaster(), &AppDummyItemData::id, item_id);
}

} // namespace AppDummyGachaMaster
