#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "anim/seq3d/App3DAnimationListScriptable.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/cpu/AppCpuManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/projectile/AppBulletManager.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/team/AppPlayer.h"
#include "effects/AppEffectManager.h"
#include "engine/Application.h"
#include "engine/assets/Bundle.h"
#include "storage/bundles/AppAssetBundleLoad.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/GeneralRows.h"
#include "support/TestBundles.h"
#include "support/TestProgress.h"
#include "support/TestTables.h"
#include "support/UiTest.h"

/// A battle that runs in the running game's frame loop, without a battle flow and without drawing. A test fills the
/// setting (stage, teams, fighters, rule, seed), starts the battle, and steps it; the battle manager runs its own
/// frame as the game does.
///
///     Team(setting, 0, {.chara_1 = 2});
///     Team(setting, 1, {.chara_1 = 6, .cpu = true});
///     StartBattle();
///     Step(30);
///
/// The master tables are the shipped ones; a test may put rows of its own once `SetUp` has run.
class BattleTest : public UiTest {
protected:
    struct TeamSetup {
        int chara_1 = 2;
        int chara_2 = -1;
        int stock = 2;
        int group = 0;
        bool cpu = false;
        AppCpu::eLevel level = AppCpu::eLevel::Normal;
    };

    void SetUp() override {
        InstallMasterTables();
        InstallPackageBundles();
        UiTest::SetUp();
        // The title reads the package until its first download; here the downloads are in place already.
        AppAssetBundleHelper::SetPathPersistent();
        // A battle of a player who has been through the tutorial; a test of the tutorial says otherwise.
        SetTutorialFinished(true);
        setting.Clear();
        // The game seeds a battle from the clock; a test's battle goes the same way every time.
        setting.m_RandomSeed = 1;
    }

    void TearDown() override {
        AppBattleManager::SetPhase(AppBattleManager::ePhase::ToMenu);
        AppBattleManager::GetInstance().BattleRelease();
        UiTest::TearDown();
    }

    /// Three fighters whose figures come with their animations, as ids 1 to 3.
    static void PutFighters() {
        PutRows(std::vector<AppDbTable::CharaRecord>{{.id = 1, .resource_idstr = "ren"},
                                                     {.id = 2, .resource_idstr = "mabel"},
                                                     {.id = 3, .resource_idstr = "tove"}});
    }

    static void Team(AppBattleSetting& into, int team, const TeamSetup& setup) {
        AppBattleSetting::stTeamSetting& slot = into.m_TeamSetting[team];
        slot.characterId_1 = setup.chara_1;
        slot.characterId_2 = setup.chara_2;
        slot.stock = setup.stock;
        slot.group = setup.group;
        slot.bcpu = setup.cpu;
        slot.cpu_level = setup.level;
    }

    /// Loads what the battle needs as the loading section does, then begins it as the begin section does, and lets
    /// the fight start: the phase is `Main` and the clock runs.
    void StartBattle(int control_team = 0) {
        AppBattleManager& battle = AppBattleManager::GetInstance();
        AppBattleManager::SetPhase(AppBattleManager::ePhase::Loding);
        bool loaded = false;
        AppBattleManager::LoadCmn(Bind(&battle, [&loaded] { loaded = true; }));
        driver.WaitUntil([&] { return loaded; }, "the battle's common assets");
        bool cpu_loaded = false;
        const auto cpu = AppBattleManager::GetCpuManager();
        cpu->Load(Bind(&battle, [&cpu_loaded] { cpu_loaded = true; }));
        driver.WaitUntil([&] { return cpu_loaded; }, "the computer opponents' tables");
        driver.WaitUntil([&] { return battle.IsDoneRequestCreatePlayerModel(); }, "the fighters' models");
        bool bullets_loaded = false;
        AppBattleManager::GetBulletManager()->LoadBulletData(
            Bind(&battle, [&bullets_loaded] { bullets_loaded = true; }));
        driver.WaitUntil([&] { return bullets_loaded; }, "the projectiles");
        const std::string stage_name = StageNameOf(setting.m_StageID);
        bool stage_loaded = false;
        AppBattleManager::GetStageManager()->LoadParam(stage_name, Bind(&battle, [&] { stage_loaded = true; }));
        driver.WaitUntil([&] { return stage_loaded; }, "the stage");
        AppBattleManager::GetStageManager()->Create(stage_name);
        battle.BattleInitialize();
        battle.CreatePlayer(control_team);
        cpu->AfterInitialize();
        battle.DeleteRequestCreatePlayerModel();
        AppBattleManager::SetPhase(AppBattleManager::ePhase::Main);
        if (const auto clock = AppBattleManager::GetTimeManager()) clock->SetUpdate(true);
    }

    /// Loads the effects of the setting's fighters and the common ones, as the loading section does; a battle
    /// started without them shows no effect.
    void LoadEffects() {
        InstallDownloaded(BundleLayout::eCategory::EffectData, "EffectData");
        InstallDownloaded(BundleLayout::eCategory::EffectBlueprint, "EffectBlueprint");
        bool loaded = false;
        AppEffectManager::LoadBattleResource(
            setting, Bind(&AppBattleManager::GetInstance(), [&loaded](int64_t) { loaded = true; }));
        driver.WaitUntil([&] { return loaded; }, "the effects");
    }

    void Step(int frames = 1) { driver.Frames(frames); }

    /// Steps until `done` holds, at most `limit` frames; whether it did.
    bool StepUntil(const std::function<bool()>& done, int limit) {
        for (int n = 0; n < limit; ++n) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    /// The fighter that a team has on the stage now.
    static std::shared_ptr<AppCharacterBase> Fighter(int team) {
        const auto player = AppBattleManager::GetActivePlayer(team);
        return player ? player->GetCharacter() : nullptr;
    }

    /// The layout that the loading section loads for a stage id: its master row's, or the training yard's.
    static std::string StageNameOf(int stage_id) {
        const auto row = AppLocalDbUtil::QueryData<AppDbTable::AppMasterStageData>(stage_id);
        return row && !row->resource_idstr.empty() ? row->resource_idstr : "SCR04_01";
    }

    /// The shipped bundles as a finished download leaves them, with a small stand-in for the fighters' common
    /// animation list while the content does not hold one.
    static void InstallPackageBundles() {
        using enum BundleLayout::eCategory;
        AppAssetBundleHelper::SetPathPersistent();
        // The fighters' models, animations, projectiles and computer tables are downloads, as the server hands them
        // out.
        for (const auto& [category, folder] :
             {std::pair{Model, "Model"}, std::pair{Animation, "Animation"}, std::pair{CpuData, "CpuData"},
              std::pair{BGModel, "BGModel"}, std::pair{StageList, "StageList"}, std::pair{ItemRate, "ItemRate"},
              std::pair{Bullet, "Bullet"}}) {
            InstallDownloaded(category, folder);
        }
        const auto install_missing = [](BundleLayout::eCategory category, const std::string& name,
                                        const std::string& extension, Bytes content) {
            const auto file = BundleLayout::GetFileName(name);
            if (std::filesystem::exists(AppAssetBundleHelper::GetDirectoryPath(category) / file)) return;
            InstallBundle(category, name, extension, std::move(content));
        };
        install_missing(Animation, "00_CMN00_AnimationList", ".asset",
                        R"({"type": "App3DAnimationListScriptable", "STATE": ["idle"]})");
    }

    /// The bundles of a category as a finished download leaves them.
    static void InstallDownloaded(BundleLayout::eCategory category, const char* folder) {
        const std::filesystem::path from = Application::GetContentFolder() / "bundles" / folder;
        const std::filesystem::path to = AppAssetBundleHelper::GetDirectoryPath(category);
        std::filesystem::create_directories(to);
        for (const auto& bundle : std::filesystem::directory_iterator(from)) {
            std::filesystem::copy_file(bundle.path(), to / BundleLayout::GetFileName(bundle.path().stem().string()),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    /// A fighter's own animation list, as a battle loads it; its bundle stays loaded until the test ends.
    Ref<vqAnimationEngine::App3DAnimationListScriptable> LoadAnimationList(const std::string& resource) {
        const std::string name = resource + "_AnimationList";
        bool done = false;
        std::shared_ptr<Bundle> found;
        vqRoutine::Execution(AppAssetBundleLoad::Manager::GetInstance().RequestAsync(
            name, BundleLayout::eCategory::Animation,
            Bind(&AppBattleManager::GetInstance(),
                 [&](const std::string&, auto, const std::shared_ptr<Bundle>& b, int) {
                     found = b;
                     done = true;
                 })));
        driver.WaitUntil([&] { return done; }, name);
        m_held_bundles.push_back(found);
        return found ? found->Find<vqAnimationEngine::App3DAnimationListScriptable>(name) : nullptr;
    }

    /// The manager's own setting, which the battle reads.
    AppBattleSetting& setting = *AppBattleManager::GetInstance().GetSetting();

private:
    std::vector<std::shared_ptr<Bundle>> m_held_bundles;
};
