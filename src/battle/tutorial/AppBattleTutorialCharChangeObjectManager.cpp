#include "battle/tutorial/AppBattleTutorialCharChangeObjectManager.h"

#include "battle/tag/CharChangeObject.h"
#include "effects/AppEffectManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqEngine.h"
#include "framework/vqSpeedRate.h"
#include "sound/AudioManager.h"

namespace {

constexpr int CHAR_CHANGE_KIND = static_cast<int>(AppBattleItemType::CharChange);
constexpr int BLINK_IN_COUNT = 10;
constexpr float BLINK_IN_SHOWN = 0.1f;
constexpr float BLINK_IN_HIDDEN = 0.15f;
constexpr int BLINK_OUT_COUNT = 8;
constexpr float BLINK_OUT_HIDDEN_STEP = 0.025f;
constexpr float BLINK_OUT_SHOWN_STEP = 0.0375f;
constexpr float GLOW_FADE = 0.2f;
constexpr float BLINK_GLOW_FADE = 0.1f;

} // namespace

void AppBattleTutorialCharChangeObjectManager::CallObjectStart() {
    if (!m_char_chg_obj_cr) m_char_chg_obj_cr = Routine_ObjectStart();
}

void AppBattleTutorialCharChangeObjectManager::CallObjectEnd() {
    if (!m_char_chg_obj_cr) m_char_chg_obj_cr = Routine_ObjectEnd();
}

void AppBattleTutorialCharChangeObjectManager::Dispose() {
    AppCharChangeObjectManager::Dispose();
}

void AppBattleTutorialCharChangeObjectManager::Execution() {
    if (!AdvanceFrame()) return;
    if (m_char_chg_obj_cr && !m_char_chg_obj_cr.Step()) m_char_chg_obj_cr = {};
    if (m_is_chg_enable) CheckHitCharacter();
}

Routine AppBattleTutorialCharChangeObjectManager::Wait(float seconds) {
    float waited = 0;
    while (waited < seconds) {
        co_yield NextFrame;
        waited += vqEngine::vqTime::GetDeltaTime();
    }
}

Routine AppBattleTutorialCharChangeObjectManager::Routine_ObjectStart() {
    m_is_chg_enable = false;
    InstantiateCharChgObj(m_points_list[m_position_order[static_cast<size_t>(m_order_index)] % m_points_list.size()]);
    m_order_index = (m_order_index + 1) % static_cast<int>(m_position_order.size());
    const Vector3 where = GetAppearObjectPos();
    Vexa::AudioManager::BattleGimmickAppear(CHAR_CHANGE_KIND, where);

    // It may not be touched until it has blinked in.
    for (int i = 0; i < BLINK_IN_COUNT; ++i) {
        co_yield Wait(BLINK_IN_SHOWN);
        if (m_char_chg_inst) m_char_chg_inst->SetDisp(false);
        co_yield Wait(BLINK_IN_HIDDEN);
        if (m_char_chg_inst) m_char_chg_inst->SetDisp(true);
    }

    if (m_char_chg_inst) {
        const Ref<SceneObject> null_bone = m_char_chg_inst->GetSceneObject()->FindChild("bn_null");
        m_eff_handle = null_bone ? AppEffectManager::Regist_R(GLOW_EFFECT, null_bone) : NO_EFFECT;
        AppEffectManager::FadeIn(m_eff_handle, GLOW_FADE, 0, 1);
    }
    m_is_chg_enable = true;
    Vexa::AudioManager::BattleCharacterChangeGimmickDrop();
    Vexa::AudioManager::BattleGimmickValid(CHAR_CHANGE_KIND, where);
}

Routine AppBattleTutorialCharChangeObjectManager::Routine_ObjectEnd() {
    AppEffectManager::FadeOut(m_eff_handle, GLOW_FADE, 1, 0);
    if (m_char_chg_inst) m_char_chg_inst->SetIconDisp(false);
    // The blinks quicken toward the end.
    for (int i = 0; i < BLINK_OUT_COUNT; ++i) {
        const auto left = static_cast<float>(BLINK_OUT_COUNT - i);
        co_yield Wait(left * BLINK_OUT_HIDDEN_STEP);
        AppEffectManager::FadeIn(m_eff_handle, BLINK_GLOW_FADE, 0, 1);
        if (m_char_chg_inst) m_char_chg_inst->SetIconDisp(true);
        co_yield Wait(left * BLINK_OUT_SHOWN_STEP);
        AppEffectManager::FadeOut(m_eff_handle, BLINK_GLOW_FADE, 1, 0);
        if (m_char_chg_inst) m_char_chg_inst->SetIconDisp(false);
    }
    m_is_chg_enable = false;
    HideCharChgObj();
    m_time_count = 0;
}
