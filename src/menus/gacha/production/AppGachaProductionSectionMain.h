#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "anim/production/AppProductionSectionMainBase.h"
#include "menus/gacha/production/AppGachaObject2DAnimSeq.h"
#include "menus/gacha/production/AppGachaProductionSectionController.h"
#include "menus/gacha/production/AppGachaProductionSettingComponent.h"

class vqRoutine;

/// Plays a draw: the fade in, the background's build-up, up to three thunders that raise the look of the better
/// cards, then each card opened in turn with its step-ups and its large view, and in a draw of several the grid of
/// thumbnails. A tap races through what waits, within rules that let an SR card's opening always play in full.
class AppGachaProductionSectionMain
    : public AppProductionSectionMainBase<AppGachaProductionSectionController::ProductionData> {
public:
    using eRarity = AppDataConst::eRarity;
    using eProbabilityType = AppGachaProductionSettingComponent::eProbabilityType;
    using OnBeginFade = AppGachaProductionCallbacks::OnBeginFade;
    using OnBeginCameraBlur = AppGachaProductionCallbacks::OnBeginCameraBlur;
    using OnChangeToThumbNail = AppGachaProductionCallbacks::OnChangeToThumbNail;

    enum class eState {
        FadeInWait,
        Expectation,
        ThunderEffectWait1,
        ThunderEffectWait2,
        ThunderEffectWait3,
        Start,
        Close,
        Idle,
        OpenAllStar1,
        Mode_down,
        Mode_up,
        Open_ed,
        Open_md,
        Open_md_last,
        Open_st,
        StepUp,
        FadeOutToDetail,
        ChangeToDetail,
        FadeInToDetail,
        ShowDetailAnimation,
        ShowDetailWait,
        ShowDetailStarIn,
        ShowDetailMemoryNameIn,
        ShowDetailLoop,
        ShowDetailToNextFadeIn,
        ShowDetailToExitFadeIn,
        Exit,
    };

    enum class eFlag { Skip, Single, Stepup1to2 = 3, Stepup2to3, MenuHide, CameraShakeWorking = 7, SkipLock };

    /// The production's camera, whose place now is where a shake comes back to.
    void SetCameraTrans(Ref<Transform> camera_trans);

    void Terminate() override;
    void InitializeExecution() override;
    void Execution() override;
    void OnTapEnd() override;
    bool OnBackeyTaped() override;
    void Exit() override;

    void BeginFade(bool is_fade_in, float fade_time, std::string fade_pattern);
    void BeginCameraBlur(float blur_time);
    void ChangeToThumbnail(int index);
    bool GetJudge(eProbabilityType type) const;

    eState GetState() const { return m_Rno; }
    int GetOpenIndex() const { return m_open_index; }
    bool CheckFlag(eFlag flag) const { return m_flag && m_flag->Check(flag); }

private:
    using Card = AppGachaObject2DAnimSeq;

    void SetFlag(eFlag flag, bool on) {
        if (m_flag) m_flag->Set(flag, on);
    }
    bool IsSingle() const { return CheckFlag(eFlag::Single); }
    int GetCardCount() const;
    Card* GetCard(int index) const;
    Card* GetOpenCard() const { return GetCard(m_open_index); }
    AppGachaDetailMenu2DAnimSeq* GetMenu() const;

    /// One pass over the sequences and the state; false when the frame's step ends there.
    bool RunPass();
    void StepSequences(bool with_background) const;
    bool StepState();

    // What the states wait for; while skipping each finishes what it waits for.
    bool IsFading() const;
    bool IsBackgroundPlaying();
    bool IsAnyCardPlaying();
    bool IsPlaying(App2DAnimSeqObjectBase* sequence);

    void ExpectationEffect();
    void DecideExpectation();
    void ThunderEffect1();
    void ThunderEffect2();
    void ThunderEffect3();
    void OnThunderEffect3End();
    void OpenAllStar1Start();
    void StartNext();
    void MoveToForward();
    void StartOpen();
    void PlayOpenMD();
    void StepUpForClose();
    void StepUp();
    void PlayOpenED();
    void ToDetailDisplay();
    void BuildDetail(const AppDbTable::AppMasterSupportCardData& card);
    void ToShowDetailWait();
    void SetNext();
    void ToListDisplay();
    void SetOpenState(int index, bool opened) const;
    /// The first card not opened yet becomes the one to open; false when every card is.
    bool SetNextIndex();
    bool SkipForTap();

    static Vector2 GetCameraBlurVector();
    Routine CameraBlur(float blur_time);

    eState m_Rno = eState::FadeInWait;
    int m_open_index = 0;
    std::vector<Vector3> m_positions;
    Ref<Transform> m_camera_trans;
    Vector3 m_camera_begin_pos;
    Ref<vqRoutine> m_routine;
};
