#pragma once

#include <deque>
#include <map>
#include <string>

#include "base/Delegate.h"
#include "engine/scene/Ref.h"

class SceneObject;

/// Keeps objects that are not in use, by label, first in first out. What it drops goes to the label's callback.
class AppSimpleCache {
public:
    using OnDelete = Delegate<void(const std::string& label, Ref<SceneObject> data)>;

    /// Forgets all, without callbacks.
    void Initialize() { m_chache_list.clear(); }
    void Release() { DeleteAllItem(); }

    /// A label keeps the callback and the limit of its first object. At the limit, the oldest is dropped.
    bool Regist(const std::string& label, Ref<SceneObject> data, OnDelete prg, int limit);

    /// Takes the oldest out; null if there is none.
    Ref<SceneObject> Get(const std::string& label);

    bool ResizeCache(const std::string& label, int limit);
    void DeleteArea(const std::string& label);
    void DeleteAllItem();

private:
    struct stDataInfo {
        std::string label;
        int chache_size = 0;
        OnDelete prg;
        std::deque<Ref<SceneObject>> list;
    };

    /// The label's entry, or null.
    stDataInfo* GetDataInfo(const std::string& label);

    /// Takes the object out, and hands it to the label's callback.
    bool RemoveAtItem(stDataInfo& data_info, size_t index);
    void Shrink(const std::string& label, int count);

    std::map<std::string, stDataInfo> m_chache_list;
};
