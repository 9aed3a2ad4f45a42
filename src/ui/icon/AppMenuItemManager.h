#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "storage/AppItemData.h"

class Sprite;

/// What a screen shows of an item. For a null record, or an item without a master row, that is empty or 0.
namespace AppMenuItemHelper {

using Item = std::shared_ptr<AppItemDataBase>;

std::string GetItemName(const Item& item);
std::string GetItemDetail(const Item& item);
std::string GetItemResourceStr(const Item& item);
int GetItemNum(const Item& item);

/// How many the player owns. Support cards and rank names are counted all together, whatever the id.
int GetPossessionItemNum(const Item& item);
int GetPossessionItemNum(AppDataConst::eItemKind kind, int item_id);
int GetPossessionItemNum(int item_id);

} // namespace AppMenuItemHelper

/// Loads the names and icons of a whole list of items at once, and keeps them under a handle until that is destroyed.
class AppMenuItemManager : public vqBase {
public:
    using eItemKind = AppDataConst::eItemKind;

    static AppMenuItemManager& GetInstance();

    /// Handles start at 1. A null list gives 0, which stands for none.
    template <std::derived_from<AppItemDataBase> Item>
    int CreateSprites(const Array<std::shared_ptr<Item>>& items) {
        if (!items) return 0;
        std::vector<Key> keys;
        for (const auto& item : items) {
            if (item) keys.push_back(MakeKey(item->GetItemKind(), item->GetItemId()));
        }
        return CreateSet(keys);
    }

    Ref<Sprite> GetSprite(int handle, eItemKind kind, int id) const;

    /// Absent for an unknown handle, and empty for an unknown item.
    std::optional<std::string> GetName(int handle, eItemKind kind, int id) const;

    void DestroySprites(int handle);
    void Destroy();
    void Dispose() override { Destroy(); }

private:
    using Key = std::pair<eItemKind, int>;

    struct stItemInfo {
        std::string name;
        std::string resource_str;
        Ref<Sprite> sprite;
    };
    using AppItemSpriteList = std::map<Key, stItemInfo>;

    static Key MakeKey(eItemKind kind, int id);
    static AppItemSpriteList ReadMasters(const std::vector<Key>& keys);

    int CreateSet(const std::vector<Key>& keys);

    int m_managed_handle = 0;
    std::map<int, AppItemSpriteList> m_item_image_list;
};
