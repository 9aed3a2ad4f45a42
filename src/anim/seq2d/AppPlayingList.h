#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "anim/seq2d/App2DAnimSeqAssets.h"
#include "base/Delegate.h"
#include "framework/container/vqDictionary.h"
#include "framework/vqFlag.h"

namespace App2DAnimSeq {

/// When a recorded effect or sound is stopped: on a skip, on the next play, or when a jump back undoes its command.
enum class eClearFlag { OnSkip, OnPlay, Revert };

/// The effects or sounds that a sequence started, by handle, grouped by the command record that started each. It stops
/// nothing itself: its delete callback does.
template <class HandleType>
class AppPlayingList : public vqBase {
public:
    using OnDelete = Delegate<void(HandleType)>;
    using Handles = vqList<HandleType>;

    explicit AppPlayingList(OnDelete ondelete) : m_ondelete(std::move(ondelete)) {}

    void Dispose() override {
        m_list.Dispose();
        m_ondelete = nullptr;
    }

    void Add(const CommandRef& command, HandleType handle, std::initializer_list<eClearFlag> flags) {
        vqFlag clear_flag;
        for (const eClearFlag each : flags) clear_flag.On(each);
        Add(command, handle, clear_flag);
    }

    void Add(const CommandRef& command, HandleType handle, const vqFlag& clear_flag) {
        if (!m_list.ContainsKey(command)) m_list.Add(command, Handles(Handles::DEFAULT_CAPACITY));
        m_list.Find(command)->Add(handle);
        m_clear_flags.Add(handle, clear_flag);
    }

    void ChangeClearFlag(HandleType handle, eClearFlag flag, bool avtive) {
        if (vqFlag* flags = m_clear_flags.Find(handle)) flags->Set(flag, avtive);
    }

    void ClearOnSkip() { DeleteFlagged(eClearFlag::OnSkip); }
    void ClearOnPlay() { DeleteFlagged(eClearFlag::OnPlay); }

    void ClearRevertFromCommand(const CommandRef& command) {
        if (Handles* handles = m_list.Find(command)) DeleteFrom(*handles, eClearFlag::Revert);
    }

    /// Every handle, whatever its flags.
    void Clear() {
        for (int i = 0; i < m_list.GetCount(); ++i) DeleteFrom(m_list.GetValues()[i], std::nullopt);
        for (int i = 0; i < m_list.GetCount(); ++i) m_list.GetValues()[i].Clear();
        m_list.Clear();
    }

    /// Every handle of the commands that `match` accepts, whatever its flags. The commands stay, without handles.
    template <class Match>
    void DeleteAll(const Match& match) {
        for (int i = 0; i < m_list.GetCount(); ++i) {
            if (!match(m_list.GetKeys()[i])) continue;
            DeleteFrom(m_list.GetValues()[i], std::nullopt);
            m_list.GetValues()[i].Clear();
        }
    }

    /// How many handles are recorded for the command.
    int CountOf(const CommandRef& command) const {
        const int index = m_list.GetKeys().IndexOf(command);
        return index < 0 ? 0 : m_list.GetValues()[index].GetCount();
    }

private:
    void DeleteFlagged(eClearFlag flag) {
        for (int i = 0; i < m_list.GetCount(); ++i) DeleteFrom(m_list.GetValues()[i], flag);
    }

    /// From the last handle to the first, so that a removal leaves those still to visit in their places.
    void DeleteFrom(Handles& handles, std::optional<eClearFlag> flag) {
        for (int i = handles.GetCount() - 1; i >= 0; --i) {
            if (i >= handles.GetCount()) continue;
            const HandleType handle = handles[i];
            if (flag) {
                const vqFlag* flags = m_clear_flags.Find(handle);
                if (!flags || !flags->Check(*flag)) continue;
            }
            Delete(handle, handles);
        }
    }

    void Delete(HandleType handle, Handles& handles) {
        m_ondelete(handle);
        handles.Remove(handle);
        m_clear_flags.Remove(handle);
    }

    vqDictionary<CommandRef, Handles> m_list{vqList<CommandRef>::DEFAULT_CAPACITY};
    vqDictionary<HandleType, vqFlag> m_clear_flags{vqList<HandleType>::DEFAULT_CAPACITY};
    OnDelete m_ondelete;
};

using AppEffectList = AppPlayingList<int64_t>;
using AppAudioList = AppPlayingList<int>;

} // namespace App2DAnimSeq
