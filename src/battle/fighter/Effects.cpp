/*
 * Keeps effect handles by type, so that a fighter can replace, fade or let go of an effect without
 * holding its handle elsewhere, and works out the colour and strength of its tint on each update.
 * CreateEffectTable has to run before an effect can be registered, and InitColorShade before
 * UpdateColorShade does anything; until then those calls just return. The pulse settings sit in
 * one table by shade type, while m_ShadeColorDeg carries the phase from one update to the next. An
 * attached partner is given the same colour, strength and phase, so the pair pulses in step.
 */
#include <algorithm>
#include <cmath>

#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/team/AppTeamManager.h"
#include "effects/AppEffectManager.h"

// The fighter's tracked effects, one slot each, and the pulsing tint that tells danger, invincibility and a
// cancelled gimmick.

using r0 = AppCharacterBase::r0;
using eEffectTable = AppCharacterBase::eEffectTable;
using eColorShadeType = AppCharacterBase::eColorShadeType;

namespace {

constexpr int64_t EMPTY_SLOT = -1;
constexpr float DEGREE = 0.017453292f;

bool IsOutOfPlayTint(r0 state) {
    switch (state) {
        case r0::ringout:
        case r0::ringout_shake2:
        case r0::ringout_shake3:
        case r0::return_stage:
        case r0::gameover_wait: return true;
        default: return false;
    }
}

} // namespace

// ---- Effect slots ---------------------------------------------------------------------------------------------------

int64_t* AppCharacterBase::EffectSlot(eEffectTable type) {
    // Null stands both for a missing table and for a type outside it; a negative type would become
    // a huge size_t and fail the same bound test.
    const auto index = static_cast<size_t>(type);
    return m_EffectTable && index < m_EffectTable->size() ? &(*m_EffectTable)[index] : nullptr;
}

void AppCharacterBase::CreateEffectTable() {
    if (!m_EffectTable) m_EffectTable.emplace();
    // Slots are emptied here without deleting what they point to; DeleteEffectTable is the call
    // that ends the effects as well.
    m_EffectTable->fill(EMPTY_SLOT);
}

void AppCharacterBase::RegistEffectTable(eEffectTable type, int64_t effid) {
    int64_t* slot = EffectSlot(type);
    if (!slot) return;
    // A slot holds one effect, so the former one is deleted before its handle is overwritten and
    // can no longer be reached from here.
    if (*slot != EMPTY_SLOT) AppEffectManager::Delete(AppEffectHandle(*slot));
    *slot = effid;
}

void AppCharacterBase::RemoveEffectTable(eEffectTable type, float fadetime, bool bDeleteEff) {
    int64_t* slot = EffectSlot(type);
    if (!slot) return;
    // With bDeleteEff false the effect is only forgotten and fadetime plays no part. Otherwise a
    // fadetime above 0 fades it out, and 0 or less deletes it at once. The slot is emptied in each
    // case, so IsRegistEff turns false even while a fade is still running.
    if (*slot != EMPTY_SLOT && bDeleteEff) {
        if (fadetime > 0)
            AppEffectManager::FadeOut(AppEffectHandle(*slot), fadetime);
        else
            AppEffectManager::Delete(AppEffectHandle(*slot));
    }
    *slot = EMPTY_SLOT;
}

bool AppCharacterBase::IsRegistEff(eEffectTable type) const {
    const auto index = static_cast<size_t>(type);
    // True means that a handle is on record, not that its effect is still playing.
    return m_EffectTable && index < m_EffectTable->size() && (*m_EffectTable)[index] != EMPTY_SLOT;
}

void AppCharacterBase::DeleteEffectTable() {
    if (!m_EffectTable) return;
    for (const int64_t handle : *m_EffectTable)
        if (handle != EMPTY_SLOT) AppEffectManager::Delete(AppEffectHandle(handle));
    m_EffectTable.reset();
}

void AppCharacterBase::DeletePermanentlyEff() {
    RemoveEffectTable(eEffectTable::PermanentlyEff1, 0, true);
}

void AppCharacterBase::UpdatePermanentlyEff(bool bactive) {
    if (!bactive) RemoveEffectTable(eEffectTable::PermanentlyEff1, 0, true);
}

// ---- Colour shade ---------------------------------------------------------------------------------------------------

void AppCharacterBase::InitColorShade() {
    m_ShadeColorDeg = 0;
    // The table must exist before the calls below, since SetColorShadeParam does nothing without
    // one. The numbers after the colour are the lowest strength, the updates one pulse takes, and
    // how far the strength rises above the lowest.
    m_ColorShade.emplace(std::array<stColorShadeParam, static_cast<size_t>(eColorShadeType::Max)>{});
    SetColorShadeParam(eColorShadeType::NoJump, {0, 0, 0, 1}, 0, 2, 0.2f);
    SetColorShadeParam(eColorShadeType::DangerMin, {0.215f, 0, 0, 1}, 0, 11, 0.4f);
    SetColorShadeParam(eColorShadeType::DangerMax, {0.66f, 0, 0, 1}, 0, 7, 0.4f);
    SetColorShadeParam(eColorShadeType::Invincible, {0.93f, 0.93f, 0.93f, 1}, 0.3f, 12, 0.5f);
    SetColorShadeParam(eColorShadeType::GimickCancel, ::Color::FromBytes(112, 48, 160), 0, 15, 0.5f);
}

void AppCharacterBase::SetColorShadeParam(eColorShadeType type, ::Color col, float ratemin, float frame,
                                          float amplitude) {
    const auto index = static_cast<size_t>(type);
    if (!m_ColorShade || index >= m_ColorShade->size()) return;
    (*m_ColorShade)[index] = {.AlphaMin = ratemin, .Frame = frame, .Amplitude = amplitude, .Color = col};
}

void AppCharacterBase::UpdateColorShade() {
    // An attached partner does not drive its own tint; it is set further down, in the update of
    // the fighter it is attached to.
    if (IsPartner_AttachType() || !m_ColorShade) return;

    // Done before the tint is chosen, so the inverse colours follow their timer even when the calm
    // branch returns early.
    const AppTimer* reverse = Timer(eTimer::ReverseCol);
    SetColorMode(reverse && !reverse->IsEnd() ? eCharacterColorMode::Inverse : eCharacterColorMode::None);

    const auto partner = GetPartner();
    const auto attached = partner && partner->IsPartner_AttachType() ? partner : nullptr;
    const auto entry = [this](eColorShadeType type) { return (*m_ColorShade)[static_cast<size_t>(type)]; };

    stColorShadeParam shade;
    // A requested state counts as well as the current one, so the look can start before the change
    // is made. While m_r0 is entry_stage the requested state is ignored.
    const bool invincible_look =
        IsInvincible() || IsOutOfPlayTint(m_r0) ||
        (m_r0 != r0::entry_stage && (m_r0_chg == r0::entry_stage || IsOutOfPlayTint(m_r0_chg)));
    if (invincible_look) {
        shade = entry(eColorShadeType::Invincible);
    } else if (CheckPlFlag(ePlState::GimickCancel)) {
        shade = entry(eColorShadeType::GimickCancel);
    } else if (GetBlowLevel() < eBlowLevel::High) {
        const ::Color calm = entry(eColorShadeType::DangerMin).Color;
        // Phase 0 is the strongest point of the cosine, so the next pulse starts close to its peak
        // and not at a leftover angle.
        m_ShadeColorDeg = 0;
        SetColorShade(calm, 0);
        if (attached) {
            attached->SetColorShade(calm, 0);
            attached->m_ShadeColorDeg = 0;
        }
        return;
    } else {
        // The redder and quicker the pulse, the nearer the fighter is to a ring-out blow.
        const auto teams = AppBattleManager::GetTeamManager();
        const float hp = teams ? teams->GetPlayerHp(m_SideId, m_MemberId) : 0;
        const float hp_max = teams ? teams->GetPlayerHpMax(m_SideId, m_MemberId) : 0;
        // A missing team manager or a maximum of 0 gives a ratio of 0 without a division, and so
        // the full danger pulse.
        const float ratio = hp_max > 0 ? hp / hp_max : 0;
        // t is 0 where the HP ratio equals 1 - fBLOW_HIGH_DMGRATE and 1 when no HP is left. At t =
        // 0.5 a pulse takes 11 + (7 - 11) * 0.5 = 9 updates and its red is 0.215 + 0.445 * 0.5 =
        // 0.4375.
        const float t = std::clamp(1 - ratio / (1 - fBLOW_HIGH_DMGRATE), 0.0f, 1.0f);
        const stColorShadeParam low = entry(eColorShadeType::DangerMin);
        const stColorShadeParam high = entry(eColorShadeType::DangerMax);
        shade = low;
        shade.Frame = low.Frame + (high.Frame - low.Frame) * t;
        shade.Color = low.Color + (high.Color - low.Color) * t;
    }

    // A Frame of 12 moves the phase on by 30 degrees per update. Going past 360 starts again at 0
    // and drops the remainder. Frame is a divisor, so a shade that can be chosen here needs a
    // value other than 0.
    float phase = m_ShadeColorDeg + 360 / shade.Frame;
    if (phase > 360) phase = 0;
    m_ShadeColorDeg = phase;
    // The cosine is brought from -1..1 to 0..1 and then scaled. Invincible gives 0.3 + 0.5 = 0.8
    // at phase 0 and 0.3 at phase 180.
    const float rate = shade.AlphaMin + shade.Amplitude * (std::cos(phase * DEGREE) + 1) * 0.5f;
    SetColorShade(shade.Color, rate);
    if (attached) {
        attached->SetColorShade(shade.Color, rate);
        attached->m_ShadeColorDeg = phase;
    }
}
