#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/time/AppTimer.h"
#include "battle/cpu/AppCpuCharaParam.h"
#include "battle/cpu/AppCpuParam.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "framework/vqBase.h"

/// One team member's rule table in play: the rows of its asset with what each has been through (how many searches it
/// still sits out, how long since it was taken), the row being carried out, and the views of the own fighter and the
/// target that the rows are judged against. The computer opponent asks it for an action whenever it needs one.
class AppCpuParamList : public vqBase {
public:
    /// The table every character falls back to.
    static constexpr std::string_view CMN_CPU_PARAM_LIST_PATH = "CPU_00_CMN00";
    /// The table of the tutorial's opponent.
    static constexpr std::string_view TUTORIAL_CPU_PARAM_LIST_PATH = "CPU_00_TUTORIAL";

    enum class eTargetType { None, Player, Gimmick, Item };

    /// A row of the base or the cut-in list, with its wait count and the time since it was taken.
    struct stCheckParam {
        const AppCpuParam* param = nullptr;
        int32_t now_wait = 0;
        std::shared_ptr<AppTimer> now_time;
    };

    /// Takes the loaded asset of that name, or the common table when it isn't loaded. True only for the asset asked
    /// for; a table on the common asset still works.
    bool Initialize(std::string_view data_path, int my_side);
    /// False without an asset.
    bool Initialize(Ref<AppCpuParamListScriptable> data, int my_side);
    void Dispose() override;
    /// Advances the rows' timers: every frame, for the table in use.
    void Execute();

    /// The first base row that fires, after the row being carried out has had its chance to go on.
    AppCpu::eThinkState CheckAction_Base();
    /// The first cut-in row that fires.
    AppCpu::eThinkState CheckAction_CutIn();
    AppCpu::eThinkState CheckAction(std::vector<stCheckParam>& list, bool is_con_nex);
    /// The repeat of the row being carried out, or its follow-up when that may be taken now.
    AppCpu::eThinkState CheckAction_ConnectNext();

    const AppCpuParam* GetExecActionParam() const { return m_ExecActionParam; }
    void ClearExecActionParam();
    int GetExecActionCnt() const { return m_ExecActionCnt; }

    void SetNowCharaParam(const AppCpu::stCharaParam& param) { m_NowCharaParam.Copy(param); }
    void SetNowTargetParam(const AppCpu::stCharaParam& param) { m_NowTargetParam.Copy(param); }
    /// Any other side of 0 to 3 becomes the target; anything else answers false and changes nothing.
    bool ChangeTargetPlayer(int side, const AppCpu::stCharaParam& ta_prm);
    void ClearTarget();
    /// Gimmicks and items are no targets of the rows.
    bool SetTargetGimmick(int /*id*/) { return false; }
    bool SetTargetItem(int /*id*/) { return false; }
    void SetDistNear(float dist) { m_DistNear = dist; }
    void SetDistFar(float dist) { m_DistFar = dist; }
    float GetDistNear() const { return m_DistNear; }
    float GetDistFar() const { return m_DistFar; }
    eTargetType GetTargetType() const { return m_TargetType; }
    int GetTargetParam() const { return m_TargetParam; }
    /// The target's position while a player is targeted, else zero.
    Vector3 GetTargetPos() const;
    const Ref<AppCpuParamListScriptable>& GetDataList() const { return m_DataList; }
    const std::string& GetDataListPath() const { return m_DataListPath; }
    const std::vector<stCheckParam>& GetParamList() const { return m_ParamList; }
    const std::vector<stCheckParam>& GetCutInList() const { return m_CutInList; }

    // Conditions of a row

    bool CheckParamCondtion(const AppCpuParam* param, const AppCpu::stCharaParam& cha_prm, Vector3 tar) const;
    /// Whether the row's action can be carried out now, and with `chk_connect` its follow-ups too.
    bool CheckEnableAction(const AppCpuParam& param, bool chk_connect) const;
    static bool CheckCpuLecel(const AppCpuParam& param, AppCpu::eLevel lv);
    bool CheckMyRank(const AppCpuParam& param) const { return CheckRank(param.my_rank, m_MySide); }
    bool CheckTargetRank(const AppCpuParam& param) const { return CheckRank(param.ta_rank, m_TargetParam); }
    bool CheckRank(AppCpuParam::eRank rank, int side) const;
    /// `rank` against a 0-based place `a` among `n` active teams.
    static bool CheckRank(AppCpuParam::eRank rank, int a, int n);
    bool CheckMyLife(const AppCpuParam& param, float hp, float hp_max) const;
    bool CheckTargetLife(const AppCpuParam& param, float hp, float hp_max) const;
    static bool CheckLife(float under, float over, float hp, float hp_max);
    static bool CheckMyStock(const AppCpuParam& param, int stock);
    static bool CheckTargetStock(const AppCpuParam& param, int stock);
    static bool CheckScore(const AppCpuParam& param, int my_score, int ta_score);
    bool CheckTargetAction(const AppCpuParam& param) const;
    bool CheckDistDir(const AppCpuParam& param, Vector3 pos, Vector3 dir, Vector3 tar, float near, float far,
                      int obj_idx) const;
    /// `eDistDir` bits of the target's distance band.
    int CheckDist(Vector3 pos, Vector3 tar, float near, float far, int obj_idx) const;
    /// `eDistDir` bits of the target's direction.
    static int CheckDir(Vector3 pos, Vector3 dir, Vector3 tar, float width);
    static bool CheckMyCondtion(const AppCpuParam& /*param*/) { return true; }
    static bool CheckTargetCondtion(const AppCpuParam& /*param*/) { return true; }

    /// The think state that matches what the fighter of the view is doing.
    static AppCpu::eThinkState PlayerStateToThinkType(const AppCpu::stCharaParam& param);

private:
    static std::vector<stCheckParam> MakeCheckList(const Array<AppCpuParam>& rows);
    static bool IsLiveStock(int mode, int stock, int limit);
    /// Whether every follow-up of the chain from `next_action` can be carried out. A chain that leads back to a row
    /// it already passed stops there, as if it had ended.
    bool CheckEnableChain(int32_t next_action) const;
    bool CheckEnableAction(const AppCpuParam& param) const;

    Ref<AppCpuParamListScriptable> m_DataList;
    std::string m_DataListPath;
    std::vector<stCheckParam> m_ParamList;
    std::vector<stCheckParam> m_CutInList;
    const AppCpuParam* m_ExecActionParam = nullptr;
    int32_t m_ExecActionCnt = 0;
    int32_t m_MySide = -1;
    eTargetType m_TargetType = eTargetType::None;
    int32_t m_TargetParam = -1;
    float m_DistNear = 6;
    float m_DistFar = 12;
    AppCpu::stCharaParam m_NowCharaParam;
    AppCpu::stCharaParam m_NowTargetParam;
};
