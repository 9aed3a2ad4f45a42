/*
 * Builds an item from three keys of one JSON object, each read as an int and passed on to
 * `InitItem`.
 */
#include "net/http/Records.h"

#include "schema/AppDataUtil.h"
#include "storage/AppItemData.h"

std::shared_ptr<AppItemData> ReadItem(const Json& source) {
    using AppDataUtil::GetIntValue;
    const auto item = Make<AppItemData>();
    item->InitItem(GetIntValue(source, "item_kind"), GetIntValue(source, "item_id"),
                   GetIntValue(source, "item_amount"));
    return item;
}
