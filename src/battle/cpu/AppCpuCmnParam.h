#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Array.h"
#include "battle/cpu/AppCpuLevel.h"
#include "engine/scene/Fields.h"
#include "framework/util/vqUtillity.h"

/// When a computer opponent reconsiders its target, and how it weighs the candidates.
class AppCpuChangeTargetParam {
public:
    enum class eCheckDist : uint8_t { None, Near, Far };
    enum class eCheckHP : uint8_t { None, Hp_Red, Hp_Yellow, Hp_Green, MyHp_Over, MyHp_Ander };
    enum class eCheckScore : uint8_t { None, High, Low, MyScore_Over, MyScore_Ander };
    enum class eCheckStock : uint8_t { None, High, Low, MyStock_Over, MyStock_Ander };

    /// One way of scoring the candidates: the points a side earns for each condition it meets.
    struct stCheckParam {
        static void Describe(Fields<stCheckParam>& fields);
        void Clear() { *this = stCheckParam(); }
        void Copy(const stCheckParam& src) { *this = src; }

        /// With `is_1st` the first condition of each pair, else the second. Scores and ranks compare including
        /// equality, stocks without.
        bool CheckHp(bool is_1st, int my_side, int ta_side) const;
        bool CheckScore(bool is_1st, int my_side, int ta_side) const;
        bool CheckStock(bool is_1st, int my_side, int ta_side) const;

        uint8_t percent = 0;
        eCheckDist dist = eCheckDist::None;
        uint8_t dist_pt = 20;
        eCheckHP hp_1st = eCheckHP::None;
        eCheckHP hp_2nd = eCheckHP::None;
        uint8_t hp_1st_pt = 10;
        uint8_t hp_2nd_pt = 5;
        eCheckScore score_1st = eCheckScore::None;
        eCheckScore score_2nd = eCheckScore::None;
        uint8_t score_1st_pt = 10;
        uint8_t score_2nd_pt = 5;
        eCheckStock stock_1st = eCheckStock::None;
        eCheckStock stock_2nd = eCheckStock::None;
        uint8_t stock_1st_pt = 10;
        uint8_t stock_2nd_pt = 5;
    };
    /// A cleared record.
    static const stCheckParam default_param;

    static void Describe(Fields<AppCpuChangeTargetParam>& fields);
    void Clear() { *this = AppCpuChangeTargetParam(); }
    void Copy(const AppCpuChangeTargetParam& src) { *this = src; }

    /// Seconds between routine reviews.
    float chk_time = 0;
    uint8_t ta_ringout_per = 0;
    uint8_t my_ringout_per = 0;
    uint8_t damage_hit_per = 0;
    uint8_t ta_far_per = 0;
    float ta_far_time = 0;
    float ta_far_dist = 0;
    uint8_t near_per = 0;
    float near_time = 0;
    float near_dist = 0;
    /// Not read.
    uint8_t out_ground_per = 0;
    float out_ground_time = 0;
    stCheckParam chk_default;
    stCheckParam chk_hp_high;
    stCheckParam chk_hp_low;
};

inline const AppCpuChangeTargetParam::stCheckParam AppCpuChangeTargetParam::default_param{};

/// The characters that have a rule table of their own, by resource id.
class AppCpuFileList {
public:
    static void Describe(Fields<AppCpuFileList>& fields);
    void Clear() { file_list = Array<std::string>(0); }
    void Copy(const AppCpuFileList* src);
    int GetNum() const { return file_list.Length(); }
    /// By id, whether an entry holds `str`; otherwise whether `str` holds an entry.
    bool Exists(std::string_view str, bool is_id) const;

    Array<std::string> file_list;
};

/// The near and far distances by which each character's rules judge its target.
class AppCpuCheckDist {
public:
    struct stDist {
        static void Describe(Fields<stDist>& fields);

        std::string chara_id;
        float far = 0;
        float near = 0;
    };
    static inline const stDist DefaultDist{"00_CMN00", 12, 6};

    static void Describe(Fields<AppCpuCheckDist>& fields);
    void Clear() { dist_list = Array<stDist>(0); }
    void Copy(const AppCpuCheckDist* src);
    /// -1 when the id is there already, else the new entry's index.
    int Add(const std::string& id, float f, float n);
    int GetIndex(std::string_view id) const;
    /// The default distances for an id the table lacks.
    void GetDist(std::string_view id, float& far, float& near) const;

    Array<stDist> dist_list;
};

/// How much a computer opponent wants a recovery item.
class AppCpuCollectItem {
public:
    static void Describe(Fields<AppCpuCollectItem>& fields);
    void Clear() { *this = AppCpuCollectItem(); }
    void Copy(const AppCpuCollectItem* src) {
        if (src) *this = *src;
    }

    /// Items nearer than this are worth fetching.
    float prio_dist = 12;
    float prio_dist_per = 0.8f;
    /// Above this share of its HP the fighter wants no HP item, at or below the second it wants one badly.
    float hp_max = 0.66f;
    float hp_min = 0.16f;
    float sp_time = 3;
    float sp_time_min_per = 0.2f;
};

/// The parameters that all computer opponents share, as they come with the game data.
class AppCpuCmnParamScriptable : public vqScriptableBase {
public:
    static void Describe(Fields<AppCpuCmnParamScriptable>& fields);

    /// Whether a character of that resource id has a rule table of its own.
    bool Exists(std::string_view str, bool is_id) const;
    void GetCheckDist(std::string_view id, float& far, float& near) const { m_CpuCheckDist.GetDist(id, far, near); }

    AppCpuChangeTargetParam m_ChangeTargetParam;
    /// One per level column, `VeryEasy` to `VeryHard`.
    Array<AppCpu::AppCpuLavelRate> m_CpuLevelRate;
    AppCpuFileList m_CpuFileList;
    AppCpuCheckDist m_CpuCheckDist;
    AppCpuCollectItem m_CpuItem;
};
