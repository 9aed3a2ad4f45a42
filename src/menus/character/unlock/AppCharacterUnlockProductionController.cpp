/*
 * Loads and plays the scene of a newly unlocked fighter in two sections that share one
 * ProductionData. Start creates the data; the loading section fills it with the sequence, the
 * title sprite and the pair of models, then hands it on through LoadComplete. The main section
 * plays the sequence, whose command triggers colour the models, start the appeal and announce the
 * fighter. Until the handover the loading section owns the data, so a release in that phase has to
 * go through ReleaseLoadData. The model load is a coroutine spread over several frames and checks
 * after its waits that its data is still the current one.
 */
#include "menus/character/unlock/AppCharacterUnlockProductionController.h"

#include <utility>

#include "anim/production/AppProductionCharacterLocation.h"
#include "app/AppMenuHelper.h"
#include "app/hierarchy/AppHierarchy.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/vqRoutine.h"
#include "menus/character/model/AppMenuCharacterCreateHelper.h"
#include "menus/character/model/AppMenuPairCharacterInfo.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/master/AppMasterWorksDataHelper.h"
#include "storage/rows/CharacterRows.h"
#include "ui/text/AppTextComponent.h"
#include "ui/widgets/AppUIObjectNameList.h"

namespace {

using Controller = AppCharacterUnlockProductionController;
using Loading = AppCharaUnlockProductionSectionLoading;
using Main = AppCharaUnlockProductionSectionMain;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;
using eCmdFuncIdx = App2DAnimSeq::eCmdFuncIdx;

constexpr char LOCATION_OBJECT[] = "CharacterLocation";
constexpr char EFFECT_OBJECT[] = "CharacterUnlockEffect";
constexpr char TAP_TEXT[] = "TapText";
constexpr char APPEAL[] = "Appeal";
constexpr char IDLE[] = "Idle";
constexpr float APPEAL_FADE_TIME = 0.1f;
/// Where the models' effects wait, out of sight, while the models are silhouettes.
constexpr Vector3 EFFECTS_AWAY{0, -1000, 0};

Ref<AppProductionCharacterLocation> FindLocation(const App2DAnimSeqObjectBase& sequence) {
    const Ref<SceneObject> object = sequence.GetNameTo3DObject(LOCATION_OBJECT);
    return object ? object->GetComponent<AppProductionCharacterLocation>() : nullptr;
}

// The places may be null, so callers test each one before using it.
std::vector<Ref<Transform>> Locators(const AppProductionCharacterLocation& location) {
    return {location.LocatorMain, location.LocatorPairMain, location.LocatorPairPartner};
}

} // namespace

// The data

void Controller::ProductionData::Release() {
    SimpleProductionDataBase::Release();
    ReleaseModels();
}

void Controller::ProductionData::Dispose() {
    ProductionDataBase::Dispose();
    ReleaseModels();
}

// Runs from both Release and Dispose. Each handle is emptied as it is given back, so whichever
// call comes second does nothing.
void Controller::ProductionData::ReleaseModels() {
    // An ID of -1 means that no request is pending; OnEndModelLoad sets it back to -1 once the
    // models have arrived.
    if (RequestID != -1) AppMenuCharacterCreateHelper::CancelRequest(std::exchange(RequestID, -1));
    if (const auto pair = std::exchange(CharaObjInfo, nullptr)) pair->Release(true);
    if (!m_title_resource.empty()) {
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::Product,
                                                                  std::exchange(m_title_resource, {}), eIconSize::M);
    }
    TitleSprite = nullptr;
}

void Controller::ProductionData::SetTitleSprite(const std::string& resource) {
    TitleSprite = AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::Product, resource, eIconSize::M);
    // The name doubles as the mark of a held reference, so it stays empty when no sprite came
    // back.
    if (TitleSprite) m_title_resource = resource;
}

// The controller

void Controller::Initialize() {
    MakeSections<Loading, Main>();
    AppProductionSectionControllerBase::Initialize();
}

void Controller::Release() {
    AppProductionSectionControllerBase::Release();
    // After the handover the section's own pointer is null and this releases no data; before it,
    // this is what gives back the half-loaded sequence and models.
    if (auto* loading = dynamic_cast<Loading*>(GetSection(eSectionID::Loading))) loading->ReleaseLoadData();
}

void Controller::Start(CallBack on_loaded, CallBack on_ended, const AppMenuCharacterUnlock::stUnlockInfo& reward_info) {
    const auto data = Make<ProductionData>();
    data->RewardInfo = reward_info;
    SetupForStart(std::move(on_loaded), std::move(on_ended), data);
}

void Controller::RequestMainSection() {
    if (AppProductionSectionBase* current = GetCurrent()) current->RequestChangeSection(ToInt(eSectionID::Main));
}

// Loading

void Loading::InitializeExecution() {
    AppProductionSectionLoadingBase::InitializeExecution();
    m_data = GetLoadData<Controller::ProductionData>();
    m_state = eState::LoadObjects;
    // Without data the state stays at LoadObjects, and Execution returns each frame on its own
    // check of the data.
    if (!m_data) return;
    m_data->Sequence = Make<App2DAnimSeqObjectBase>();
    m_data->Sequence->Create(SEQ_PATH);
    const auto& master = m_data->RewardInfo.entry_chara_master;
    // The title belongs to the works that the fighter's row names; with no row or no works the
    // sprite stays null and SetNameAndLogo writes nothing.
    if (const auto works = master ? AppMasterWorksDataHelper::Get(master->works_id) : nullptr) {
        m_data->SetTitleSprite(works->resource_idstr);
    }
}

void Loading::Execution() {
    AppProductionSectionLoadingBase::Execution();
    // Goes on just once, in the first frame in which the sequence has finished loading.
    if (m_state != eState::LoadObjects || IsLoadCompleted() || !m_data || !m_data->Sequence->IsLoaded()) return;

    m_data->Sequence->Initialize(false);
    m_locator = FindLocation(*m_data->Sequence);
    // The state moves on before the request, so that later frames stop at the check above and
    // start no second load.
    m_state = eState::LoadModels;
    RequestCharacterModel(m_data->RewardInfo.entry_chara_master);
}

void Loading::RequestCharacterModel(const std::shared_ptr<AppDbTable::AppMasterCharaData>& master_chara) {
    // Cleared so that ObjectDisable, once registered, leaves the places visible until the new
    // models stand in them.
    m_object_disable = false;
    vqRoutine::Execution(LoadModel(master_chara));
}

// The row is taken by value because the coroutine outlives the call that starts it; a reference
// could dangle after the first wait.
Routine Loading::LoadModel(std::shared_ptr<AppDbTable::AppMasterCharaData> master_chara) {
    // This copy keeps the data alive across the waits, and comparing it with m_data shows whether
    // the section has dropped it or begun another.
    const auto data = m_data;
    if (!data) co_return;
    AppMenuCharacterCreater::stRequestInfo request;
    request.main_chara_master_data = std::move(master_chara);
    request.is_partner = true;
    request.main_chara_effect_name_list = {APPEAL};
    request.partner_chara_effect_name_list = {APPEAL};
    data->RequestID =
        AppMenuCharacterCreateHelper::Request(MODEL_GROUP, std::move(request), Bind(this, &Loading::OnEndModelLoad));

    // A production released meanwhile has dropped its data, and with it the request.
    while (m_data == data && !data->CharaObjInfo) co_yield NextFrame;
    // The loop also ends when the data was dropped, so the reason has to be told apart here before
    // the models are touched.
    if (m_data != data) co_return;
    // The places are active for a frame before the models are set into them. The draw handler
    // added next does nothing yet, as its flag is still false.
    SetActiveLocators(true);
    Camera::OnBeforeDraw().Add(Bind(this, &Loading::ObjectDisable));
    co_yield NextFrame;

    if (m_data == data) {
        PlaceModels();
        // From here the handler hides the places before a camera draws, so the models are placed
        // and posed in this frame without being seen. The wait that follows lets that draw happen.
        m_object_disable = true;
        co_yield NextFrame;
    }
    // Removed even when the data is gone, and before the main section starts; left registered, it
    // would hide the places again at each draw while the sequence tries to show them.
    Camera::OnBeforeDraw().Remove(Bind(this, &Loading::ObjectDisable));
    if (m_data != data) co_return;

    SetNameAndLogo();
    m_state = eState::LoadEnd;
    // The exchange gives up the section's ownership in the same step, so a later ReleaseLoadData
    // cannot release data that the main section is using.
    LoadComplete(std::exchange(m_data, nullptr));
}

// Setting CharaObjInfo is what ends the wait in LoadModel.
void Loading::OnEndModelLoad(int, const std::shared_ptr<AppMenuPairCharacterInfo>& pair,
                             const AppMenuCharacterCreater::stRequestInfo&) {
    if (!m_data || !pair) {
        // The models came after the data was dropped, so nobody else would own them and they are
        // released at once.
        if (pair) pair->Release(true);
        return;
    }
    m_data->CharaObjInfo = pair;
    // Blackened on arrival, before they are placed, so that no frame can show the fighter's
    // colours early.
    pair->SetColorMode(AppConst::eCharacterColorMode::FillBlack);
    // The request is finished; a stale ID would make ReleaseModels cancel it later.
    m_data->RequestID = -1;
}

// A pair that stands side by side takes the two pair places, other pairs take the single main
// place, and without a location object the pair falls back to its default placement.
void Loading::PlaceModels() {
    const auto& pair = m_data->CharaObjInfo;
    const AppMenuPairCharacterInfo::stPlacement placement{.look_at_camera = false, .use_partner_offset = false};
    if (m_locator && pair->IsNormallyNextToPartner()) {
        pair->Initialize(std::vector{m_locator->LocatorPairMain, m_locator->LocatorPairPartner}, placement);
    } else if (m_locator) {
        pair->Initialize(m_locator->LocatorMain, placement);
    } else {
        pair->Initialize(placement);
    }
    AppMenuHelper::PlayModelAnimation(pair, IDLE, 0, false);
    // This section's Execution does not update the models, so this one call has to do it; the main
    // section takes over with a call each frame.
    pair->ExecutionMember();
}

void Loading::SetNameAndLogo() {
    if (!m_data->TitleSprite) return;
    const Ref<SceneObject> effect = m_data->Sequence->GetNameTo2DObject(EFFECT_OBJECT);
    const auto names = effect ? effect->GetComponent<AppUIObjectNameList>() : nullptr;
    if (!names) return;
    const auto& master = m_data->RewardInfo.entry_chara_master;
    if (const auto name = names->GetObjectComponent<vqGui::AppTextComponent>("CharacterName"); name && master) {
        name->SetText(master->short_name);
    }
    if (const auto logo = names->GetObjectComponent<Image>("Logo")) {
        logo->SetSprite(m_data->TitleSprite);
        // The sprite differs from works to works, so the image takes on its size rather than
        // stretching it to the previous one.
        logo->SetNativeSize();
    }
}

void Loading::ObjectDisable(const Camera&) {
    // The silhouettes are placed and posed before anyone sees them; the sequence shows the places when it is time.
    if (m_object_disable) SetActiveLocators(false);
}

void Loading::SetActiveLocators(bool active) {
    if (!m_locator) return;
    m_locator->GetSceneObject()->SetActive(active);
    for (const Ref<Transform>& locator : Locators(*m_locator)) {
        if (locator) locator->GetSceneObject()->SetActive(active);
    }
}

// The member is emptied before the data is released, and that is also the signal by which a
// waiting LoadModel stops.
void Loading::ReleaseLoadData() {
    if (const auto data = std::exchange(m_data, nullptr)) data->Release();
    m_load_data = nullptr;
    m_locator = nullptr;
}

void Loading::Dispose() {
    // LoadModel may be cut off between adding and removing the handler, which would leave the
    // camera event bound to a disposed section.
    Camera::OnBeforeDraw().Remove(Bind(this, &Loading::ObjectDisable));
    AppProductionSectionLoadingBase::Dispose();
    m_locator = nullptr;
}

// Playing

void Main::InitializeExecution() {
    SetTapTextName(TAP_TEXT);
    SetEnableSkipOnMainSectionEnd(false);
    AppSimpleProductionSectionMainBase::InitializeExecution();
    if (!m_production_data) return;
    if (const auto& pair = m_production_data->CharaObjInfo) {
        AppMenuHelper::PlayModelAnimation(pair, IDLE, 0, true);
        pair->RegistEndAnimationCallBack(Bind(this, &Main::OnEndModelAnimation));
        // Moves the attached effects 1000 units down, since they would give away the silhouettes;
        // the EndSilhouette trigger brings them back to zero.
        pair->SetAttachEffectLocalPosition(EFFECTS_AWAY);
    }
    if (App2DAnimSeqObjectBase* sequence = GetSequence()) {
        // The three commands share one handler, which tells the triggers apart by their first
        // number and not by the command index.
        for (const eCmdFuncIdx index : {eCmdFuncIdx::Idx2, eCmdFuncIdx::Idx3, eCmdFuncIdx::BoradcastCharaUnlock}) {
            sequence->SetCommandTriggerFunc(MAIN_ANIMATION, ToInt(index), Bind(this, &Main::OnCommandTrigger));
        }
        m_locator = FindLocation(*sequence);
    }
}

void Main::Execution() {
    if (m_production_data && m_production_data->CharaObjInfo) m_production_data->CharaObjInfo->ExecutionMember();
    AppSimpleProductionSectionMainBase::Execution();
}

void Main::LateExecution() {
    AppSimpleProductionSectionMainBase::LateExecution();
    if (!m_locator) return;
    // The sequence animates the places each frame; their depth follows the screen's stretch as the models' does.
    const float stretch = AppHierarchy::GetStrechObjectScale();
    for (const Ref<Transform>& locator : Locators(*m_locator)) {
        if (!locator) continue;
        // At a stretch of 1.25 a depth of 5 becomes 4. This relies on the sequence writing the
        // position anew each frame; on an unchanged position the division would pile up, 5, 4, 3.2
        // and so on.
        Vector3 position = locator->GetLocalPosition();
        position.z /= stretch;
        locator->SetLocalPosition(position);
    }
}

void Main::OnCommandTrigger(App2DAnimSeq::AppRootObject& root, float time, const App2DAnimSeq::CommandRef& cmd_prm) {
    AppSimpleProductionSectionMainBase::OnCommandTrigger(root, time, cmd_prm);
    const auto& pair = m_production_data ? m_production_data->CharaObjInfo : nullptr;
    if (!cmd_prm || !pair) return;
    // ShowTapText and unknown numbers reach the default and do nothing here; the base has already
    // had its turn with the command.
    switch (static_cast<eTrigger>(cmd_prm->Int(App2DAnimSeq::eCmdPrmIdx::Idx1))) {
        case eTrigger::EndSilhouette:
            pair->SetColorMode(AppConst::eCharacterColorMode::None);
            // Returns with the colours, undoing the offset set when the section began.
            pair->SetAttachEffectLocalPosition(Vector3::ZERO);
            return;
        case eTrigger::Appeal: return AppMenuHelper::PlayModelAnimation(pair, APPEAL, APPEAL_FADE_TIME, false);
        case eTrigger::Announce:
            return Vexa::AudioManager::CharacterEntry(m_production_data->RewardInfo.entry_chara_id);
        default: return;
    }
}

void Main::OnEndModelAnimation(const std::shared_ptr<AppMenuCharacterBase>& com) {
    // The callback is told of other animations ending too; only the end of the appeal leads back
    // to idle, so a finished idle does not restart itself here.
    if (!com || com->GetCurrentAnimationName() != APPEAL) return;
    com->ResetModel();
    com->ChgAnim(IDLE, 0, 0, true);
}

void Main::OnProductionEnded() {
    AppSimpleProductionSectionMainBase::OnProductionEnded();
    // The models are only hidden here; they are destroyed when the data is released.
    if (m_production_data && m_production_data->CharaObjInfo)
        m_production_data->CharaObjInfo->SetActiveAllMember(false);
}

void Main::Dispose() {
    AppSimpleProductionSectionMainBase::Dispose();
    m_locator = nullptr;
}
