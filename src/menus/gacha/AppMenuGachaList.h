#pragma once

#include <memory>

#include "framework/container/vqDictionary.h"
#include "framework/container/vqList.h"
#include "storage/rows/RowsFwd.h"
#include "storage/rows/ShopRows.h"

struct AppGachaListData;

/// The gachas that the player may draw now, by category, as the server listed them when the gacha room was entered.
/// A category stands where its best gacha does; a gacha without draws left is not among them.
class AppMenuGachaList {
public:
    using Gacha = AppDbTable::AppMasterGachaData;
    using GachaRows = vqList<std::shared_ptr<Gacha>>;

    /// The tutorial's one gacha costs nothing.
    static constexpr int TUTORIAL_GACHA_GEM_NUM = 0;

    static AppMenuGachaList& GetInstance();

    /// From the server's list: an empty or missing one leaves no tables.
    void Initialize(const ::Rows<AppGachaListData>& reply);
    void InitializeForTutorial();
    void Create();
    void Clear();
    void Release();
    void Destroy() { Release(); }

    /// -1 while there are no tables.
    int GetGachaCount() const;

    /// The gachas of the index-th category, or null.
    std::shared_ptr<GachaRows> GetGachaListIndex(int index) const;
    std::shared_ptr<GachaRows> GetGachaList(int category) const;

    // -1 for a gacha that isn't listed.
    int GetGachaExecuteTimes(int id) const;
    int GetGachaExecuteTimesMax(int id) const;

    /// Counts draws of a listed gacha, here and for the badge.
    void AddGachaExecuteTimes(int id, int amount);

    /// Whether the player may draw it again: it has no limit, or draws are left.
    static bool HasExecuteTimes(const Gacha* master, const AppGachaListData* reply);

    /// By priority, then by id.
    static int CompareFunc(const std::shared_ptr<Gacha>& front, const std::shared_ptr<Gacha>& back);

private:
    std::unique_ptr<vqDictionary<int, std::shared_ptr<GachaRows>>> m_gacha_list;
    std::unique_ptr<vqDictionary<int, int>> m_gacha_execute_list;
    std::unique_ptr<vqDictionary<int, int>> m_gacha_execute_max_list;
};
