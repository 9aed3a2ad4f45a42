/*
 * Keeps one team's status panel in step with the fight. Each frame the panel's Execution reads
 * stock, HP and special-attack timers from the team manager and the two players, passes them to
 * the stock marks and the two character icons, and ends in UpdateFrame, which tints the frame and
 * steps the shake. Initialize has to come first, because it records the frame colour and resting
 * position that later frames return to. SetTeamIndex has to come before SetContinueCountFirst,
 * which looks up the starting stock by that index. The strip of status icons is driven separately,
 * through its own Execution.
 */
#include "battle/flow/hud/AppCharacterScoreObject.h"

#include "app/AppUIHelper.h"
#include "base/Random.h"
#include "battle/core/AppBattleConstantParam.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/fighter/support/AppSkill.h"
#include "battle/fighter/support/AppSupportCardList.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "effects/ui/AppUIParticleSystemComponent.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "framework/gui/vqComponents.h"
#include "framework/vqSpeedRate.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppStockObjectComponent);
REGISTER_TYPE(AppStatusIconObjectComponent);
REGISTER_TYPE(AppConditionComponent);
REGISTER_TYPE(AppCharacterScoreObject);

namespace {

constexpr Color STATUS_ICON_RESTING{0.5f, 0.5f, 0.5f, 1};

/// The HP bands of the battle's constants: the same that choose how far a hit knocks back.
struct stHpBands {
    float low = 0.33f;
    float high = 0.66f;
};

// Read afresh on each call, so a change in the constants shows at the next colour update. While
// there are no constants, the defaults 0.33 and 0.66 apply.
stHpBands GetHpBands() {
    const std::shared_ptr<AppBattleConstantParam> constants = AppBattleManager::GetConstantParam();
    return constants ? stHpBands{constants->blow_low_dmgrate, constants->blow_high_dmgrate} : stHpBands{};
}

} // namespace

// The test on the maximum prevents a division by zero. 150 HP of 600 gives 0.25; the result is not
// clamped here.
float GetHpRate(const AppTeamManager& teams, int team, int member) {
    const float max = teams.GetPlayerHpMax(team, member);
    return max > 0 ? teams.GetPlayerHp(team, member) / max : 0;
}

// A character icon

void AppBattleCharacterIconObject::Describe(Fields<AppBattleCharacterIconObject>& fields) {
    fields.Add("Gauge", &AppBattleCharacterIconObject::Gauge);
    fields.Add("GaugeRect", &AppBattleCharacterIconObject::GaugeRect);
    fields.Add("GaugeColor", &AppBattleCharacterIconObject::GaugeColor);
    fields.Add("DangerObject", &AppBattleCharacterIconObject::DangerObject);
    fields.Add("CharIconImage", &AppBattleCharacterIconObject::CharIconImage);
    fields.Add("SpGaugeRect", &AppBattleCharacterIconObject::SpGaugeRect);
    fields.Add("ChargeEffect", &AppBattleCharacterIconObject::ChargeEffect);
    fields.Add("ChargeEffectScale", &AppBattleCharacterIconObject::ChargeEffectScale);
}

// Puts a copy of the charge effect under the special gauge, as its first child, and leaves it
// stopped until UpdateSpGauge sees a full gauge. Without an effect or a gauge, m_charge_effect
// stays null and the charge states run with nothing to show.
void AppBattleCharacterIconObject::Initialize() {
    SetColorType(COLOR_NORMAL);
    if (!ChargeEffect || !SpGaugeRect) return;
    const Ref<SceneObject> effect = Clone(ChargeEffect->GetSceneObject());
    const Ref<Transform> trans = effect->GetTransform();
    trans->SetParent(SpGaugeRect->GetTransform(), false);
    effect->SetSiblingIndex(0);
    trans->SetLocalPosition({});
    trans->SetLocalRotation(Quaternion::IDENTITY);
    trans->SetLocalScale({ChargeEffectScale, ChargeEffectScale, ChargeEffectScale});
    m_charge_effect = effect->GetComponent<AppUIParticleEffectParentComponent>();
    if (m_charge_effect) m_charge_effect->Stop();
}

void AppBattleCharacterIconObject::SetColorType(int type) {
    if (!CharIconImage) return;
    const Ref<AppImageStyleComponent> style = CharIconImage->GetSceneObject()->GetComponent<AppImageStyleComponent>();
    if (style) style->SetColorStyle(type);
}

void AppBattleCharacterIconObject::DrawHpGauge(bool draw) {
    if (Gauge) Gauge->GetSceneObject()->SetActive(draw);
}

void AppBattleCharacterIconObject::SetHpRate(float hp_rate) {
    // HPRate starts at -1, so the first rate gets through even when it is 0. Later an unchanged
    // rate returns here and leaves the colours alone; UpdateHpRateColor can refresh them by
    // itself.
    if (hp_rate == HPRate) return;
    HPRate = hp_rate;
    if (Gauge) Gauge->SetValue(hp_rate);
    UpdateHpRateColor();
}

// The colour is chosen from the gauge's value, not from HPRate, which is why SetHpRate moves the
// gauge before calling this. At a rate of 0 the danger mark lights and the gauge keeps its last
// colour.
void AppBattleCharacterIconObject::UpdateHpRateColor() {
    if (HPRate <= 0) {
        if (DangerObject && !DangerObject->IsActive()) DangerObject->SetActive(true);
        return;
    }
    if (DangerObject) DangerObject->SetActive(IsGaugeDanger());
    if (!GaugeColor) return;
    const stHpBands bands = GetHpBands();
    const float value = GetGaugeValue();
    // A value exactly on a band takes the lower colour: with bands of 0.33 and 0.66, 0.7 is
    // healthy, 0.66 is wounded and 0.33 is danger.
    GaugeColor->SetColorStyle(value > bands.high ? GAUGE_HEALTHY : (value > bands.low ? GAUGE_WOUNDED : GAUGE_DANGER));
}

bool AppBattleCharacterIconObject::IsGaugeDanger() const {
    return Gauge && Gauge->GetValue() <= GetHpBands().low;
}

float AppBattleCharacterIconObject::GetGaugeValue() const {
    return Gauge ? Gauge->GetValue() : 0;
}

// Rises from 0 at the low band to 1 at an empty gauge, and goes negative above the band. With a
// low band of 0.33, a gauge at 0.165 gives 0.5 and one at 0.66 gives -1. Without a gauge it is 1.
float AppBattleCharacterIconObject::GetDangerRate() const {
    return Gauge ? 1 - Gauge->GetValue() / GetHpBands().low : 1;
}

// Meant to be called every frame, since each call makes at most one change of state. With rates of
// 1, 0.4 and 0.4, the first call plays the effect, the second only notes the loss and the third
// stops the effect.
void AppBattleCharacterIconObject::UpdateSpGauge(float rate) {
    if (SpGaugeRect && SpGaugeRect->GetFill() != rate) SpGaugeRect->SetFill(rate);
    switch (ChargeState) {
        case eExChargeState::None:
            if (rate >= 1) {
                ChargeState = eExChargeState::MaxLoop;
                if (m_charge_effect) {
                    m_charge_effect->Stop();
                    m_charge_effect->Play();
                }
            }
            break;
        case eExChargeState::MaxLoop:
            if (rate < 1) ChargeState = eExChargeState::Lost;
            break;
        // This step ignores the rate. If the gauge is full again by now, the effect still stops
        // here and starts anew on the next call.
        case eExChargeState::Lost:
            if (m_charge_effect) m_charge_effect->Stop();
            ChargeState = eExChargeState::None;
            break;
    }
}

void AppBattleCharacterIconObject::SetIconSprite(Ref<Sprite> sprite) {
    if (CharIconImage) CharIconImage->SetSprite(sprite);
}

Ref<Sprite> AppBattleCharacterIconObject::GetIconSprite() const {
    return CharIconImage ? CharIconImage->GetSprite() : nullptr;
}

// A stock mark

void AppStockObjectComponent::Describe(Fields<AppStockObjectComponent>& fields) {
    fields.Add("StockCenter", &AppStockObjectComponent::StockCenter);
    fields.Add("StockOn", &AppStockObjectComponent::StockOn);
    fields.Add("StockBase", &AppStockObjectComponent::StockBase);
}

void AppStockObjectComponent::On() {
    if (StockOn) StockOn->GetSceneObject()->SetActive(true);
    if (StockCenter) StockCenter->SetActive(true);
    // Only the image component of the base is switched, so its object stays active whether the
    // mark is lit or not.
    if (StockBase) StockBase->SetEnabled(false);
}

void AppStockObjectComponent::Off() {
    if (StockOn) StockOn->GetSceneObject()->SetActive(false);
    if (StockCenter) StockCenter->SetActive(false);
    if (StockBase) StockBase->SetEnabled(true);
}

bool AppStockObjectComponent::IsOn() const {
    return StockOn && StockOn->GetSceneObject()->IsActive();
}

void AppStockObjectComponent::SetColor(Color color) {
    if (StockOn) StockOn->color = color;
}

// Looked up on first use and then kept, so a mark can be placed right after it has been cloned.
Ref<RectTransform> AppStockObjectComponent::GetRectTransform() {
    if (!m_rect_transform) m_rect_transform = RectTransform::Of(GetSceneObject());
    return m_rect_transform;
}

// The status icons

void AppStatusIconObjectComponent::Describe(Fields<AppStatusIconObjectComponent>& fields) {
    fields.Add("m_StatusIconObjects", &AppStatusIconObjectComponent::m_StatusIconObjects);
}

// Builds m_StatusIcon with the same indices as m_StatusIconObjects. A null entry keeps its slot
// with a null obj, so the indices after it do not shift. A slot that has an obj also has an image,
// added here if need be, and the setters rely on that when they test obj alone.
void AppStatusIconObjectComponent::OnCreate() {
    m_MaxNum = static_cast<int>(m_StatusIconObjects.size());
    m_StatusIcon.assign(m_StatusIconObjects.size(), {});
    for (size_t i = 0; i < m_StatusIconObjects.size(); ++i) {
        const Ref<SceneObject>& object = m_StatusIconObjects[i];
        if (!object) continue;
        object->SetActive(false);
        stStatusIcon& icon = m_StatusIcon[i];
        icon.obj = object;
        icon.image = object->GetComponent<Image>();
        if (!icon.image) icon.image = object->AddComponent<Image>();
        icon.image->SetEnabled(false);
    }
}

// Ignores a null card, a null sprite, an index out of range or an empty slot, and leaves the slot
// as it was. Keeping the card lets Execution follow its skill later; the slot shares ownership of
// it until ClearStatus or the next SetSprite.
void AppStatusIconObjectComponent::SetSprite(int idx, std::shared_ptr<AppSupportCardBase> card, int id,
                                             Ref<Sprite> sprite, bool active) {
    if (!card || !sprite || !IsIndex(idx)) return;
    stStatusIcon& icon = m_StatusIcon[static_cast<size_t>(idx)];
    if (!icon.obj) return;
    icon.obj->SetActive(true);
    icon.image->SetSprite(sprite);
    icon.image->color = active ? Color::WHITE : STATUS_ICON_RESTING;
    icon.image->SetEnabled(true);
    icon.id = id;
    icon.active = active;
    icon.sup_card = std::move(card);
}

void AppStatusIconObjectComponent::SetActiveStatus(int idx, bool active) {
    if (!IsIndex(idx)) return;
    stStatusIcon& icon = m_StatusIcon[static_cast<size_t>(idx)];
    if (!icon.obj) return;
    icon.obj->SetActive(true);
    icon.image->color = active ? Color::WHITE : STATUS_ICON_RESTING;
    icon.active = active;
}

// Hides the slots and releases their cards. The sprite, id and active flag stay behind, but
// Execution passes over a slot without a card.
void AppStatusIconObjectComponent::ClearStatus() {
    for (stStatusIcon& icon : m_StatusIcon) {
        if (icon.obj) icon.obj->SetActive(false);
        icon.sup_card = nullptr;
    }
}

void AppStatusIconObjectComponent::Execution() {
    for (int idx = 0; idx < std::ssize(m_StatusIcon); ++idx) {
        const stStatusIcon& icon = m_StatusIcon[static_cast<size_t>(idx)];
        if (!icon.sup_card || !icon.obj || !icon.obj->IsActive() || !icon.sup_card->GetSkill()) continue;
        const bool skill_active = icon.sup_card->GetSkill()->IsActive();
        // The stored flag is compared first, so the icon is touched only when the skill changes
        // between active and resting.
        if (skill_active != icon.active) SetActiveStatus(idx, skill_active);
    }
}

void AppConditionComponent::Describe(Fields<AppConditionComponent>& fields) {
    fields.Add("Aura", &AppConditionComponent::Aura);
    fields.Add("Sprite", &AppConditionComponent::Sprite);
}

// The panel

void AppCharacterScoreObject::Describe(Fields<AppCharacterScoreObject>& fields) {
    fields.Add("Stock", &AppCharacterScoreObject::Stock);
    fields.Add("FrameBase", &AppCharacterScoreObject::FrameBase);
    fields.Add("UserColor", &AppCharacterScoreObject::UserColor);
    fields.Add("MainCharacterUI", &AppCharacterScoreObject::MainCharacterUI);
    fields.Add("SubCharacterUI", &AppCharacterScoreObject::SubCharacterUI);
    fields.Add("SubCharacterObj", &AppCharacterScoreObject::SubCharacterObj);
    fields.Add("LoseIcon", &AppCharacterScoreObject::LoseIcon);
    fields.Add("DsqIcon", &AppCharacterScoreObject::DsqIcon);
    fields.Add("UserName", &AppCharacterScoreObject::UserName);
}

void AppCharacterScoreObject::Initialize(Ref<Transform> parent, Vector3 anchorpos, Vector3 scall) {
    // The colour must be taken while the frame is still untinted, because UpdateFrame later
    // restores the frame to it.
    m_DefaultColor = FrameBase ? FrameBase->color : Color::WHITE;
    m_RingOutColor = {0.5f, 0.5f, 0.5f, 1};
    m_GameOverColor = {0, 0, 0, 1};

    m_RectTrans = RectTransform::Of(GetSceneObject());
    if (m_RectTrans) {
        m_RectTrans->SetParent(parent, false);
        m_RectTrans->SetAnchoredPosition({anchorpos.x, anchorpos.y});
        m_RectTrans->SetLocalScale(scall);
        // Read after the parent, anchored position and scale are set, so that it is the panel's
        // resting place. StepShake puts the panel back here whenever no shake is running.
        m_ScreenPos = m_RectTrans->GetLocalPosition();
    }
    m_UIShake = {};

    m_BaseRectTrans = FrameBase ? FrameBase->GetRectTransform() : nullptr;
    m_team_manager = AppBattleManager::GetTeamManager();
    MainCharacterUI.Initialize();
    SubCharacterUI.Initialize();
}

// The index also selects the team's settings in SetContinueCountFirst. Execution does not use it
// and takes its own team index.
void AppCharacterScoreObject::SetTeamIndex(int team_idx) {
    m_team_idx = team_idx;
    if (UserColor) UserColor->color = AppUIHelper::GetPlayerColor(team_idx);
}

void AppCharacterScoreObject::SetUserName(const std::string& user_name) {
    if (UserName) UserName->SetText(user_name);
}

void AppCharacterScoreObject::SetHPRate(float hp_rate, bool active_chara) {
    (active_chara ? MainCharacterUI : SubCharacterUI).SetHpRate(hp_rate);
}

// Builds the row of marks from the team's configured stock. The mark from the blueprint is the
// first of the row, and the others are clones of it.
void AppCharacterScoreObject::SetContinueCountFirst() {
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    const bool has_team = setting && m_team_idx >= 0 && m_team_idx < setting->m_TeamSetting.Length();
    // Without settings, or with a team index outside them, the row starts with two marks.
    const int stock = has_team ? setting->m_TeamSetting[m_team_idx].stock : 2;
    m_continue_counts.clear();
    if (!Stock) return;
    if (stock < 1) {
        Stock->SetActive(false);
        m_continue_count_num = 0;
        return;
    }
    const Ref<RectTransform> base = Stock->GetRectTransform();
    const Vector2 at = base->GetAnchoredPosition();
    m_continue_counts.push_back(Stock);
    for (int i = 1; i < stock; ++i) {
        const Ref<SceneObject> copy = Clone(Stock->GetSceneObject(), Stock->GetSceneObject()->GetParent());
        const Ref<AppStockObjectComponent> mark = copy->GetComponent<AppStockObjectComponent>();
        mark->GetRectTransform()->SetLocalScale({1, 1, 1});
        // STOCK_SPACING is negative, so the row runs to the left: with the first mark at x = 100
        // and a stock of 3, the marks stand at 100, 58 and 16.
        mark->GetRectTransform()->SetAnchoredPosition({at.x + float(i) * STOCK_SPACING, at.y});
        m_continue_counts.push_back(mark);
    }
    for (const Ref<AppStockObjectComponent>& mark : m_continue_counts) mark->On();
    m_continue_count_num = stock;
}

// Called every frame, so it returns at once while the count is unchanged. Marks are added when the
// count outgrows the row but never removed; a lost life only switches its mark off, ready to be
// lit again.
void AppCharacterScoreObject::SetContinueCount(int count) {
    if (count == m_continue_count_num) return;
    if (Stock && int(m_continue_counts.size()) < count) {
        // A stock that grew: the further marks go on to the left.
        const Vector3 base = Stock->GetRectTransform()->GetLocalPosition();
        if (m_continue_counts.empty()) m_continue_counts.push_back(Stock);
        while (int(m_continue_counts.size()) < count) {
            const Ref<SceneObject> copy = Clone(Stock->GetSceneObject(), GetSceneObject());
            const Ref<AppStockObjectComponent> mark = copy->GetComponent<AppStockObjectComponent>();
            mark->GetRectTransform()->SetLocalScale({1, 1, 1});
            m_continue_counts.push_back(mark);
        }
        for (size_t i = 1; i < m_continue_counts.size(); ++i) {
            m_continue_counts[i]->GetRectTransform()->SetLocalPosition(
                {base.x + float(i) * STOCK_SPACING, base.y, base.z});
        }
    }
    // The first `count` marks are lit and the rest are off. With three marks and a count of 1,
    // only the mark at index 0 stays lit; a count of 0 puts them all out.
    for (size_t i = 0; i < m_continue_counts.size(); ++i) {
        int(i) < count ? m_continue_counts[i]->On() : m_continue_counts[i]->Off();
    }
    m_continue_count_num = count;
}

void AppCharacterScoreObject::SetIconSprite(Ref<Sprite> sprite_main, Ref<Sprite> sprite_sub) {
    MainCharacterUI.SetIconSprite(sprite_main);
    SubCharacterUI.SetIconSprite(sprite_sub);
}

// Only the sprites change places. The HP gauges follow by themselves, since Execution asks which
// member is active each frame before it chooses the icon.
void AppCharacterScoreObject::ChangeActiveCharacter() {
    const Ref<Sprite> main = MainCharacterUI.GetIconSprite();
    MainCharacterUI.SetIconSprite(SubCharacterUI.GetIconSprite());
    SubCharacterUI.SetIconSprite(main);
}

// The order matters: HP is written first, so that UpdateFrame can still empty the main gauge of a
// fighter who is out. The frame time passed in is not used; the shake takes its own from
// vqSpeedRate.
void AppCharacterScoreObject::Execution(int team_idx, const std::shared_ptr<AppPlayer>& player_main,
                                        const std::shared_ptr<AppPlayer>& player_sub, float /*delta_time*/) {
    // If the team manager did not exist yet at Initialize, it is picked up here, and until then
    // the frame is skipped.
    if (!m_team_manager) m_team_manager = AppBattleManager::GetTeamManager();
    if (!m_team_manager) return;
    const AppTeamManager& teams = *m_team_manager;

    const bool member0_active = teams.IsActiveCharacter(team_idx, 0);
    SetContinueCount(teams.GetTeamStock(team_idx));
    // The main icon belongs to the active member, not to member 0. While member 1 is active,
    // member 0's HP goes to the sub icon and member 1's to the main one.
    SetHPRate(GetHpRate(teams, team_idx, 0), member0_active);
    if (player_sub) {
        if (player_sub->GetCharacter()) {
            SetHPRate(GetHpRate(teams, team_idx, 1), !member0_active);
        } else if (SubCharacterObj && SubCharacterObj->IsActiveInHierarchy()) {
            SubCharacterObj->SetActive(false);
        }
    }

    const std::shared_ptr<AppCharacterBase> main = player_main ? player_main->GetCharacter() : nullptr;
    // The flag makes the animation start once, although IsLose may stay true for many frames.
    if (!m_bEndLoseAnim && main && main->IsLose() && LoseIcon) {
        ShowOut(LoseIcon);
        m_bEndLoseAnim = true;
    }

    const std::pair<AppBattleCharacterIconObject*, const std::shared_ptr<AppPlayer>*> icons[] = {
        {&MainCharacterUI, &player_main}, {&SubCharacterUI, &player_sub}};
    for (const auto& [icon, player] : icons) {
        float rate = 0;
        const std::shared_ptr<AppCharacterBase> fighter = *player ? (*player)->GetCharacter() : nullptr;
        // Once the team has lost or been disqualified, the rate is held at 0. It still goes to
        // UpdateSpGauge each frame, because that call needs further frames to stop a running
        // charge effect.
        if (!m_bEndLoseAnim && !m_bEndDsqAnim && fighter && fighter->IsOpenAttackSp()) {
            rate = fighter->GetNormalizedTimeParam(AppCharacterBase::eTimer::CoolTime_Sp);
        }
        icon->UpdateSpGauge(rate);
    }
    UpdateFrame(main && main->IsGameOver(), main && main->IsRingOut());
}

// The caller must pass a mark that is not null. Nothing here undoes the hidden gauges and the
// tint, so the icons stay this way for the rest of the panel's use.
void AppCharacterScoreObject::ShowOut(const Ref<ClipPlayer>& mark) {
    MainCharacterUI.DrawHpGauge(false);
    SubCharacterUI.DrawHpGauge(false);
    MainCharacterUI.SetColorType(AppBattleCharacterIconObject::COLOR_OUT);
    SubCharacterUI.SetColorType(AppBattleCharacterIconObject::COLOR_OUT);
    mark->GetSceneObject()->SetActive(true);
    mark->Stop();
    mark->Play(LOSE_ANIMATION);
}

void AppCharacterScoreObject::UpdateFrame(bool bGameover, bool bRingout) {
    if (bGameover || bRingout) {
        MainCharacterUI.SetHpRate(0);
        // Has to follow SetHpRate(0), which lights the danger mark through UpdateHpRateColor when
        // the rate changes to 0.
        if (MainCharacterUI.DangerObject) MainCharacterUI.DangerObject->SetActive(false);
        // Game over takes precedence, so a fighter who is both out of the game and rung out gets
        // the black frame.
        if (FrameBase) FrameBase->color = bGameover ? m_GameOverColor : m_RingOutColor;
    } else if (!MainCharacterUI.IsGaugeDanger() && FrameBase) {
        FrameBase->color = m_DefaultColor;
    }
    StepShake();
}

// Each step takes off the offset of the step before and adds a new random one, so the offsets
// never add up and the panel stays around its resting place. A shake_time of 0 means that no shake
// is running.
void AppCharacterScoreObject::StepShake() {
    if (!m_RectTrans) return;
    stUIShake& shake = m_UIShake;
    if (shake.shake_time == 0) {
        // A zero m_ScreenPos counts as not recorded, and the panel is then left where it is.
        // Otherwise any other change to the panel's local position is undone here while it is at
        // rest.
        if (m_ScreenPos != Vector3{}) m_RectTrans->SetLocalPosition(m_ScreenPos);
        return;
    }
    Vector3 position = m_RectTrans->GetLocalPosition();
    shake.shake_timer -= vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Anything);
    // When time runs out, the last offset is removed and shake_time goes to 0, so that the next
    // frame takes the resting branch above.
    if (shake.shake_timer <= 0) {
        m_RectTrans->SetLocalPosition({position.x - shake.shake_move.x, position.y - shake.shake_move.y, position.z});
        shake.shake_move = {};
        shake.shake_time = 0;
        return;
    }
    // Each frame the amplitude falls by how far the shake has come, so it dies away faster than in a straight line.
    const float t = 1 - shake.shake_timer / shake.shake_time;
    // The reduced power is stored and reduced again next time. A shake of 1 second with a power of
    // 10, stepped every 0.25 seconds, has powers of 7.5, 3.75 and about 0.94 before it ends.
    shake.shake_power = {Lerp(shake.shake_power.x, 0.0f, t), Lerp(shake.shake_power.y, 0.0f, t)};
    Random& random = Random::Shared();
    const Vector2 move{random.Range(-shake.shake_power.x, shake.shake_power.x),
                       random.Range(-shake.shake_power.y, shake.shake_power.y)};
    m_RectTrans->SetLocalPosition(
        {position.x - shake.shake_move.x + move.x, position.y - shake.shake_move.y + move.y, position.z});
    shake.shake_move = move;
}

// Runs once, and without a DsqIcon does nothing at all, not even set the flag.
void AppCharacterScoreObject::SetDsq() {
    if (m_bEndDsqAnim || !DsqIcon) return;
    // This empties the gauges at once, but a running charge effect only enters its Lost state. The
    // following Execution calls stop it, as the flag set below holds the rate at 0.
    MainCharacterUI.UpdateSpGauge(0);
    SubCharacterUI.UpdateSpGauge(0);
    ShowOut(DsqIcon);
    m_bEndDsqAnim = true;
}

// Recolours both icons without a new rate, which SetHpRate would not do for an unchanged one.
void AppCharacterScoreObject::UpdateHPRate() {
    MainCharacterUI.UpdateHpRateColor();
    SubCharacterUI.UpdateHpRateColor();
}

// shake_move is left alone on purpose: if a shake is already running, the next StepShake still has
// to take off its last offset. The new time and power replace the old ones and do not add to them.
void AppCharacterScoreObject::StartShake(float time, float px, float py) {
    m_UIShake.shake_time = time;
    m_UIShake.shake_timer = time;
    m_UIShake.shake_power = {px, py};
}
