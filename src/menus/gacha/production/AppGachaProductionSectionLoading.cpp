/*
 * Loads what a draw shows, spread over many steps, and passes it to the main section.
 * InitializeExecution requests the shared sequences and reads the texts; Execution then takes the
 * cards one by one, with m_load_index as its place in the list. The lists in the data run parallel
 * to CardList, so one index finds a card's sequence, icon, handle and text. Once the cards, both
 * sequences and any running fade are done, everything is initialized in a single step and the data
 * is handed on.
 */
#include "menus/gacha/production/AppGachaProductionSectionLoading.h"

#include "app/AppUIHelper.h"
#include "app/hierarchy/AppHierarchy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/gui/vqLayerManager.h"
#include "framework/object/vqResource.h"
#include "menus/gacha/production/AppGachaDetailMenu2DAnimSeq.h"
#include "menus/gacha/production/AppGachaObject2DAnimSeq.h"
#include "menus/gacha/production/AppGachaProductionSettingComponent.h"
#include "menus/supportcard/AppMenuSupportCardSimpleIcon.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/master/AppMasterWorksDataHelper.h"
#include "storage/rows/CharacterRows.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/text/AppTextComponent.h"

using Loading = AppGachaProductionSectionLoading;
using Controller = AppGachaProductionSectionController;

namespace {

constexpr int WORKS_CAPACITY = 32;

} // namespace

void Loading::InitializeExecution() {
    AppProductionSectionLoadingBase::InitializeExecution();
    m_data = GetLoadData<Data>();
    m_load_index = 0;
    // Without data there is nothing to load, and Execution leaves early on the same condition.
    if (!m_data) return;
    const size_t count = m_data->CardList.size();
    // Sizes the lists up front so that later steps can write by index. The nulls also mark what is
    // still to be made: Execution creates a card's sequence when it finds one.
    m_data->AnimationObjects.assign(count, nullptr);
    m_data->ThumbnailIcons.assign(count, nullptr);
    m_data->ThumbnailHandles.assign(count, 0);

    m_data->MenuObject = Make<AppGachaDetailMenu2DAnimSeq>();
    m_data->MenuObject->Create(ANIM_SEQ_PATH);
    m_data->BGObject = Make<AppGachaBG2DAnimSeq>();
    m_data->BGObject->Create(ANIM_SEQ_PATH_BG);
    const Ref<SceneObject> setting = vqResource::Load<SceneObject>(SETTING_PATH, true);
    // Loaded before the first thumbnail, which takes its scale from it.
    m_data->Setting = vqSceneObject::GetComponent<AppGachaProductionSettingComponent>(setting);

    ReadCardTexts(*m_data);
    if (IsMultiCard()) CreateResultHint(*m_data);
    if (m_use_fade_out) AppFadeControl::StartFadeOut(-1, false, AppFadeControl::eFadeType::None);
}

void Loading::ReadCardTexts(Data& data) const {
    data.WorkTitleSpriteName = std::make_unique<vqDictionary<int, std::string>>(WORKS_CAPACITY);
    data.WorkTitle = std::make_unique<vqDictionary<int, std::string>>(WORKS_CAPACITY);
    data.Discription.assign(data.CardList.size(), {});
    for (size_t i = 0; i < data.CardList.size(); ++i) {
        const auto& card = data.CardList[i];
        if (!card) continue;
        // Cards of the same works share one entry, so five cards from two works add two. Both
        // dictionaries are filled together, so a key in one is also in the other. A works that
        // isn't found gets no entry.
        if (!data.WorkTitleSpriteName->ContainsKey(card->works_id)) {
            if (const auto works = AppMasterWorksDataHelper::Get(card->works_id)) {
                data.WorkTitleSpriteName->Add(card->works_id, works->resource_idstr);
                data.WorkTitle->Add(card->works_id, works->name);
            }
        }
        const auto skill = AppLocalDbUtil::QueryData<AppDbTable::AppMasterSkillData>(card->skill_id);
        data.Discription[i] = skill ? skill->name : AppLocalize::GetMsg(TEXT_NO_SKILL);
        // The name has been copied into the list by now, so the row can go.
        if (skill) skill->Dispose();
    }
}

void Loading::Execution() {
    AppProductionSectionLoadingBase::Execution();
    if (!m_data || IsLoadCompleted()) return;
    const int count = int(m_data->CardList.size());
    // Each step works on one card at most. The first visit creates its sequence, later ones return
    // until it is loaded, and then the index moves on. A null master still gets a sequence, with
    // rarity N, so the indices stay aligned.
    if (m_load_index < count) {
        auto& card = m_data->AnimationObjects[size_t(m_load_index)];
        if (!card) {
            card = Make<AppGachaObject2DAnimSeq>();
            const auto& master = m_data->CardList[size_t(m_load_index)];
            card->Create(master ? master->rarity : ToInt(AppDataConst::eRarity::N));
        }
        if (!card->IsLoaded()) return;
        if (IsMultiCard()) CreateThumbnail(*m_data, m_load_index);
        ++m_load_index;
        return;
    }
    if (!m_data->MenuObject->IsLoaded() || !m_data->BGObject->IsLoaded()) return;
    for (const char* label : {SE_S_G_RARE_1, SE_S_G_RARE_2, SE_S_G_RARE_3, SE_S_G_CARD_NEW})
        Vexa::AudioManager::LoadClip(label);
    // Checked after the loading, so that loading goes on behind the fade and only the handover
    // waits for it.
    if (AppFadeControl::IsNowFade()) return;

    for (int i = 0; i < count; ++i) {
        const auto& card = m_data->AnimationObjects[size_t(i)];
        // Initialization waits until here because it needs loaded sequences, and the checks above
        // have confirmed that for each one.
        card->Initialize(false);
        card->SetIndex(i);
    }
    m_data->MenuObject->Initialize(false);
    m_data->BGObject->Initialize(false);
    RequestChangeSection(ToInt(Controller::eSectionID::Main));
    // Handing over the pointer leaves m_data null, so a further Execution returns at its first
    // check.
    LoadComplete(std::exchange(m_data, nullptr));
}

void Loading::CreateResultHint(Data& data) const {
    data.ResultHint = vqResource::Load<SceneObject>(RESULT_HINT_PATH, true);
    // The hint is optional: without it the draw goes on, and the data's Release skips the null.
    if (!data.ResultHint) return;
    AppHierarchy::RegistBackCanvasMenu(data.ResultHint, AppUIHelper::eRectTransformType::StretchFill);
    data.ResultHint->SetActive(false);
}

void Loading::CreateThumbnail(Data& data, int index) const {
    const auto& master = data.CardList[size_t(index)];
    // The icon stays null and the handle 0 for such a card, which Release passes over.
    if (!master) return;
    const Ref<SceneObject> object = vqResource::Load<SceneObject>(AppMenuSupportCardSimpleIcon::PATH, true);
    const auto icon = vqSceneObject::GetComponent<AppMenuSupportCardSimpleIcon>(object);
    if (!icon) {
        // The object isn't stored anywhere yet, so nothing else would delete it.
        vqSceneObject::Delete(object);
        return;
    }
    data.ThumbnailIcons[size_t(index)] = icon;
    icon->InitItem(std::make_shared<AppSupportCardDetailData>(*master));
    icon->SetIsNew(data.NewList[size_t(index)]);
    // The single draw names its card at large; the grid names each under its picture.
    if (const Ref<SceneObject> name = vqResource::Load<SceneObject>(THUMBNAIL_NAME_PATH, true)) {
        name->SetParent(object, false);
        if (const auto text = name->GetComponent<vqGui::AppTextComponent>()) text->SetText(master->name);
    }
    const Ref<RectTransform> rect = RectTransform::Of(object);
    AppUIHelper::SetRectTransformParam(rect, AppUIHelper::eRectTransformType::Center);
    // Release needs this handle to take the icon off the canvas again.
    data.ThumbnailHandles[size_t(index)] =
        vqGui::vqLayerManager::GetInstance().Regist(Controller::THUMBNAIL_CANVAS_NAME, 0, object, nullptr);
    object->SetActive(false);
    // Replaces the anchors of the centred layout, so it has to follow that call. Both anchors
    // share one point, so the parent's size doesn't stretch the icon.
    rect->SetAnchors(Vector2::ZERO, Vector2::ZERO);
    // Without a setting, the icons are shown at 3.2 times their size.
    const Vector2 scale = data.Setting ? data.Setting->ThumbnailScale : Vector2{3.2f, 3.2f};
    rect->SetLocalScale({scale.x, scale.y, 0});
}
