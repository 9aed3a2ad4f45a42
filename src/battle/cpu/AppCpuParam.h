#pragma once

#include <cstdint>
#include <string_view>

#include "base/Array.h"
#include "battle/cpu/AppCpuLevel.h"
#include "battle/cpu/AppCpuThinkState.h"
#include "engine/scene/Fields.h"
#include "framework/util/vqUtillity.h"

/// One rule of a computer opponent's tactics: an action, the conditions under which it may be taken, its chance, its
/// cool-down and the rule that may follow it. A 0 (or `None`) in a condition is no condition; percentages are of the
/// maximum, 0 to 100.
class AppCpuParam {
public:
    static constexpr int32_t NONE_ID = 0;
    static constexpr std::string_view VERSION = "v170621";

    /// The own or the target team's place in the score ranking.
    enum class eRank : uint8_t { None, Top, Not_Top, Lowest, Not_Lowest, High, Low, Middle };
    /// How a count compares: at most (`Ander`) or at least (`Over`).
    enum class eAnderOver : uint8_t { Ander, Over };
    enum class eCondtion { None = 0, MAX = 16 };
    /// Bits of `ta_dist_dir`.
    enum eDistDir : uint8_t {
        Near = 1,
        Middle = 2,
        Far = 4,
        Front = 8,
        Back = 16,
        Up = 32,
        Down = 64,
        Perfect = 128,
        Dist = Near | Middle | Far,
        Dir = Front | Back | Up | Down,
    };
    enum eDistDirIdx { Idx_Near, Idx_Middle, Idx_Far, Idx_Front, Idx_Back, Idx_Up, Idx_Down, Idx_Perfect };

    static void Describe(Fields<AppCpuParam>& fields);

    void Clear() { *this = AppCpuParam(); }
    void Copy(const AppCpuParam& param) { *this = param; }

    /// Whether the row applies at that level: the level's bit of `my_level`.
    bool CheckMyLevel(AppCpu::eLevel lv) const;
    /// Sets or clears the bits of a group of levels: the two easy ones together, `Normal` alone, and the strong ones
    /// with the auto mode.
    void SetMyLevel(AppCpu::eLevel lv, bool sw);

    int32_t id = NONE_ID;
    eRank my_rank = eRank::None;
    float my_life_under = 0;
    float my_life_over = 0;
    /// Not evaluated.
    int32_t my_condtion = 0;
    uint8_t my_stock = 0;
    /// `Over`: the stock is at least `my_stock`; `Ander`: at most; any other value: no condition.
    uint8_t my_stock_over = 0;
    /// Bit n for level n; 0 for every level.
    uint8_t my_level = 0;
    eRank ta_rank = eRank::None;
    int32_t ta_score = 0;
    uint8_t ta_score_over = 0;
    /// `eDistDir` bits.
    uint8_t ta_dist_dir = 0;
    /// The width of the direction band; 0 for none.
    float ta_dist_widht = 0;
    /// What the target is doing, as the think state it stands for.
    AppCpu::eThinkState ta_action = AppCpu::eThinkState::None;
    float ta_life_under = 0;
    float ta_life_over = 0;
    /// Not evaluated.
    int32_t ta_condtion = 0;
    uint8_t ta_stock = 0;
    uint8_t ta_stock_over = 0;
    /// Above 0, the row applies only while no more of the battle's time than this is left.
    float time = 0;
    /// The chance that an eligible row is taken; 100 or more always.
    uint8_t percent = 0;
    AppCpu::eThinkState action = AppCpu::eThinkState::None;
    /// How many times the action runs in a row.
    uint8_t act_count = 0;
    /// The action's time limit; for an `Idle` row, the wait. 0 leaves it to the action.
    float act_time = 0;
    /// Searches the row sits out after it was taken.
    uint8_t wait_count = 0;
    /// Seconds after it was taken before it may be taken again.
    float wait_time = 0;
    /// The follow-up row in the asset's follow-up list, `NONE_ID` for none.
    int32_t next_action = NONE_ID;
};

/// A character's rule table as it comes with the game data: the rules in priority order, the follow-ups reached only
/// by chaining, and the cut-in rules that may interrupt any action.
class AppCpuParamListScriptable : public vqScriptableBase {
public:
    static void Describe(Fields<AppCpuParamListScriptable>& fields);

    // By index: null outside the list.
    const AppCpuParam* GetParam(int idx) const { return At(m_ParamList, idx); }
    const AppCpuParam* GetNext(int idx) const { return At(m_NextList, idx); }
    const AppCpuParam* GetCutIn(int idx) const { return At(m_CutInList, idx); }
    int GetParamLength() const { return m_ParamList.Length(); }
    int GetNextLength() const { return m_NextList.Length(); }
    int GetCutInLength() const { return m_CutInList.Length(); }

    // By id: the first row with it, null for none.
    const AppCpuParam* GetParamId(int id) const { return Find(m_ParamList, id); }
    const AppCpuParam* GetNextId(int id) const { return Find(m_NextList, id); }
    const AppCpuParam* GeCutInId(int id) const { return Find(m_CutInList, id); }
    /// The base rows first, then the cut-ins, then the follow-ups.
    const AppCpuParam* GetId(int id) const;

    Array<AppCpuParam> m_ParamList;
    Array<AppCpuParam> m_NextList;
    Array<AppCpuParam> m_CutInList;

private:
    static const AppCpuParam* At(const Array<AppCpuParam>& list, int idx);
    static const AppCpuParam* Find(const Array<AppCpuParam>& list, int id);
};
