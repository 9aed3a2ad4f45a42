/*
 * Runs the tag-change spot as a repeating show: wait, appear at the next point of the order, blink
 * in, stay, blink out, hide. SetStage comes first and fills the points, the order and the
 * blueprint; SetOrder may then replace the order, and StartExec lets Execution work. Each frame
 * AdvanceFrame decides whether time moves at all, then Execution steps the show's routine or
 * starts a new one. The routine and the pick-up check meet in `m_is_chg_enable`. `m_time_count`
 * times the waits and the display at the battle's speed rate, while `m_disp_clock` times the
 * blinks in plain frame time.
 */
#include "battle/tag/AppCharChangeObjectManager.h"

#include <algorithm>

#include "base/Log.h"
#include "battle/load/AppBattleLoader.h"
#include "battle/tag/CharChangeObject.h"
#include "effects/AppEffectManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/util/vqRandom.h"
#include "framework/vqEngine.h"
#include "framework/vqSpeedRate.h"
#include "sound/AudioManager.h"

namespace {

using EngineRandom = vqRandom::vqEngineGenerator;

constexpr int CHAR_CHANGE_KIND = static_cast<int>(AppBattleItemType::CharChange);
// Ten blinks of 0.1 s shown and 0.15 s hidden make a blink-in of 2.5 s.
constexpr int BLINK_IN_COUNT = 10;
constexpr float BLINK_IN_SHOWN = 0.1f;
constexpr float BLINK_IN_HIDDEN = 0.15f;
constexpr int BLINK_OUT_COUNT = 8;
/// A blink-out's hidden and shown times, per blink still to come.
constexpr float BLINK_OUT_HIDDEN_STEP = 0.025f;
// The first of eight blinks is hidden for 8 * 0.025 = 0.2 s and shown for 8 * 0.0375 = 0.3 s, the
// last for 0.025 s and 0.0375 s. The whole blink-out takes 36 * 0.0625 = 2.25 s.
constexpr float BLINK_OUT_SHOWN_STEP = 0.0375f;
constexpr float GLOW_FADE = 0.2f;
constexpr float BLINK_GLOW_FADE = 0.1f;

} // namespace

// The battle is held weakly and locked at each use, so the methods have to cope with its being
// gone.
AppCharChangeObjectManager::AppCharChangeObjectManager(std::weak_ptr<AppBattlePickupView> battle)
    : m_battle(std::move(battle)) {}

// Set-up

void AppCharChangeObjectManager::SetStage(std::string_view /*stage_name*/) {
    const auto battle = GetBattle();
    if (!battle) return;
    m_points_list = battle->GetStagePoints(AppStage::ePointType::Char_Change);
    const int count = static_cast<int>(m_points_list.size());
    // A stage without points still gets a one-entry order, but no blueprint is loaded, and
    // AdvanceFrame keeps the spot from running while the point list is empty.
    if (count == 0) {
        m_position_order = {0};
        return;
    }
    // With three points the order has 12 entries, first 0, 1, 2 four times over. Each entry is one
    // byte, enough for 256 points.
    m_position_order.resize(static_cast<size_t>(ORDER_ROUNDS) * static_cast<size_t>(count));
    for (size_t i = 0; i < m_position_order.size(); ++i)
        m_position_order[i] = static_cast<uint8_t>(i % static_cast<size_t>(count));
    // Each round is shuffled within itself, so every point comes up once before any returns.
    // Across the border of two rounds the same point may still come twice running.
    for (size_t block = 0; block < m_position_order.size(); block += static_cast<size_t>(count)) {
        for (int j = count - 1; j >= 0; --j) {
            // At j = 0 there is nothing left to choose, so no number is drawn and the entry swaps
            // with itself.
            const int r = j > 0 ? EngineRandom::Next(0, j) : 0;
            std::swap(m_position_order[block + static_cast<size_t>(j)],
                      m_position_order[block + static_cast<size_t>(r)]);
        }
    }
    m_change_interval.fill(0);

    if (const auto loader = battle->GetStageLoader()) {
        m_char_chg_obj = loader->GetLoadedObject_Stage<SceneObject>(CHAR_CHANGE_OBJ_PATH);
    }
    if (m_char_chg_obj) {
        m_char_chg_obj->GetTransform()->SetPosition(PARKING_PLACE);
        // The timings are read from the blueprint's component, not from the clone on the stage.
        // Without this component AdvanceFrame never lets the spot run.
        m_char_chg_cmp = m_char_chg_obj->GetComponent<CharChangeObject>();
    } else {
        Log::Error("The tag-change spot's object did not load.");
    }
    m_item_invi_icon = AppPickupIndicator::LoadBlueprint();
}

// Has to follow SetStage: before it there are no points, so every order is refused, and a later
// SetStage would overwrite the received one. The length is free as long as it is not zero, since
// the show wraps at the order's own size.
bool AppCharChangeObjectManager::SetOrder(ByteView data) {
    // The order comes from another client: every entry must name one of this stage's points.
    const bool fits = !data.empty() && std::ranges::all_of(data, [this](char entry) {
        // Where char is signed, a byte of 200 reads as -56 and would become a huge number in this
        // comparison; the cast keeps it 200.
        return static_cast<uint8_t>(entry) < m_points_list.size();
    });
    if (!fits) {
        Log::Error("A tag-change order that does not fit the stage was refused.");
        return false;
    }
    m_position_order.assign(data.begin(), data.end());
    m_recv_order = true;
    return true;
}

bool AppCharChangeObjectManager::IsOrderRecv() const {
    const auto battle = GetBattle();
    if (!battle || !battle->IsMultiBattle()) return true;
    // An empty answer means the host is not known yet, and then the order does not count as
    // received.
    const std::optional<bool> host = battle->IsSelfRoomHost();
    return host && (*host || m_recv_order);
}

// Index 0 makes Execution use the first wait. The teams' waits are left as they are.
void AppCharChangeObjectManager::StartExec() {
    m_order_index = 0;
    m_time_count = 0;
    m_is_exec = true;
}

void AppCharChangeObjectManager::StopExec() {
    HideCharChgObj();
    // Dropping the routine makes a later StartExec begin a new show instead of resuming this one
    // halfway.
    m_char_chg_obj_cr = {};
    m_is_exec = false;
}

// Each frame

bool AppCharChangeObjectManager::AdvanceFrame() {
    // While any of these holds, the clocks, the shine and the routine all stand still, so a pause
    // in mid-blink resumes where it stopped.
    const auto battle = GetBattle();
    if (!m_is_exec || !m_char_chg_cmp || m_points_list.empty() || m_position_order.empty() || !battle ||
        !battle->IsAllowed_AppearChangeObject() || !battle->IsBattleStart() || battle->IsBattleToSuddenDeath() ||
        battle->IsBattleEnd() || battle->IsBattlePause())
        return false;
    // The routine goes along with the spot, or its next step would carry on a show whose object is
    // already hidden. `m_is_exec` stays set.
    if (battle->IsTimeUp()) {
        HideCharChgObj();
        m_char_chg_obj_cr = {};
        return false;
    }
    const float dt = vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Anything);
    for (const auto& material : m_material) material->Execution(dt);
    m_time_count += dt;
    for (float& interval : m_change_interval) {
        if (interval > 0) interval -= dt;
    }
    return true;
}

void AppCharChangeObjectManager::Execution() {
    if (!AdvanceFrame()) return;
    const auto battle = GetBattle();
    if (m_char_chg_obj_cr) {
        // Pick-ups are checked after the step, so a spot that opens in this frame can be taken in
        // this frame. When the routine has ended, control falls through to the wait for the next
        // show.
        if (m_char_chg_obj_cr.Step()) {
            if (m_is_chg_enable) CheckHitCharacter();
            return;
        }
        m_char_chg_obj_cr = {};
    }
    // The index returns to 0 when the order wraps, so the first wait also applies before each new
    // pass through the order.
    const float wait = m_order_index == 0 ? m_char_chg_cmp->m_first_time_sec : m_char_chg_cmp->m_interval_time_sec;
    if (m_time_count >= wait || battle->IsTutorialNow()) {
        m_char_chg_obj_cr = Routine_ObjectDisp();
        m_time_count = 0;
    }
}

// Adding to the due time, not to the present time, absorbs the overshoot. With frames of 0.06 s,
// waits of 0.1, 0.15 and 0.1 s end at 0.12, 0.30 and 0.36 s; counted from each wait's end, the
// last would come at 0.42 s. A wait already due passes without yielding a frame.
Routine AppCharChangeObjectManager::WaitSeconds(float seconds) {
    m_disp_due += seconds;
    while (m_disp_clock < m_disp_due) {
        co_yield NextFrame;
        m_disp_clock += vqEngine::vqTime::GetDeltaTime();
    }
}

Routine AppCharChangeObjectManager::BlinkIn() {
    co_yield WaitSeconds(BLINK_IN_SHOWN);
    // The instance is tested after each wait because it is null when no blueprint loaded; the
    // timing runs on regardless.
    if (m_char_chg_inst) m_char_chg_inst->SetDisp(false);
    co_yield WaitSeconds(BLINK_IN_HIDDEN);
    if (m_char_chg_inst) m_char_chg_inst->SetDisp(true);
}

Routine AppCharChangeObjectManager::Routine_ObjectDisp() {
    co_yield ShowAndBlinkIn();

    // The display time counts from the start of the blink-in.
    while (m_time_count < (m_char_chg_cmp ? m_char_chg_cmp->m_disp_time_sec : 0)) co_yield NextFrame;
    // In the tutorial the spot stays, and stays open to pick-ups, until the tutorial ends or the
    // battle is gone.
    while (const auto battle = GetBattle()) {
        if (!battle->IsTutorialNow()) break;
        co_yield NextFrame;
    }

    co_yield BlinkOutAndHide();
}

Routine AppCharChangeObjectManager::ShowAndBlinkIn() {
    m_disp_clock = 0;
    m_disp_due = 0;
    m_is_chg_enable = false;
    // Both the point list and the order must be non-empty, as their sizes are divisors here;
    // Execution arrives only after AdvanceFrame has checked them.
    InstantiateCharChgObj(m_points_list[m_position_order[static_cast<size_t>(m_order_index)] % m_points_list.size()]);
    m_order_index = (m_order_index + 1) % static_cast<int>(m_position_order.size());
    const Vector3 where = GetAppearObjectPos();
    Vexa::AudioManager::BattleGimmickAppear(CHAR_CHANGE_KIND, where);

    for (int i = 0; i < BLINK_IN_COUNT; ++i) co_yield BlinkIn();

    if (m_char_chg_inst) {
        const Ref<SceneObject> null_bone = m_char_chg_inst->GetSceneObject()->FindChild("bn_null");
        m_eff_handle = null_bone ? AppEffectManager::Regist_R(GLOW_EFFECT, null_bone) : NO_EFFECT;
        AppEffectManager::FadeIn(m_eff_handle, GLOW_FADE, 0, 1);
    }
    // Only now, after the whole blink-in, can a fighter take the spot. It stays open through the
    // blink-out as well.
    m_is_chg_enable = true;
    Vexa::AudioManager::BattleCharacterChangeGimmickDrop();
    Vexa::AudioManager::BattleGimmickValid(CHAR_CHANGE_KIND, where);
}

Routine AppCharChangeObjectManager::BlinkOutAndHide() {
    AppEffectManager::FadeOut(m_eff_handle, GLOW_FADE, 1, 0);
    if (m_char_chg_inst) m_char_chg_inst->SetIconDisp(false);
    // The clock moves only inside WaitSeconds, so it still stands where the blink-in left it,
    // perhaps a little past the last due time. Levelling the two gives the first blink its full
    // length.
    m_disp_due = m_disp_clock;
    for (int i = 0; i < BLINK_OUT_COUNT; ++i) {
        const auto left = static_cast<float>(BLINK_OUT_COUNT - i);
        co_yield WaitSeconds(left * BLINK_OUT_HIDDEN_STEP);
        AppEffectManager::FadeIn(m_eff_handle, BLINK_GLOW_FADE, 0, 1);
        if (m_char_chg_inst) m_char_chg_inst->SetIconDisp(true);
        co_yield WaitSeconds(left * BLINK_OUT_SHOWN_STEP);
        AppEffectManager::FadeOut(m_eff_handle, BLINK_GLOW_FADE, 1, 0);
        if (m_char_chg_inst) m_char_chg_inst->SetIconDisp(false);
    }

    // Cleared here too because HideCharChgObj returns early when there is no instance.
    m_is_chg_enable = false;
    HideCharChgObj();
    // The wait for the next show counts from the moment this one is gone.
    m_time_count = 0;
}

// The first show clones the blueprint; later ones move the same instance and switch on again what
// HideCharChgObj switched off. The material entries and the icon are therefore made once, not per
// show.
void AppCharChangeObjectManager::InstantiateCharChgObj(const AppPickupPoint& point) {
    if (m_char_chg_inst) {
        const Ref<Transform> pose = m_char_chg_inst->GetTransform();
        pose->SetPosition(point.position);
        pose->SetRotation(point.rotation);
        m_char_chg_inst->GetSceneObject()->SetActive(true);
        m_char_chg_inst->SetIconDispImd(true);
        return;
    }
    if (!m_char_chg_obj) return;
    const Ref<SceneObject> instance = Clone(m_char_chg_obj);
    instance->SetActive(true);
    instance->GetTransform()->SetPosition(point.position);
    instance->GetTransform()->SetRotation(point.rotation);
    m_char_chg_inst = instance->GetComponent<CharChangeObject>();
    std::vector<Ref<Material>> shared;
    for (const Ref<Renderer>& renderer : instance->GetComponentsInChildren<Renderer>(true)) {
        for (const Ref<Material>& material : renderer->GetSharedMaterials()) {
            if (material) shared.push_back(material);
        }
    }
    for (const Ref<Material>& material : shared) m_material.push_back(Make<AppBattleItemMaterialData>(material));
    if (m_char_chg_inst && m_item_invi_icon) m_char_chg_inst->SetIcon(Clone(m_item_invi_icon));
}

void AppCharChangeObjectManager::HideCharChgObj() {
    if (!m_char_chg_inst) return;
    if (!m_eff_handle.IsNone()) AppEffectManager::Delete(m_eff_handle);
    // Forgetting the handle keeps a second call from deleting the same effect again.
    m_eff_handle = NO_EFFECT;
    m_char_chg_inst->SetIconDispImd(false);
    m_char_chg_inst->GetSceneObject()->SetActive(false);
    m_is_chg_enable = false;
}

// Taking it

Vector3 AppCharChangeObjectManager::GetAppearObjectPos() const {
    return m_char_chg_inst ? m_char_chg_inst->GetTransform()->GetPosition() : Vector3::ZERO;
}

bool AppCharChangeObjectManager::IsInReach(const AppBattlePickupView& battle, int team) const {
    if (!battle.IsRequestChangeCharacterOK(team)) return false;
    const Vector3 gap = GetAppearObjectPos() - battle.GetFighterPosition(team);
    // Comparing squares spares the root. A gap of (0.6, 0.7, 0) gives 0.85 and is in reach; (0.8,
    // 0.6, 0) gives 1.0 and is just outside.
    return Dot(gap, gap) < CHANGE_DIST * CHANGE_DIST;
}

void AppCharChangeObjectManager::CheckHitCharacter() {
    const auto battle = GetBattle();
    if (!battle || !m_char_chg_inst) return;
    if (battle->IsActiveNet()) {
        // The index is checked before it is used on the four-entry array of waits.
        const int team = battle->GetControlTeamIndex();
        if (team < 0 || team >= 4 || !battle->HasActivePlayer(team) || m_change_interval[static_cast<size_t>(team)] > 0)
            return;
        if (IsInReach(*battle, team)) PickUp(*battle, team);
        return;
    }
    for (int team = 0; team < 4; ++team) {
        if (!battle->HasActivePlayer(team)) continue;
        // A team still waiting after its change holds up the check for this frame.
        if (m_change_interval[static_cast<size_t>(team)] > 0) return;
        if (IsInReach(*battle, team)) PickUp(*battle, team);
    }
}

// The spot is not hidden by a pick-up: it stays for the other teams, and this team may take it
// again once its wait has run out.
void AppCharChangeObjectManager::PickUp(AppBattlePickupView& battle, int team) {
    // Read before the swap, so the effect and the sound both use the place where the spot was
    // taken.
    const Vector3 where = battle.GetFighterPosition(team);
    AppEffectManager::Regist_P_A_S(CHANGE_EFFECT, where, Vector3::ZERO, Vector3::ONE);
    const auto [old_chara, new_chara] = battle.SwapInPartner(team);
    Vexa::AudioManager::BattleCharacterChangeGimmick(old_chara, new_chara, where);
    m_change_interval[static_cast<size_t>(team)] = INTERVAL_TIME;
}

void AppCharChangeObjectManager::Dispose() {
    vqBase::Dispose();
    // Clearing the mark makes a client that is not the host wait for a new order on the next
    // stage.
    m_recv_order = false;
    m_is_exec = false;
    m_points_list.clear();
    m_char_chg_obj_cr = {};
    // The clone goes before the blueprint it was made from is handed back to the loader.
    if (m_char_chg_inst) Destroy(m_char_chg_inst->GetSceneObject());
    m_char_chg_inst = nullptr;
    if (const auto battle = GetBattle(); battle && m_char_chg_obj) {
        if (const auto loader = battle->GetStageLoader()) loader->RequestUnload(m_char_chg_obj);
    }
    m_char_chg_obj = nullptr;
    m_char_chg_cmp = nullptr;
    m_position_order.clear();
    for (const auto& material : m_material) material->Dispose();
    m_material.clear();
    m_item_invi_icon = nullptr;
}
