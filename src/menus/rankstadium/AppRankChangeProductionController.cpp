/*
 * Loads and fills the animation that shows a league result, then hands it to the section that
 * plays it. The loading section picks a sequence from the two grades, polls until it is loaded,
 * writes names and trophies into it and passes the shared ProductionData on. That data also
 * records the sprite references taken, so its Release can return them. If the load fails, the data
 * is released at once, the production goes straight to its end section, and Terminate does the
 * remaining tidying.
 */
#include "menus/rankstadium/AppRankChangeProductionController.h"

#include "app/AppApplicationManager.h"
#include "app/helper/MenuTexts.h"
#include "app/hierarchy/AppHierarchy.h"
#include "base/Format.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CompetitionRows.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"
#include "ui/widgets/AppUIObjectNameList.h"

using Controller = AppRankChangeProductionController;
using Loading = AppRankChangeProductionSectionLoading;
using Main = AppRankChangeProductionSectionMain;
using eRankGrade = AppDataConst::eRankGrade;

namespace {

using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;

// These indices go to SetColorStyle, so they have to match the order of the colours set up in the
// label's style component.
constexpr int STYLE_BRONZE = 0;
constexpr int STYLE_SILVER = 1;
constexpr int STYLE_GOLD = 2;

/// The league's name in its colour, on the text of that name in the list; a missing text or style is passed over.
void SetRankText(const AppUIObjectNameList& names, std::string_view text_name, int rank_grade) {
    const auto text = names.GetObjectComponent<vqGui::AppTextComponent>(text_name);
    if (!text) return;
    text->SetText(AppMenuHelper::GetRankGradeName(static_cast<eRankGrade>(rank_grade)));
    if (const auto style = text->GetSceneObject()->GetComponent<AppLabelStyleComponent>()) {
        style->SetColorStyle(Loading::RankToStyleIndex(rank_grade));
    }
}

} // namespace

void Controller::Initialize() {
    MakeSections<Loading, Main>();
    AppProductionSectionControllerBase::Initialize();
}

void Controller::ProductionData::Release() {
    SimpleProductionDataBase::Release();
    // The list is emptied before the loop, so a second Release returns nothing twice. A name
    // listed two times is released two times, once for each reference.
    for (const std::string& name : std::exchange(TrophySprites, {})) {
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::RankStadiumTrophy, name, eIconSize::M);
    }
}

const char* Loading::ChooseSequence(int pre_rank_grade, int now_rank_grade) {
    // With grades 3 before and 5 now, 3 < 5 gives the fall; 5 before and 3 now gives the rise, and
    // equal grades fall through to the kept league.
    if (pre_rank_grade < now_rank_grade) return SEQ_RANK_DOWN;
    if (now_rank_grade < pre_rank_grade) return SEQ_RANK_UP;
    return SEQ_RANK_KEEP;
}

int Loading::RankToStyleIndex(int rank_grade) {
    switch (static_cast<eRankGrade>(rank_grade)) {
        case eRankGrade::Gold: return STYLE_GOLD;
        case eRankGrade::Silver3:
        case eRankGrade::Silver2:
        case eRankGrade::Silver1: return STYLE_SILVER;
        // Bronze also takes any value that is not listed above, so an unknown grade still gets a
        // valid style.
        default: return STYLE_BRONZE;
    }
}

void Loading::InitializeExecution() {
    AppProductionSectionLoadingBase::InitializeExecution();
    m_data = GetLoadData<Controller::ProductionData>();
    if (!m_data) return;
    m_data->Sequence = Make<App2DAnimSeqObjectBase>();
    m_data->SeqStr = ChooseSequence(m_data->RankInfo.m_pre_rank_grade, m_data->RankInfo.m_now_rank_grade);
    // The name fills both places of the path: RankUp becomes UI/RankUp/RankUp.
    m_data->Sequence->Create(Format(SEQ_PATH, m_data->SeqStr));
}

void Loading::Execution() {
    AppProductionSectionLoadingBase::Execution();
    // Null when no data came, and again after the hand-over or GiveUp, so a further call does
    // nothing.
    if (!m_data) return;
    if (m_data->Sequence->IsLoadFailed()) return GiveUp();
    if (!m_data->Sequence->IsLoaded()) return;

    m_data->Sequence->Initialize(false);
    // Has to come before the hand-over below, which empties m_data; FillSequence and
    // SetTrophySprite both read it.
    FillSequence();
    RequestChangeSection(static_cast<int>(AppProductionSectionControllerBase::eSectionID::Main));
    LoadComplete(std::exchange(m_data, nullptr));
}

void Loading::FillSequence() {
    const Ref<SceneObject> panel = m_data->Sequence->GetNameTo2DObject(m_data->SeqStr);
    const Ref<SceneObject> trophy = m_data->Sequence->GetNameTo3DObject(TROPHY_OBJECT);
    // Without either object the sequence stays unfilled, but Execution still goes on to play it.
    if (!panel || !trophy) return;

    // The trophy stands as far into the screen as the screen is stretched.
    const Ref<Transform> place = trophy->GetTransform();
    Vector3 position = place->GetLocalPosition();
    position.z *= AppHierarchy::GetStrechObjectScale();
    place->SetLocalPosition(position);

    const int pre = m_data->RankInfo.m_pre_rank_grade;
    const int now = m_data->RankInfo.m_now_rank_grade;
    const auto texts = panel->GetComponent<AppUIObjectNameList>();
    const auto trophies = trophy->GetComponent<AppUIObjectNameList>();
    // A kept league has a single name text and no earlier trophy; the current trophy, set at the
    // end, is common to all three sequences.
    if (m_data->SeqStr == SEQ_RANK_KEEP) {
        if (texts) SetRankText(*texts, "RankText", now);
    } else {
        if (texts) {
            SetRankText(*texts, "BeforeRankText", pre);
            SetRankText(*texts, "AfterRankText", now);
        }
        if (trophies) SetTrophySprite(pre, trophies->GetObjectComponent<SpriteRenderer>("BeforeTrophy"));
    }
    if (trophies) SetTrophySprite(now, trophies->GetObjectComponent<SpriteRenderer>("AfterTrophy"));
}

void Loading::SetTrophySprite(int rank_grade, const Ref<SpriteRenderer>& renderer) {
    if (!renderer) return;
    const auto league = AppLocalDbUtil::QueryData<AppDbTable::AppMasterLeagueTypeData>(rank_grade);
    if (!league) {
        // A grade without a row clears the renderer, so no earlier sprite stays visible, and no
        // reference is recorded.
        renderer->sprite = nullptr;
        return;
    }
    renderer->sprite = AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::RankStadiumTrophy,
                                                                          league->resource_idstr, eIconSize::M);
    // Recorded once for each GetSprite call; Release gives it back with the same category and
    // size, so the three places must change together.
    m_data->TrophySprites.push_back(league->resource_idstr);
}

void Loading::GiveUp() {
    // Tells Terminate that this end came without a playback; it must be set before the section
    // changes.
    m_gave_up = true;
    m_data->Release();
    m_data = nullptr;
    RequestChangeSection(static_cast<int>(AppProductionSectionControllerBase::eSectionID::End));
}

void Loading::Terminate() {
    AppProductionSectionLoadingBase::Terminate();
    // Nothing plays, so nothing will take the filter and the back key's hold away but this.
    if (!std::exchange(m_gave_up, false)) return;
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
    AppApplicationManager::SetLimitBackKeyMenu(false);
}
