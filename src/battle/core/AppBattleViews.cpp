/*
 * Answers what the judges, the camera, the computer opponents, the pick-ups and the projectiles
 * ask about the running battle, by forwarding to the battle manager, the HUD controller and the
 * network manager. No battle state is cached: a fighter query goes from the team index to the
 * active player and on to its character at the time of the call, so it follows a tag swap at once.
 * Where a manager, player or fighter may be absent, the query tests for null and returns a neutral
 * value chosen for its callers. A few calls act instead of asking, such as giving an item or
 * swapping in the partner.
 */
#include "battle/core/AppBattleViews.h"

#include "app/hierarchy/AppHierarchy.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/projectile/AppBullet.h"
#include "battle/projectile/AppBulletManager.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/tag/AppCharChangeObjectManager.h"
#include "battle/tag/CharChangeObject.h"
#include "battle/team/AppPlayer.h"
#include "battle/tutorial/AppBattleTutorial.h"
#include "engine/ui/RectTransform.h"
#include "net/realtime/AppNetMember.h"
#include "sound/AudioManager.h"

namespace {

/// The fighter on the stage for the team, when there is one.
std::shared_ptr<AppCharacterBase> ActiveFighter(int team) {
    // A player can exist without a character, so null here means either that the team has no
    // active player or that the player has no fighter yet.
    const std::shared_ptr<AppPlayer> player = AppBattleManager::GetActivePlayer(team);
    return player ? player->GetCharacter() : nullptr;
}

/// The fighter of a player's owner id: fighters own by their team index.
std::shared_ptr<AppCharacterBase> FighterOfOwner(int32_t owner_id) {
    // Ids of other owner types stop here, before their unique part could be mistaken for a team
    // index.
    if (AppBattleManager::GetOwnerType(owner_id) != AppBattleManager::eOwnerType::Player) return nullptr;
    return ActiveFighter(AppBattleManager::GetOwnerUniqId(owner_id));
}

} // namespace

// Judges

const AppBattleSetting& AppBattleViews::GetSetting() const {
    // Built once, on the first call, with the defaults of a cleared setting, so callers can read
    // rules without a null test even when no battle is set up.
    static const AppBattleSetting none;
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    // The reference does not share ownership: it is valid only while another owner keeps the
    // setting, so fetch it again rather than storing it.
    return setting ? *setting : none;
}

// Null when there is no clock. The bare pointer does not keep the clock alive, so it should not be
// held across battles.
const AppBattleTime* AppBattleViews::GetTimeManager() const {
    return AppBattleManager::GetTimeManager().get();
}
int AppBattleViews::GetLiveTeamCount() const {
    return AppBattleManager::GetLiveTeamCount();
}
bool AppBattleViews::HasTeamManager() const {
    return AppBattleManager::GetTeamManager() != nullptr;
}
int AppBattleViews::GetControlTeamIndex() const {
    return AppBattleManager::GetControlTeamIndex();
}

int AppBattleViews::GetTeamStock(int team) const {
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    // The 0 for a missing team manager looks the same as a team without stock; HasTeamManager
    // tells the two apart.
    return teams ? teams->GetTeamStock(team) : 0;
}

bool AppBattleViews::IsControlPlayerLost() const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(GetControlTeamIndex());
    // A missing fighter counts as not lost, so an empty slot cannot end the battle for the
    // controlled team.
    return fighter && fighter->IsLose();
}

bool AppBattleViews::IsSelectGiveUp() const {
    return AppBattleUIController::IsSelectGiveUp();
}

bool AppBattleViews::IsTutorialCompleted() const {
    const auto tutorial = AppBattleManager::GetTutorial();
    return tutorial && tutorial->IsCompleted();
}

// Camera

bool AppBattleViews::IsAudienceMode() const {
    return AppBattleManager::IsAudienceMode();
}
bool AppBattleViews::HasActiveFighter(int team) const {
    return ActiveFighter(team) != nullptr;
}

// False for an empty slot too, so false does not prove that a fighter is in play; pair it with
// HasActiveFighter where that matters.
bool AppBattleViews::IsFighterOut(int team) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    return fighter && fighter->IsLose();
}

bool AppBattleViews::IsNoCameraInAction(int team) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    return fighter && fighter->IsNoCameraInAction();
}

// The position comes from the player and not from its character, so it is available even while the
// character is missing.
Vector3 AppBattleViews::GetFighterPosition(int team) const {
    const std::shared_ptr<AppPlayer> player = AppBattleManager::GetActivePlayer(team);
    return player ? player->GetLocalPosition() : Vector3::ZERO;
}

// Without a bullet manager the count is 0, so a loop over the slots does nothing.
int AppBattleViews::GetBulletBufferNum() const {
    const std::shared_ptr<AppBulletManager> bullets = AppBattleManager::GetBulletManager();
    return bullets ? bullets->GetBulletBufferNum() : 0;
}

bool AppBattleViews::IsBulletInView(int slot) const {
    const std::shared_ptr<AppBulletManager> bullets = AppBattleManager::GetBulletManager();
    // An empty slot and a missing manager both end as a null bullet, which the next line reports
    // as not in view.
    const std::shared_ptr<AppBullet> bullet = bullets ? bullets->GetBullet(slot) : nullptr;
    return bullet && bullet->IsInView();
}

// A missing bullet gives the origin, which cannot be told from a real corner at that place, so ask
// IsBulletInView for the slot first.
Vector3 AppBattleViews::GetBulletInViewRectCorner(int slot, int corner) const {
    const std::shared_ptr<AppBulletManager> bullets = AppBattleManager::GetBulletManager();
    const std::shared_ptr<AppBullet> bullet = bullets ? bullets->GetBullet(slot) : nullptr;
    return bullet ? bullet->GetInViewRectCorner(corner) : Vector3::ZERO;
}

const AppStage::stBattleCameraParam* AppBattleViews::GetStageCameraParam() const {
    const std::shared_ptr<AppBattleStageManager> stage = AppBattleManager::GetStageManager();
    const Ref<AppStageObjectParamScriptable> layout = stage ? stage->GetStageParam() : nullptr;
    // The address points into the stage's layout object and does not keep it loaded; callers must
    // cope with null and should not store it past the stage.
    return layout ? &layout->battle_camera_param : nullptr;
}

// The HUD's battle area as fractions of the full menu root. With a root at (-960, -540) sized 1920
// x 1080 and an area at (-480, -540) sized 960 x 1080, the offset is (480, 0) and the result is
// {0.25, 0, 0.5, 1}.
Rect AppBattleViews::GetFightArea() const {
    constexpr Rect WHOLE_SCREEN{0, 0, 1, 1};
    const Rect* const area = AppBattleUIController::GetBattleAreaRect();
    const Ref<RectTransform> root = AppHierarchy::GetTopMostMenuRootFullRangeTrans();
    // The emptiness test has to come before the divisions below, which would otherwise divide by a
    // zero width or height.
    if (!area || !root || root->GetRect().IsEmpty()) return WHOLE_SCREEN;
    const Rect full = root->GetRect();
    const Vector2 low = Scale(area->Min() - full.Min(), {1 / full.width, 1 / full.height});
    return {low.x, low.y, area->width / full.width, area->height / full.height};
}

bool AppBattleViews::IsInStatusPanel(int team, Vector2 position) const {
    return AppBattleUIController::IsInStatusObjRect(team, position);
}

void AppBattleViews::CheckBattleArea() {
    for (int team = 0; team < AppBattleManager::TEAM_MAX; ++team) {
        // Teams without a fighter are skipped; the others each check their own position against
        // the battle area.
        if (const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team)) fighter->CheckBattleArea();
    }
}

void AppBattleViews::UpdateHudImmediate() {
    AppBattleUIController::FoceExecution();
}

// Computer opponents

bool AppBattleViews::IsActiveTeam(int side) const {
    return AppBattleManager::IsActiveTeam(side);
}

// Builds the kind of id that HasActiveChara and IsInAttack resolve back to a team's fighter.
int32_t AppBattleViews::GetPlayerOwnerId(int side) const {
    return AppBattleManager::GetOwnerId(AppBattleManager::eOwnerType::Player, side);
}

bool AppBattleViews::HasActiveChara(int32_t owner_id) const {
    return FighterOfOwner(owner_id) != nullptr;
}

bool AppBattleViews::IsInAttack(int32_t owner_id, AppCpu::eAreaType type) const {
    const std::shared_ptr<AppCharacterBase> fighter = FighterOfOwner(owner_id);
    // An owner that is no player, or a player without a fighter, is never reported as attacking.
    if (!fighter) return false;
    switch (type) {
        case AppCpu::eAreaType::Attack: return fighter->IsNormalAttack(true, true);
        case AppCpu::eAreaType::Sumash: return fighter->IsSmashAttack(true, true);
        case AppCpu::eAreaType::Special: return fighter->IsSpecialAttack(true, true);
        // Area types without a matching attack kind land here and count as no attack.
        default: return false;
    }
}

std::optional<Vector3> AppBattleViews::GetActiveCharaChangeObjectPos() const {
    const std::shared_ptr<AppCharChangeObjectManager> objects = AppBattleManager::GetCharChgObjManager();
    // The instance is asked for only while the object is displayed, so a hidden one yields no
    // position even if it still exists.
    const Ref<CharChangeObject> shown = objects && objects->IsDisplaying() ? objects->GetInstance() : nullptr;
    if (!shown) return std::nullopt;
    return shown->GetSceneObject()->GetTransform()->GetPosition();
}

// Way-point graph

bool AppBattleViews::HasCpuManager() const {
    return AppBattleManager::GetCpuManager() != nullptr;
}

const AppWay::iMoveInfo* AppBattleViews::GetCpuMoveInfo(int side) const {
    const std::shared_ptr<AppCpuManager> cpu = AppBattleManager::GetCpuManager();
    // Callers need a null test: without a computer opponent manager there is no move information
    // for any side.
    return cpu ? cpu->GetCpuMoveInfo(side) : nullptr;
}

bool AppBattleViews::CheckNearObstacleItem(Vector3 p) const {
    const std::shared_ptr<AppCpuManager> cpu = AppBattleManager::GetCpuManager();
    return cpu && cpu->CheckNearObstacleItem(p);
}

std::optional<AppWay::stSideFighter> AppBattleViews::GetActiveFighter(int side) const {
    const std::shared_ptr<AppPlayer> player = AppBattleManager::GetActivePlayer(side);
    // Both tests are needed before the dereference below, since an active player may have no
    // character.
    if (!player || !player->GetCharacter()) return std::nullopt;
    const AppCharacterBase& fighter = *player->GetCharacter();
    // Position and flags are copied together, so the way-point code works on one consistent
    // snapshot; the position is the player's, the flags are the fighter's.
    return AppWay::stSideFighter{player->GetLocalPosition(), fighter.IsRingOut(), fighter.IsLanding()};
}

std::optional<Vector3> AppBattleViews::GetStagePointPos(AppStage::ePointType type) const {
    const std::shared_ptr<AppBattleStageManager> stage = AppBattleManager::GetStageManager();
    // The explicit optional gives both branches a common type; no value means no stage, which a
    // zero vector could not express.
    return stage ? std::optional(stage->GetStagePointPos(type)) : std::nullopt;
}

// Pick-ups

bool AppBattleViews::IsBattleStart() const {
    return AppBattleManager::IsBattleStart();
}
bool AppBattleViews::IsBattleToSuddenDeath() const {
    return AppBattleManager::IsBattleToSuddenDeath();
}
bool AppBattleViews::IsBattleEnd() const {
    return AppBattleManager::IsBattleEnd();
}
bool AppBattleViews::IsBattlePause() const {
    return AppBattleManager::IsBattlePause();
}

bool AppBattleViews::IsTimeUp() const {
    const std::shared_ptr<AppBattleTime> clock = AppBattleManager::GetTimeManager();
    // Unlimited battles have to be ruled out separately: with a limit of 0 the clock's IsEnd holds
    // from the start, because 0 >= 0. A missing clock counts as time remaining.
    return !AppBattleManager::IsTimeInfinity() && clock && clock->IsEnd();
}

bool AppBattleViews::IsTutorialNow() const {
    return AppBattleManager::IsTutorialNow();
}
bool AppBattleViews::IsAllowed_AppearChangeObject() const {
    return AppBattleManager::IsAllowed_AppearChangeObject();
}
bool AppBattleViews::IsActiveNet() const {
    return AppBattleNetworkManager::IsActiveNet();
}
bool AppBattleViews::IsMultiBattle() const {
    return AppBattleManager::IsMultiBattle();
}

// Three answers: host, not host, or no value while there is no own member. Testing the optional
// itself only tells whether an answer exists, so a guest's false must be read from its value.
std::optional<bool> AppBattleViews::IsSelfRoomHost() const {
    const std::shared_ptr<AppNetMember> self = AppBattleNetworkManager::GetMemberSelf();
    if (!self) return std::nullopt;
    return self->GetRoleInRoom() == AppNetConst::eRoleInRoom::Host;
}

void AppBattleViews::SendKeyValueAll(std::string_view key, ByteView bytes) {
    AppBattleNetworkManager::GetInstance().SendKeyValue(-1, std::string(key), bytes);
}

std::vector<AppPickupPoint> AppBattleViews::GetStagePoints(AppStage::ePointType type) const {
    const std::shared_ptr<AppBattleStageManager> stage = AppBattleManager::GetStageManager();
    vqList<AppBattleStageManager::stPoint> points;
    // A missing stage and a stage without points of this type both give an empty list, so callers
    // need only one test.
    if (!stage || !stage->GetStagePoint(type, points)) return {};
    std::vector<AppPickupPoint> out;
    out.reserve(static_cast<size_t>(points.GetCount()));
    // The order of the stage's points is kept, so an index into the result matches the index in
    // the stage's list.
    for (int i = 0; i < points.GetCount(); ++i) out.push_back({points[i].pos, points[i].rot});
    return out;
}

AppBattleItemRateScriptable::stBattelItemRate AppBattleViews::GetItemRate(int rate_type) const {
    const std::shared_ptr<AppBattleStageManager> stage = AppBattleManager::GetStageManager();
    // The default rate stands in when no stage is there, so callers always get a usable record.
    return stage ? stage->GetBattleItemRate(rate_type) : AppBattleItemRateScriptable::Default;
}

std::shared_ptr<AppBattleLoader> AppBattleViews::GetStageLoader() const {
    const std::shared_ptr<AppBattleStageManager> stage = AppBattleManager::GetStageManager();
    return stage ? stage->GetStageLoader() : nullptr;
}

// Weaker than HasActiveFighter: it holds even when the player has no character yet.
bool AppBattleViews::HasActivePlayer(int team) const {
    return AppBattleManager::GetActivePlayer(team) != nullptr;
}

bool AppBattleViews::IsGetItemOK(int team) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    return fighter && fighter->IsGetItemOK();
}

bool AppBattleViews::IsRequestChangeCharacterOK(int team) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    return fighter && fighter->IsRequestChangeCharacterOK();
}

// Aims at the spine bone, and falls back to the player's own position when the model has no such
// bone. The origin is returned only when there is no fighter, or when that is the actual position.
Vector3 AppBattleViews::GetReachPosition(int team) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    if (!fighter) return Vector3::ZERO;
    const Ref<SceneObject> spine = fighter->GetBoneTransSpine00();
    return spine ? spine->GetTransform()->GetPosition() : GetFighterPosition(team);
}

// The -1 for a missing fighter is what SwapInPartner tests to refuse a swap.
int AppBattleViews::GetCharaId(int team) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    return fighter ? fighter->GetCharaId() : -1;
}

void AppBattleViews::GiveItem(int team, AppBattleItemType kind) {
    // The player takes the item, not the character, so only a missing player makes this do
    // nothing.
    if (const std::shared_ptr<AppPlayer> player = AppBattleManager::GetActivePlayer(team)) player->OnItemGet(kind);
}

// Returns the ids of the leaving and the arriving character, or {-1, -1} when no swap is reported.
// If character 12 makes way for 7, the result is {12, 7}; if 12 is still active afterwards, it is
// {-1, -1}.
std::pair<int, int> AppBattleViews::SwapInPartner(int team) {
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    // Has to be read before the change, because afterwards the same query finds the arriving
    // fighter.
    const int old_id = GetCharaId(team);
    if (!teams || old_id < 0) return {-1, -1};
    teams->ChangeActiveCharactor(team, false, true);
    // Looked up again, since the active fighter of the team may now be another object.
    const std::shared_ptr<AppCharacterBase> arriving = ActiveFighter(team);
    if (!arriving || arriving->GetCharaId() == old_id) return {-1, -1};
    // The order matters: old movement is cleared, action requests are barred and the return
    // position is set before the return state starts, so that state begins from the prepared
    // fighter.
    arriving->ResetMovement();
    arriving->SetForbidReqAction(true);
    arriving->SetReturnStagePos();
    arriving->ChgState(AppCharacterBase::r0::return_stage, true);
    return {old_id, arriving->GetCharaId()};
}

void AppBattleViews::CountItemUse(int team) {
    AppBattleManager::AddActionCount(team, AppTeamManager::eActionCount::UseItem);
}

// Projectiles

bool AppBattleBulletView::IsActiveNet() const {
    return AppBattleNetworkManager::IsActiveNet();
}
int AppBattleBulletView::GetControlTeamIndex() const {
    return AppBattleManager::GetControlTeamIndex();
}
bool AppBattleBulletView::IsActiveTeam(int team) const {
    return AppBattleManager::IsActiveTeam(team);
}
bool AppBattleBulletView::HasActiveFighter(int team) const {
    return ActiveFighter(team) != nullptr;
}

int AppBattleBulletView::GetActiveMember(int team) const {
    const std::shared_ptr<AppPlayer> player = AppBattleManager::GetActivePlayer(team);
    // A missing player also reads as member 0, so 0 alone does not show that anybody is there.
    return player ? player->GetMemberIndex() : 0;
}

Vector3 AppBattleBulletView::GetPlayerPosition(int team) const {
    const std::shared_ptr<AppPlayer> player = AppBattleManager::GetActivePlayer(team);
    return player ? player->GetLocalPosition() : Vector3::ZERO;
}

int AppBattleBulletView::GetCurState(int team) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    // The 0 for a missing fighter is also an ordinary integer state value, so check
    // HasActiveFighter where the difference matters.
    return fighter ? static_cast<int>(fighter->GetCurState()) : 0;
}

int AppBattleBulletView::GetGroupId(int team) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    // Group 0 never shields anyone from hits, so a projectile whose fighter is gone is not treated
    // as an ally of some team.
    return fighter ? fighter->GetGroupId() : 0;
}

Vector3 AppBattleBulletView::GetPlFront(int team) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    // A missing fighter still needs a usable direction; a zero vector would leave a projectile
    // with nowhere to face.
    return fighter ? fighter->GetPlFront() : Vector3::RIGHT;
}

Vector3 AppBattleBulletView::GetPrevPos(int team) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    return fighter ? fighter->GetPrevPos() : Vector3::ZERO;
}

Vector3 AppBattleBulletView::GetNoSeqMove(int team) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    return fighter ? fighter->GetNoSeqMove() : Vector3::ZERO;
}

float AppBattleBulletView::GetCharacterAtkRate(int team) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    // A rate falls back to 1, which leaves a product unchanged, while the damage and blow queries
    // below fall back to 0.
    return fighter ? fighter->GetCharacterAtkRate() : 1;
}

float AppBattleBulletView::CalculateAttackDamage(int team, int atk_type) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    return fighter ? fighter->CalculateAttackDamage(atk_type) : 0;
}

float AppBattleBulletView::CalculateAttackBlow(int team, int atk_type) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    return fighter ? fighter->CalculateAttackBlow(atk_type) : 0;
}

bool AppBattleBulletView::IsOutOfPlay(int team) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    // A missing fighter counts as out of play here, the opposite of IsFighterOut, which answers
    // false for an empty slot.
    return !fighter || fighter->IsGameOver() || fighter->IsRingOut();
}

Ref<SceneObject> AppBattleBulletView::GetFighterBone(int team, std::string_view bone) const {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    return fighter ? fighter->GetBoneTrans(bone) : nullptr;
}

int AppBattleBulletView::SearchTarget(int team) const {
    // Anywhere on the stage: no range, height, facing or angle limits.
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    // No fighter gives -1 rather than 0, since 0 is a valid team index.
    return fighter ? fighter->SearchTarget(0, 99999, false, 99999, false, false, 0, 0) : -1;
}

void AppBattleBulletView::SendHitBullet(int team, int hit_owner, int seq_idx, int mot_hash, int mot_chg_id) {
    // Without an active fighter the hit is dropped and nothing is sent.
    if (const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team)) {
        fighter->SendHitBullet(hit_owner, seq_idx, mot_hash, mot_chg_id);
    }
}

bool AppBattleBulletView::CanCarryBullet(int team, int member) const {
    const std::shared_ptr<AppPlayer> player = AppBattleManager::GetActivePlayer(team);
    // The member must still be the active one: a bullet of member 0 can no longer be carried once
    // member 1 has been tagged in. The character test protects the dereference below.
    if (!player || player->GetMemberIndex() != member || !player->GetCharacter()) return false;
    const AppCharacterBase& fighter = *player->GetCharacter();
    return !fighter.IsGameOver() && !fighter.IsRingOut() && !fighter.IsGrappled() && !fighter.IsSpecialAttack_zub00();
}

// Unlike AppBattleViews::GetSetting, this can return null; in exchange the caller shares ownership
// and may keep the setting, read-only, for as long as it needs.
std::shared_ptr<const AppBattleSetting> AppBattleBulletView::GetSetting() const {
    return AppBattleManager::GetSetting();
}

AppCharacterCreater::Models AppBattleBulletView::GetRequestedCharacter(int team, int member) const {
    return AppBattleManager::GetRequestedCharacter(team, member);
}
