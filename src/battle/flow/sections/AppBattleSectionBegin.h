#pragma once

#include <cstdint>
#include <memory>

#include "battle/flow/sections/AppBattleSectionBase.h"
#include "engine/math/Vector.h"
#include "sound/AudioManager.h"

class AppInput;

/// The opening of a battle: it builds the battle and the HUD, agrees the start with the other clients, flies the
/// camera past each fighter as it enters the stage, plays the ready-go and hands over to the fight. A tap skips the
/// tour in a battle against the computer; the player may give up all along.
class AppBattleSectionBegin : public AppBattleSectionBase {
public:
    enum eRno {
        RNO_WAIT_ORDER = 0,
        RNO_WAIT_READY = 1,
        RNO_WAIT_START_TIME = 2,
        RNO_FADE_IN = 10,
        RNO_WAIT_FADE = 11,
        RNO_TOUR_CREATE = 20,
        RNO_TOUR = 21,
        RNO_READY_GO = 30,
        RNO_WAIT_READY_GO = 31,
        RNO_DONE = 32,
        RNO_ERROR = 100,
        RNO_ERROR_DONE = 101,
    };

    static constexpr float CCO_RESEND_INTERVAL = 3;
    static constexpr float AUDIENCE_INTERVAL = 1e11f;
    static constexpr Vector3 TOUR_VIEW_OFFSET{0, 1, -13};
    static constexpr float TOUR_FOV = 20;

    AppBattleSectionBegin(Vexa::AudioManager::eBGM bgm_id, int64_t start_tick)
        : m_bgm_id(bgm_id), START_TICK(start_tick) {}

    void Initialize() override;
    void InitializeExecution() override;
    void Execution() override;
    void Terminate() override;
    void Dispose() override;
    ePhase GetPhase() const override { return ePhase::Loding; }

    Routine Routine_InAppier();
    void SkipInput(int touch_id, Vector2 position, bool is_double);
    void Callback_EndStartProduction() { m_IsFinishStartProduction = true; }

    int GetRno() const { return m_Rno; }
    bool IsSkipped() const { return m_skip_input; }
    Vexa::AudioManager::eBGM GetBgmId() const { return m_bgm_id; }

private:
    /// The first-frame checks that failed: the battle cannot start.
    void StartError();
    void BuildBattle(const AppBattleSetting& setting, int own_team, const std::string& stage_name);
    void ChooseBgm(const AppBattleSetting& setting);
    void StepState();
    /// The stage comes up from the loading screen, in that fade time.
    void ShowStage(float fade_time);
    /// The player may fight now, and the fight's section follows.
    void GoToFight();
    /// Held up in its opening past the moment at which the others' fight began, this game skips the rest of it, the
    /// tour and the "Ready" and "Go!" alike, and joins their fight at once.
    void JoinFight();
    void EndTour();
    void ReleaseInput();

    int m_Rno = -1;
    bool m_IsFinishStartProduction = false;
    bool m_skip_input = false;
    Routine m_InAppier_Cr;
    std::shared_ptr<AppInput> m_input;
    float m_interval = 0;
    Vexa::AudioManager::eBGM m_bgm_id;
    const int64_t START_TICK;
};
