#pragma once

#include <memory>
#include <string>

#include "anim/production/AppProductionSectionMainBase.h"
#include "menus/character/model/AppMenuCharacterCreater.h"
#include "menus/character/unlock/AppMenuCharacterUnlock.h"

class AppMenuPairCharacterInfo;
class AppProductionCharacterLocation;
class Camera;
class Sprite;

/// What plays when a fighter is unlocked: the fighter and its partner stand as black silhouettes, the colour comes
/// in, the fighter appeals, its entry voice and the commentary's line play, and its short name and works' title show.
class AppCharacterUnlockProductionController : public AppProductionSectionControllerBase {
public:
    class ProductionData : public SimpleProductionDataBase {
    public:
        /// Gives the sequence back, cancels a model request still pending and destroys the models.
        void Release() override;
        void Dispose() override;
        /// The works' title picture, whose sprite reference the data holds until it is released.
        void SetTitleSprite(const std::string& resource);

        std::shared_ptr<AppMenuPairCharacterInfo> CharaObjInfo;
        Ref<Sprite> TitleSprite;
        AppMenuCharacterUnlock::stUnlockInfo RewardInfo; ///< Borrows the fighter's row.
        int RequestID = -1;

    private:
        void ReleaseModels();

        std::string m_title_resource;
    };

    void Initialize() override;
    /// Gives back what a production that is still loading holds as well.
    void Release() override;
    void Start(CallBack on_loaded, CallBack on_ended, const AppMenuCharacterUnlock::stUnlockInfo& reward_info);
    /// Lets the loaded production play.
    void RequestMainSection();
};

class AppCharaUnlockProductionSectionLoading : public AppProductionSectionLoadingBase {
public:
    static constexpr char SEQ_PATH[] = "UI/CharacterUnlock/CharacterUnlock";
    static constexpr char MODEL_GROUP[] = "AppMenuCharacterStrength";

    enum class eState { LoadObjects, LoadModels, LoadEnd };

    using AppProductionSectionLoadingBase::AppProductionSectionLoadingBase;

    void InitializeExecution() override;
    void Execution() override;
    void Dispose() override;

    /// Loads another fighter into the same places.
    void RequestCharacterModel(const std::shared_ptr<AppDbTable::AppMasterCharaData>& master_chara);
    /// The data while it is still the section's, before loading has handed it on.
    void ReleaseLoadData();

private:
    Routine LoadModel(std::shared_ptr<AppDbTable::AppMasterCharaData> master_chara);
    void OnEndModelLoad(int handle, const std::shared_ptr<AppMenuPairCharacterInfo>& pair,
                        const AppMenuCharacterCreater::stRequestInfo& request);
    void PlaceModels();
    void SetNameAndLogo();
    void ObjectDisable(const Camera& camera);
    void SetActiveLocators(bool active);

    eState m_state = eState::LoadObjects;
    bool m_object_disable = false;
    Ref<AppProductionCharacterLocation> m_locator;
    std::shared_ptr<AppCharacterUnlockProductionController::ProductionData> m_data;
};

class AppCharaUnlockProductionSectionMain
    : public AppSimpleProductionSectionMainBase<AppCharacterUnlockProductionController::ProductionData> {
public:
    /// The first number of each trigger of "Main".
    enum class eTrigger { ShowTapText = 0, EndSilhouette = 1, Appeal = 2, Announce = 10 };

    void InitializeExecution() override;
    void Execution() override;
    void LateExecution() override;
    void OnProductionEnded() override;
    void OnCommandTrigger(App2DAnimSeq::AppRootObject& root, float time,
                          const App2DAnimSeq::CommandRef& cmd_prm) override;
    void Dispose() override;

private:
    void OnEndModelAnimation(const std::shared_ptr<AppMenuCharacterBase>& com);

    Ref<AppProductionCharacterLocation> m_locator;
};
