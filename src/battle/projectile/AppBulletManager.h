#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Delegate.h"
#include "battle/projectile/AppBullet.h"
#include "battle/projectile/AppBulletObjectData.h"
#include "engine/scene/Ref.h"
#include "framework/vqRoutine.h"

class AppBattleLoader;
class AppBulletBattleView;
class AppModelBase;
struct stSeqParam_CreateBullet;

/// Owns the battle's projectiles: a pool of twenty that it hands out, starts, runs each battle frame between the
/// fighters' main step and the hit pass, and takes back when they finish. It also loads the projectile list and the
/// objects that this battle's fighters can fire, and finds a projectile for a hit that a peer reports.
class AppBulletManager : public vqBase {
public:
    static constexpr int BULLET_MAX = 20;

    struct stLoadModelInfo {
        std::shared_ptr<AppModelBase> mdl;
        int pl_id = -1;
        bool is_sub = false;
    };

    using OnLoaded = Delegate<void()>;
    /// Said when the loading cannot finish, so that the battle can give up visibly instead of waiting.
    using OnLoadFailed = Delegate<void(std::string_view reason)>;

    /// The manager asks the battle through `battle`, and sees nothing once it is gone.
    explicit AppBulletManager(std::weak_ptr<AppBulletBattleView> battle = {});

    void SetBattle(std::weak_ptr<AppBulletBattleView> battle) { m_battle = std::move(battle); }
    /// Null once the battle is gone.
    std::shared_ptr<AppBulletBattleView> GetBattle() const { return m_battle.lock(); }

    /// Per battle: twenty free bullets.
    void Initialize();
    /// Per battle: the bullets and the loaded data go; the manager stays.
    void Release();
    void Dispose() override;

    /// Loads the projectile list and the objects of this battle's fighters; `loaded` runs once all are there, and
    /// `failed` instead when the list or the battle's setting is missing.
    void LoadBulletData(OnLoaded loaded, OnLoadFailed failed = {});
    bool IsLoaded() const { return m_BulletData != nullptr; }

    /// Null when the pool is full, before the list is loaded, or for a row that the list lacks.
    std::shared_ptr<AppBullet> CreateBullet(int bullettype, int ownerid, int gid, int64_t actioncount, Vector3 pos,
                                            Vector3 dir, Vector3 atkdir, Vector3 scl, Vector3 eff_rot, Vector3 atk_rot,
                                            float atkrate, int category, int seq_idx, int mot_hash, int mot_chg_id);
    std::shared_ptr<AppBullet> CreateBullet(const stSeqParam_CreateBullet& record);

    /// The frame pass.
    void Execution();

    void DeleteBullet(AppBullet& blt);
    void DeleteBulletAll();

    int GetBulletBufferNum() const { return m_IsInit ? BULLET_MAX : 0; }
    /// Null outside the pool or for a free slot.
    std::shared_ptr<AppBullet> GetBullet(int idx) const;
    int GetBulletNum() const { return m_BulletNum; }
    /// The first bullet of that sequence command, finished or not; the motion hash takes no part.
    std::shared_ptr<AppBullet> GetBulletSync(int seq_idx, int mot_hash, int mot_chg_id) const;
    std::shared_ptr<const AppBulletParam> GetBulletParam(int bullettype) const;

    /// An object for the bullet row, or null (Algorithms in the object records' comments).
    std::shared_ptr<AppBulletObjectData> GetBulletData(int blt_id);
    void EndUseBulletData(const std::shared_ptr<AppBulletObjectData>& data);
    const std::vector<std::shared_ptr<AppBulletObjectData>>& GetBulletDataList() const { return m_BulletDataList; }

    /// For the list's editors and tests: the list to use, as if it had been loaded.
    void SetBulletData(Ref<AppBulletParamScriptable> data) { m_BulletData = data; }

private:
    /// Finds the loaded models of the battle's members.
    std::vector<stLoadModelInfo> CollectModels() const;
    void RequestObjects(const stLoadModelInfo& info, bool& requested_characters);
    Routine LoadRoutine();
    void FinishLoading();
    void ReleaseBulletData();
    void Fail(std::string_view reason);
    bool RunStarted(int slot, bool& waiting);

    std::weak_ptr<AppBulletBattleView> m_battle;

    bool m_IsInit = false;
    int m_BulletNum = 0;
    std::vector<std::shared_ptr<AppBullet>> m_BulletArray;
    std::shared_ptr<AppBattleLoader> m_BulletLoader;
    OnLoaded m_OnLoaded;
    OnLoadFailed m_OnLoadFailed;
    Ref<AppBulletParamScriptable> m_BulletData;
    std::vector<std::shared_ptr<AppBulletObjectData>> m_BulletDataList;
    Ref<vqRoutine> m_loading_routine;
};
