#include "menus/gacha/production/AppGachaProductionSectionMain.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "engine/Clock.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqRoutine.h"
#include "menus/gacha/production/AppGachaDetailMenu2DAnimSeq.h"
#include "menus/supportcard/AppMenuSupportCardSimpleIcon.h"
#include "sound/AudioManager.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/rows/CharacterRows.h"
#include "ui/screen/AppFadeControl.h"

using Main = AppGachaProductionSectionMain;
using eState = Main::eState;
using eRarity = AppDataConst::eRarity;
using eExpectation = AppGachaProductionSectionController::eExpectation;

namespace {

// The cards' animations
constexpr char APPEAR[] = "Appear";
constexpr char APPEAR_SINGLE[] = "Appear_single";
constexpr char IDLE[] = "Idle";
constexpr char MODE_UP[] = "Mode_up";
constexpr char MODE_DOWN[] = "Mode_down";
constexpr char OPEN_ST[] = "Open_st";
constexpr char OPEN_MD[] = "Open_md";
constexpr char OPEN_ED[] = "Open_ed";
constexpr char OPEN_MULTI[] = "Open_multi";
constexpr char CLOSE[] = "Close";
constexpr char FADE_IN_WAIT[] = "Fade_in_wait";
// The result's
constexpr char MENU_INITIALIZE[] = "Initialize";
constexpr char MENU_FADE_IN_WAIT[] = "FadeInWait";
constexpr char MENU_FADE_OUT_WAIT[] = "FadeOutWait";
constexpr char MENU_FADE_IN_RESULT[] = "FadeInResult";
constexpr char MENU_MEMORY_NAME_IN[] = "MemoryNameIN";
constexpr char MENU_STAR_IN[] = "{0}_StarIN";
// The background's
constexpr char EXPECTATION_BIG[] = "ExpectationBig";
constexpr char EXPECTATION_SMALL[] = "ExpectationSmall";

constexpr char BROADCAST_ALL_OPENED[] = "bc_gacha_get_1_00";
/// A skip runs through every state in one frame; no draw has anywhere near this many.
constexpr int MAX_PASSES = 1000;

} // namespace

// Set-up

void Main::SetCameraTrans(Ref<Transform> camera_trans) {
    m_camera_trans = camera_trans;
    m_camera_begin_pos = camera_trans ? camera_trans->GetLocalPosition() : Vector3::ZERO;
}

int Main::GetCardCount() const {
    return m_production_data ? int(m_production_data->AnimationObjects.size()) : 0;
}

Main::Card* Main::GetCard(int index) const {
    if (index < 0 || index >= GetCardCount()) return nullptr;
    return m_production_data->AnimationObjects[size_t(index)].get();
}

AppGachaDetailMenu2DAnimSeq* Main::GetMenu() const {
    return m_production_data ? m_production_data->MenuObject.get() : nullptr;
}

void Main::InitializeExecution() {
    AppProductionSectionMainBase::InitializeExecution();
    if (m_flag) m_flag->Clear();
    m_Rno = eState::FadeInWait;
    m_open_index = 0;
    if (!m_production_data) return;
    const auto& data = *m_production_data;

    m_positions.clear();
    if (data.Setting) data.Setting->GetObjectPositions(GetCardCount(), m_positions);
    SetFlag(eFlag::Single, GetCardCount() == 1);

    const auto is_skip = Bind(this, &Main::IsSkip);
    const auto on_fade = Bind(this, &Main::BeginFade);
    const auto on_blur = Bind(this, &Main::BeginCameraBlur);
    for (int i = 0; i < GetCardCount(); ++i) {
        Card* card = GetCard(i);
        if (!card) continue;
        if (size_t(i) < m_positions.size()) card->SetLocalPosition3D(m_positions[size_t(i)]);
        card->SetSkipCheckDelegate(is_skip);
        card->SetBeginFadeDelegate(on_fade);
        card->SetBeginCameraBlurDelegate(on_blur);
        card->SetChangeThumbnailDelegate(Bind(this, &Main::ChangeToThumbnail));
        if (const auto icon = size_t(i) < data.ThumbnailIcons.size() ? data.ThumbnailIcons[size_t(i)] : nullptr) {
            icon->GetTransform()->SetPosition(card->GetPosition3D());
            icon->SetActive(false);
        }
    }
    if (AppGachaDetailMenu2DAnimSeq* menu = GetMenu()) {
        menu->SetSkipCheckDelegate(is_skip);
        menu->SetBeginFadeDelegate(on_fade);
        menu->SetBeginCameraBlurDelegate(on_blur);
    }
    DecideExpectation();

    if (AppGachaDetailMenu2DAnimSeq* menu = GetMenu()) {
        menu->Stop();
        menu->Reset();
    }
    AppFadeControl::SetAlpha(1);
    AppFadeControl::StartFadeIn(-1, false, AppFadeControl::eFadeType::None);
    Vexa::AudioManager::PlayBGM(Vexa::AudioManager::eBGM::Gacha);
    if (data.BGObject) data.BGObject->GachaCount = GetCardCount();
}

void Main::DecideExpectation() {
    int best = ToInt(eRarity::N);
    for (const auto& card : m_production_data->CardList) {
        if (card) best = std::max(best, card->rarity);
    }
    m_production_data->Expectation = eExpectation::Short;
    const bool large = (best == ToInt(eRarity::SR) && GetJudge(eProbabilityType::A)) ||
                       (best == ToInt(eRarity::R) && GetJudge(eProbabilityType::B));
    if (large) m_production_data->Expectation = eExpectation::Large;
}

bool Main::GetJudge(eProbabilityType type) const {
    const auto& setting = m_production_data ? m_production_data->Setting : nullptr;
    return setting && setting->Judge(IsSingle(), type);
}

void Main::Terminate() {
    AppProductionSectionMainBase::Terminate();
    m_production_data = nullptr;
    if (const Ref<vqRoutine> routine = std::exchange(m_routine, nullptr)) routine->Delete();
}

// Each frame

void Main::Execution() {
    AppProductionSectionMainBase::Execution();
    if (!m_production_data) return;
    int passes = 0;
    do {
        ++passes;
        if (!RunPass()) return;
    } while (IsSkip() && passes < MAX_PASSES);
    if (passes > 1) StepSequences(false);
    if (CheckFlag(eFlag::MenuHide)) {
        if (AppGachaDetailMenu2DAnimSeq* menu = GetMenu(); menu && menu->GetMenuCom()) menu->GetMenuCom()->Hide();
        SetFlag(eFlag::MenuHide, false);
    }
}

void Main::StepSequences(bool with_background) const {
    for (int i = 0; i < GetCardCount(); ++i) {
        if (Card* card = GetCard(i)) card->Execution();
    }
    if (AppGachaDetailMenu2DAnimSeq* menu = GetMenu()) menu->Execution();
    if (with_background && m_production_data->BGObject) m_production_data->BGObject->Execution();
}

bool Main::RunPass() {
    StepSequences(true);
    return StepState();
}

bool Main::IsFading() const {
    if (!AppFadeControl::IsNowFade()) return false;
    if (!IsSkip()) return true;
    AppFadeControl::SetAlpha(0);
    return false;
}

bool Main::IsPlaying(App2DAnimSeqObjectBase* sequence) {
    return sequence && CheckSequencePlayingorSkip(*sequence);
}

bool Main::IsBackgroundPlaying() {
    return IsPlaying(m_production_data->BGObject.get());
}

bool Main::IsAnyCardPlaying() {
    bool playing = false;
    for (int i = 0; i < GetCardCount(); ++i) {
        if (IsPlaying(GetCard(i))) playing = true;
    }
    return playing;
}

bool Main::StepState() {
    Card* open = GetOpenCard();
    AppGachaDetailMenu2DAnimSeq* menu = GetMenu();
    switch (m_Rno) {
        case eState::FadeInWait:
            if (!IsFading()) ExpectationEffect();
            break;
        case eState::Expectation:
            if (!IsBackgroundPlaying()) ThunderEffect1();
            break;
        case eState::ThunderEffectWait1:
            if (!IsAnyCardPlaying()) ThunderEffect2();
            break;
        case eState::ThunderEffectWait2:
            if (!IsAnyCardPlaying()) ThunderEffect3();
            break;
        case eState::ThunderEffectWait3:
            if (!IsAnyCardPlaying()) OnThunderEffect3End();
            break;
        case eState::Start: StartNext(); break;
        case eState::Close:
            if (!IsPlaying(open)) StepUp();
            break;
        case eState::Idle: break;
        case eState::OpenAllStar1: {
            bool waiting = false;
            for (int i = 0; i < GetCardCount(); ++i) {
                Card* card = GetCard(i);
                if (card && card->GetTrueRarity() == eRarity::N && IsPlaying(card)) waiting = true;
            }
            if (waiting) return false;
            m_Rno = eState::Start;
            break;
        }
        case eState::Mode_down:
            if (!IsPlaying(open)) StartOpen();
            break;
        case eState::Mode_up:
            if (!IsPlaying(open)) {
                if (open) open->PlayAnimation(MODE_DOWN);
                MoveToForward();
                m_Rno = eState::Mode_down;
            }
            break;
        case eState::Open_ed:
            if (!IsFading() && !IsPlaying(open)) m_Rno = eState::FadeOutToDetail;
            break;
        case eState::Open_md:
            if (!IsPlaying(open)) m_Rno = eState::StepUp;
            break;
        case eState::Open_md_last:
            if (!IsPlaying(open)) PlayOpenED();
            break;
        case eState::Open_st:
            if (!IsPlaying(open)) PlayOpenMD();
            break;
        case eState::StepUp:
            if (!IsPlaying(open)) StepUpForClose();
            break;
        case eState::FadeOutToDetail:
            if (!IsFading()) m_Rno = eState::ChangeToDetail;
            break;
        case eState::ChangeToDetail: ToDetailDisplay(); break;
        case eState::FadeInToDetail:
            if (!IsFading() && !IsPlaying(menu)) m_Rno = eState::ShowDetailWait;
            break;
        case eState::ShowDetailAnimation: break;
        case eState::ShowDetailWait:
            if (!IsPlaying(menu)) {
                m_Rno = eState::ShowDetailStarIn;
                if (menu && open) menu->PlayAnimation(Format(MENU_STAR_IN, ToInt(open->GetTrueRarity())));
            }
            break;
        case eState::ShowDetailStarIn:
            if (!IsPlaying(menu)) {
                if (menu) menu->PlayAnimation(MENU_MEMORY_NAME_IN);
                m_Rno = eState::ShowDetailMemoryNameIn;
            }
            break;
        case eState::ShowDetailMemoryNameIn:
            if (!IsPlaying(menu)) ToShowDetailWait();
            break;
        case eState::ShowDetailLoop:
            if (!IsFading() && !IsPlaying(menu)) SetNext();
            break;
        case eState::ShowDetailToNextFadeIn:
            if (!IsFading() && !IsPlaying(menu) && !IsPlaying(open)) m_Rno = eState::Start;
            break;
        case eState::ShowDetailToExitFadeIn:
            if (!IsFading() && !IsPlaying(menu)) {
                m_Rno = eState::Exit;
                SetSkipState(false);
            }
            break;
        case eState::Exit: Exit(); break;
    }
    return true;
}

// The build-up

void Main::ExpectationEffect() {
    m_Rno = eState::Expectation;
    m_open_index = 0;
    if (const auto& background = m_production_data->BGObject) {
        background->PlayAnimation(m_production_data->Expectation == eExpectation::Large ? EXPECTATION_BIG
                                                                                        : EXPECTATION_SMALL);
    }
}

void Main::ThunderEffect1() {
    m_Rno = eState::ThunderEffectWait1;
    for (int i = 0; i < GetCardCount(); ++i) {
        if (Card* card = GetCard(i)) card->PlayAnimation(APPEAR);
    }
}

void Main::ThunderEffect2() {
    if (IsSingle()) {
        const Card* card = GetCard(0);
        const eRarity rarity = card ? card->GetTrueRarity() : eRarity::N;
        const bool stays = rarity == eRarity::N || (rarity == eRarity::R && !GetJudge(eProbabilityType::C)) ||
                           (rarity == eRarity::SR && !GetJudge(eProbabilityType::D));
        if (stays) {
            m_Rno = eState::Start;
            return;
        }
    }
    bool switched = false;
    for (int i = 0; i < GetCardCount(); ++i) {
        Card* card = GetCard(i);
        if (!card) continue;
        if (card->GetTrueRarity() == eRarity::N) {
            card->PlayAnimation(IDLE);
            continue;
        }
        card->SetRarity(eRarity::R);
        card->PlayAnimation(IsSingle() ? APPEAR_SINGLE : APPEAR);
        switched = true;
    }
    if (switched) {
        m_Rno = eState::ThunderEffectWait2;
    } else {
        OpenAllStar1Start();
    }
}

void Main::ThunderEffect3() {
    if (IsSingle()) {
        m_Rno = eState::Start;
        Card* card = GetCard(0);
        if (card && card->GetTrueRarity() == eRarity::SR && GetJudge(eProbabilityType::E)) {
            m_Rno = eState::ThunderEffectWait3;
            card->SetRarity(eRarity::SR);
            card->PlayAnimation(APPEAR_SINGLE);
        }
        return;
    }
    bool switched = false;
    for (int i = 0; i < GetCardCount(); ++i) {
        Card* card = GetCard(i);
        if (!card || card->GetTrueRarity() != eRarity::SR) continue;
        if (GetJudge(eProbabilityType::C)) {
            card->SetRarity(eRarity::SR);
            card->PlayAnimation(APPEAR);
            switched = true;
        } else {
            card->PlayAnimation(IDLE);
        }
    }
    if (switched) {
        m_Rno = eState::ThunderEffectWait3;
    } else {
        OpenAllStar1Start();
    }
}

void Main::OnThunderEffect3End() {
    for (int i = 0; i < GetCardCount(); ++i) {
        if (Card* card = GetCard(i)) {
            card->HideChildObjects();
            card->PlayAnimation(IDLE);
        }
    }
    if (IsSingle()) {
        m_Rno = eState::Start;
    } else {
        OpenAllStar1Start();
    }
}

void Main::OpenAllStar1Start() {
    m_Rno = eState::OpenAllStar1;
    for (int i = 0; i < GetCardCount(); ++i) {
        Card* card = GetCard(i);
        if (!card || card->GetTrueRarity() != eRarity::N) continue;
        card->PlayAnimation(OPEN_MULTI);
        card->SetOpened(true);
    }
}

// Opening a card

void Main::StartNext() {
    for (int i = 0; i < GetCardCount(); ++i) {
        if (const Card* card = GetCard(i)) SetOpenState(i, card->GetOpened());
    }
    SetFlag(eFlag::MenuHide, true);
    if (IsSingle()) {
        m_open_index = 0;
        StartOpen();
    } else {
        Card* card = SetNextIndex() ? GetOpenCard() : nullptr;
        if (!card) {
            m_Rno = eState::Exit;
            Vexa::AudioManager::PlayBroadcastAtSequence(BROADCAST_ALL_OPENED);
            return;
        }
        card->HideChildObjects();
        card->PlayAnimation(MODE_UP);
        m_Rno = eState::Mode_up;
    }
    if (const Card* card = GetOpenCard(); card && card->GetTrueRarity() == eRarity::SR) {
        SetSkipState(false);
        if (!IsSingle()) SetFlag(eFlag::SkipLock, true);
    }
}

void Main::MoveToForward() {
    Card* card = GetOpenCard();
    const auto& setting = m_production_data->Setting;
    if (card && setting) card->SetLocalPosition3D({0, 0, setting->ZPOSITION_FORWARD});
}

void Main::StartOpen() {
    Card* card = GetOpenCard();
    SetFlag(eFlag::Stepup1to2, false);
    SetFlag(eFlag::Stepup2to3, false);
    if (!card) return;
    const eRarity rarity = card->GetTrueRarity();
    const eRarity look = card->GetCurrentRarity();
    if (rarity == eRarity::SR) {
        SetFlag(eFlag::Stepup1to2, look == eRarity::N);
        SetFlag(eFlag::Stepup2to3, look != eRarity::SR);
    } else if (rarity == eRarity::R) {
        SetFlag(eFlag::Stepup1to2, look == eRarity::N);
    }
    card->PlayAnimation(OPEN_ST);
    m_Rno = eState::Open_st;
}

void Main::PlayOpenMD() {
    MoveToForward();
    Card* card = GetOpenCard();
    if (card) card->PlayAnimation(OPEN_MD);
    if (CheckFlag(eFlag::Stepup1to2) || CheckFlag(eFlag::Stepup2to3)) {
        m_Rno = eState::Open_md;
        return;
    }
    if (card) card->SetOpened(true);
    m_Rno = eState::Open_md_last;
}

void Main::StepUpForClose() {
    m_Rno = eState::Close;
    if (Card* card = GetOpenCard()) card->PlayAnimation(CLOSE);
}

void Main::StepUp() {
    Card* card = GetOpenCard();
    if (CheckFlag(eFlag::Stepup1to2)) {
        if (card) card->SetRarity(eRarity::R);
        SetFlag(eFlag::Stepup1to2, false);
    } else if (CheckFlag(eFlag::Stepup2to3)) {
        if (card) card->SetRarity(eRarity::SR);
        SetFlag(eFlag::Stepup2to3, false);
    }
    if (card) card->PlayAnimation(OPEN_ST);
    m_Rno = eState::Open_st;
}

void Main::PlayOpenED() {
    if (Card* card = GetOpenCard()) card->PlayAnimation(OPEN_ED);
    m_Rno = eState::Open_ed;
}

// A card's large view

void Main::ToDetailDisplay() {
    Card* open = GetOpenCard();
    if (open && size_t(m_open_index) < m_positions.size()) open->SetLocalPosition3D(m_positions[size_t(m_open_index)]);
    for (int i = 0; i < GetCardCount(); ++i) {
        Card* card = GetCard(i);
        if (!card) continue;
        card->SetActive(false);
        card->DeleteAllEffect();
        if (const auto& icon = m_production_data->ThumbnailIcons[size_t(i)]) icon->SetActive(false);
    }
    const bool is_sr = open && open->GetTrueRarity() == eRarity::SR;
    if (is_sr) SetSkipState(false);
    SetFlag(eFlag::SkipLock, false);
    const auto& master = m_production_data->CardList[size_t(m_open_index)];
    if (master && !(IsSkip() && !IsSingle())) BuildDetail(*master);
    m_Rno = eState::FadeInToDetail;
}

void Main::BuildDetail(const AppDbTable::AppMasterSupportCardData& card) {
    AppGachaDetailMenu2DAnimSeq* menu = GetMenu();
    if (!menu) return;
    auto& data = *m_production_data;
    Ref<Sprite> title_sprite;
    std::string title_name;
    if (data.WorkTitleSpriteName && data.WorkTitleSpriteName->ContainsKey(card.works_id)) {
        const std::string resource = (*data.WorkTitleSpriteName)[card.works_id];
        title_sprite = AppAssetBundleSpriteCache::GetInstance().GetSprite(
            AppAssetBundleSpriteCache::eCategory::Product, resource, AppAssetBundleSpriteCache::eIconSize::M);
        if (title_sprite) data.TitleSpriteRefs.push_back(resource);
        title_name = (*data.WorkTitle)[card.works_id];
    }
    const bool is_new = size_t(m_open_index) < data.NewList.size() && data.NewList[size_t(m_open_index)];
    const std::string& discription =
        size_t(m_open_index) < data.Discription.size() ? data.Discription[size_t(m_open_index)] : std::string();
    menu->CreateSceneImage(card, title_sprite, title_name, is_new, discription);
    menu->SetCurrentRare(static_cast<eRarity>(card.rarity));
    menu->Disp();
    menu->SetNewObjectActive(false);
    menu->SetTitleImageActive(false);
    SetFlag(eFlag::MenuHide, false);
    menu->Skip();
    menu->ForceUpdateSupportCard();
    menu->ResetCamera();
    menu->PlayAnimation(MENU_INITIALIZE);
    menu->Execution();
    menu->Stop();
    menu->PlayAnimation(MENU_FADE_IN_WAIT);
}

void Main::ToShowDetailWait() {
    m_Rno = eState::ShowDetailLoop;
    if (IsSingle()) {
        SetSkipState(false);
        return;
    }
    if (const Card* open = GetOpenCard(); open && open->GetTrueRarity() == eRarity::SR) SetSkipState(false);
    if (AppGachaDetailMenu2DAnimSeq* menu = GetMenu()) menu->PlayAnimation(MENU_FADE_OUT_WAIT);
}

void Main::SetNext() {
    AppGachaDetailMenu2DAnimSeq* menu = GetMenu();
    if (SetNextIndex()) {
        m_Rno = eState::ShowDetailToNextFadeIn;
        if (menu) {
            menu->Stop();
            menu->Reset();
        }
    } else {
        m_Rno = eState::ShowDetailToExitFadeIn;
        if (menu && !IsSingle()) menu->PlayAnimation(MENU_FADE_IN_RESULT);
    }
    if (!IsSingle()) ToListDisplay();
}

void Main::ToListDisplay() {
    SetFlag(eFlag::MenuHide, true);
    for (int i = 0; i < GetCardCount(); ++i) {
        if (const Card* card = GetCard(i)) SetOpenState(i, card->GetOpened());
    }
    if (Card* next = GetOpenCard()) next->PlayAnimation(FADE_IN_WAIT);
}

void Main::SetOpenState(int index, bool opened) const {
    if (size_t(index) < m_production_data->ThumbnailIcons.size()) {
        if (const auto& icon = m_production_data->ThumbnailIcons[size_t(index)]) icon->SetActive(opened);
    }
    if (Card* card = GetCard(index)) card->SetActive(!opened);
}

bool Main::SetNextIndex() {
    m_open_index = -1;
    for (int i = 0; i < GetCardCount(); ++i) {
        if (const Card* card = GetCard(i); card && !card->GetOpened()) {
            m_open_index = i;
            break;
        }
    }
    return m_open_index >= 0;
}

void Main::ChangeToThumbnail(int index) {
    Card* card = GetCard(index);
    if (!card) return;
    card->SetOpened(true);
    SetOpenState(index, true);
}

// Taps, fades and the camera

void Main::OnTapEnd() {
    SkipForTap();
}

bool Main::OnBackeyTaped() {
    return SkipForTap();
}

bool Main::SkipForTap() {
    if (m_Rno == eState::FadeInWait || m_Rno == eState::Exit || CheckFlag(eFlag::SkipLock)) return false;
    SetSkipState(true);
    Vexa::AudioManager::PlaySE(Vexa::AudioManager::eSE::Tap);
    return true;
}

void Main::Exit() {
    if (!IsSingle()) {
        SetFlag(eFlag::MenuHide, true);
        if (m_production_data && m_production_data->ResultHint) m_production_data->ResultHint->SetActive(true);
    }
    AppProductionSectionMainBase::Exit();
}

void Main::BeginFade(bool is_fade_in, float fade_time, std::string fade_pattern) {
    using eFadeType = AppFadeControl::eFadeType;
    if (is_fade_in) {
        AppFadeControl::StartFadeIn(Color::WHITE, fade_time, false, eFadeType::PatternGradation, fade_pattern);
    } else {
        AppFadeControl::StartFadeOut(Color::WHITE, fade_time, false, eFadeType::PatternGradation, fade_pattern);
    }
}

void Main::BeginCameraBlur(float blur_time) {
    if (IsSkip()) return;
    if (CheckFlag(eFlag::CameraShakeWorking) && m_routine) std::exchange(m_routine, nullptr)->Delete();
    SetFlag(eFlag::CameraShakeWorking, true);
    m_routine = vqRoutine::Execution(CameraBlur(blur_time));
}

Vector2 Main::GetCameraBlurVector() {
    // The way the camera moves to and fro while it shakes.
    return {-0.4480736f, 0.8939967f};
}

Routine Main::CameraBlur(float blur_time) {
    const auto setting = m_production_data ? m_production_data->Setting : nullptr;
    if (!setting) {
        SetFlag(eFlag::CameraShakeWorking, false);
        co_return;
    }
    const float size = setting->CAMERA_BLUR_SIZE;
    const float frequency = setting->CAMERA_BLUR_FREQUENCY;
    const Vector2 direction = GetCameraBlurVector();
    float elapsed = 0;
    while (elapsed < blur_time) {
        elapsed += Clock::GetDeltaTime();
        const float offset = std::sin(elapsed * frequency) * size;
        if (m_camera_trans) {
            m_camera_trans->SetLocalPosition(m_camera_begin_pos +
                                             Vector3{direction.x * offset, direction.y * offset, 0});
        }
        co_yield NextFrame;
    }
    if (m_camera_trans) m_camera_trans->SetLocalPosition(m_camera_begin_pos);
    SetFlag(eFlag::CameraShakeWorking, false);
}
