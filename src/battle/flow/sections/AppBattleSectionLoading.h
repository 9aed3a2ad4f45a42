#pragma once

#include <cstdint>
#include <string>

#include "battle/flow/sections/AppBattleSectionBase.h"
#include "framework/vqFlag.h"

class vqRoutine;

/// Holds a battle against other players until its realtime connection is usable.
class AppBattleSectionStartNetwork : public AppBattleSectionBase {
public:
    void InitializeExecution() override;
    void Execution() override;
    ePhase GetPhase() const override { return ePhase::Loding; }
};

/// Shows the loading screen and loads what the battle needs, one load after the other, each with its own bit.
class AppBattleSectionLoading : public AppBattleSectionBase {
public:
    enum class eFlag {
        LoadingBattle,
        LoadingEffect,
        LoadingStage,
        LoadingCharacter,
        LoadingItem,
        LoadingSound,
        LoadingSprite,
        LoadingCpu,
        LoadingBullet,
        Max
    };

    /// Stands for a stage that the master data lacks.
    static constexpr char FALLBACK_STAGE[] = "SCR04_01";

    void Initialize() override;
    void InitializeExecution() override;
    void Execution() override;
    void Terminate() override;
    ePhase GetPhase() const override { return ePhase::Loding; }

    /// A battle on its own, or one whose own realtime member is connected.
    static bool IsEnableConnection();

    void Onloaded(eFlag flag) { m_loading_flag.Off(flag); }
    void OnBattleLoaded() { Onloaded(eFlag::LoadingBattle); }
    void OnEffectLoaded(int64_t /*handle_id*/) { Onloaded(eFlag::LoadingEffect); }
    void OnStageLoaded() { Onloaded(eFlag::LoadingStage); }
    void OnItemLoaded() { Onloaded(eFlag::LoadingItem); }
    void OnSpriteLoaded() { Onloaded(eFlag::LoadingSprite); }
    void OnCpuLoaded() { Onloaded(eFlag::LoadingCpu); }
    void OnBulletLoaded() { Onloaded(eFlag::LoadingBullet); }
    void OnLoadFailed(std::string_view reason);

    void StartLoadingBattle();
    void StartLoadingEffect();
    void StartLoadingStage();
    void StartLoadingCharacter() {}
    void StartLoadingItem();
    void StartLoadingSound();
    void StartLoadingSprite();
    void StartLoadingCpu();
    void StartLoadingBullet();

    bool IsLoading(eFlag flag) const { return m_loading_flag.Check(flag); }
    bool IsAllLoaded() const;

private:
    void ShowLoadingScreen();
    Routine LoadRoutine();
    /// Waits to the end of each frame while the bit is set.
    Routine WaitLoaded(eFlag flag);

    std::shared_ptr<AppBattleSetting> m_setting;
    vqFlag m_loading_flag;
    Ref<vqRoutine> m_loading_routine;
};

/// The stage's resource name of the battle's stage id; empty without its master row.
std::string GetBattleStageName(const AppBattleSetting& setting);
