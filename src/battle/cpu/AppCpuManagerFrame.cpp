// The CPU manager's life cycle and its battle frame: the views of the fighters, their relations, the items.

#include "app/AppApplicationManager.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/core/AppBattleViews.h"
#include "battle/cpu/AppCPUController.h"
#include "battle/cpu/AppCpuCmnParam.h"
#include "battle/cpu/AppCpuManager.h"
#include "battle/cpu/AppCpuParamList.h"
#include "battle/cpu/way/AppManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/load/AppBattleLoader.h"
#include "battle/stage/AppStageObject.h"
#include "battle/tag/AppCharChangeObjectManager.h"
#include "battle/team/AppPlayer.h"
#include "framework/vqRoutine.h"
#include "storage/master/AppMasterCharaDataHelper.h"

using AppCpu::eCharaFlag;
using AppCpu::stCharaParam;
namespace eSearchPointFlag = AppWay::eSearchPointFlag;
using r0 = AppCharacterBase::r0;

namespace {

constexpr auto CPU_DATA = AppBattleLoader::eCategory::CpuData;
/// Half sizes of the search box past the ends of the ground.
constexpr float TERMINAL_SEARCH_RANGE = 12;
constexpr float TERMINAL_SEARCH_OFFSET = 10;
/// The lowest way point counts as ground down to this far below it.
constexpr float LOWEST_POINT_MARGIN = 2;
/// Movement below this length counts as none for the hysteresis of the relations.
constexpr float STILL_MOVE = 0.01f;

/// The battle's items as the computer opponents see them.
struct stFieldItem {
    enum class eKind { HpRecovery, Damage, DamageL, SpRecovery, Shield, CharChange, Other };
    eKind kind = eKind::Other;
    AppBattleItemType type{};
    Vector3 pos;
    float active_time = 0;
};

} // namespace

// Life cycle

void AppCpuManager::Load(OnCpuLoaded loaded) {
    // A second call keeps the existing loader and replaces the callback.
    if (!m_CpuLoader) m_CpuLoader = Make<AppBattleLoader>();
    m_OnCpuLoaded = std::move(loaded);
    m_CpuLoader->RequestLoad(CPU_CMN_PARAM_PATH, CPU_DATA);
    // The callback is stored before the routine starts, because the routine is what calls it.
    m_LoadRoutine = vqRoutine::Execution(_CheckLoaded());
}

// Loads in two rounds, since the common parameters decide which rule tables are asked for in the
// second. The loader is tested again after each wait because `Release` can set it to null between
// frames.
Routine AppCpuManager::_CheckLoaded() {
    while (m_CpuLoader && !m_CpuLoader->IsLoadedAll()) co_yield NextFrame;
    // The callback runs even though the loader is gone, so whoever waits for it isn't left
    // hanging.
    if (!m_CpuLoader) {
        if (m_OnCpuLoaded) m_OnCpuLoaded();
        co_return;
    }
    m_CpuCmnParam = m_CpuLoader->GetLoadedObject<AppCpuCmnParamScriptable>(CPU_CMN_PARAM_PATH, CPU_DATA);
    // Must follow the line above: `RequestRuleTables` reads `m_CpuCmnParam` to find out who has a
    // table of their own.
    RequestRuleTables();
    while (m_CpuLoader && !m_CpuLoader->IsLoadedAll()) co_yield NextFrame;
    if (m_OnCpuLoaded) m_OnCpuLoaded();
}

void AppCpuManager::RequestRuleTables() {
    const auto setting = AppBattleManager::GetSetting();
    if (!setting) return;
    // During the tutorial the two shared tables replace the fighters' own ones, and no master data
    // is fetched.
    const bool tutorial = !AppApplicationManager::IsEndTutorial();
    for (const auto& team : setting->m_TeamSetting) {
        for (const int id : {team.characterId_1, team.characterId_2}) {
            // -1 marks an empty character slot, so a team can bring fewer than two fighters.
            if (id == -1) continue;
            if (tutorial) {
                m_CpuLoader->RequestLoad(AppCpuParamList::CMN_CPU_PARAM_LIST_PATH, CPU_DATA);
                m_CpuLoader->RequestLoad(AppCpuParamList::TUTORIAL_CPU_PARAM_LIST_PATH, CPU_DATA);
                continue;
            }
            const auto master = AppMasterCharaDataHelper::Get(id);
            if (!master) continue;
            // Without the common parameters nobody is known to have a table of their own.
            const bool own = m_CpuCmnParam && m_CpuCmnParam->Exists(master->resource_idstr, true);
            if (own) m_CpuLoader->RequestLoad("AI/CPU_" + master->resource_idstr, CPU_DATA);
            // The common table too: a table of its own that fails to load falls back to it.
            m_CpuLoader->RequestLoad(AppCpuParamList::CMN_CPU_PARAM_LIST_PATH, CPU_DATA);
            // Gives back what `Get` fetched for this id. It comes last because `resource_idstr` is
            // read from `master` up to this point.
            AppMasterCharaDataHelper::Delete(id);
        }
    }
}

void AppCpuManager::Initialize() {
    const auto views = AppBattleManager::GetViews();
    for (Views* list : {&m_PreCharaParam, &m_NowCharaParam}) {
        for (stCharaParam& view : *list) view.Initialize();
    }
    // Fills only the current views; the loop below hands the same areas to the previous ones, so
    // both sets start out with the same objects.
    if (views) InitializeWarnArea(*views, m_NowCharaParam);
    for (int s = 0; s < SIDE_NUM; ++s) {
        m_PreCharaParam[s].atk_area = m_NowCharaParam[s].atk_area;
        m_PreCharaParam[s].dmg_area = m_NowCharaParam[s].dmg_area;
    }
    m_ActiveTeamNum = 0;
    m_ReqChangeTargetSide = -1;

    // Without a stage or views the ground limits keep the values they had. Each of the three
    // points is optional as well and leaves its limit alone when it is absent.
    if (views && AppBattleManager::GetStageManager()) {
        using AppStage::ePointType;
        if (const auto left = views->GetStagePointPos(ePointType::Ground_Left)) m_OutGroundLeft = left->x;
        if (const auto right = views->GetStagePointPos(ePointType::Ground_Right)) m_OutGroundRight = right->x;
        if (const auto bottom = views->GetStagePointPos(ePointType::Ground_Buttom)) m_OutGroundButtom = bottom->y;
        if (const auto way = AppBattleManager::GetWayPointManager()) {
            // Seen from so far below the stage, differences in height outweigh those in x, so the
            // nearest point is in effect the lowest.
            const AppWay::AppPoint* lowest = way->SearchNearPoint(Vector3{0, -1000, 0});
            // The limit can only be raised here. With the lowest way point at y 0 and the stage's
            // bottom at -10, the limit becomes -2; with the bottom at -1 it stays -1.
            if (lowest && lowest->pos.y - LOWEST_POINT_MARGIN > m_OutGroundButtom) {
                m_OutGroundButtom = lowest->pos.y - LOWEST_POINT_MARGIN;
            }
        }
    }
    m_WaySearchInfo = std::make_unique<AppWay::AppSearchPointInfo>();
    m_WaySearchInfo->Clear();
    m_IsSuperArmorItem = false;
    m_IsChangeIteam = false;
    m_ChangeIteamPos = Vector3::ZERO;
    // Goes through the setter so that the position and its flag are cleared together.
    SetDamageItemPos(std::nullopt);
    // Unlike `ClearObstacle`, this drops the boxes themselves, so indices and box pointers from an
    // earlier battle no longer hold.
    m_ObstacleList.clear();
    m_ObstacleList.reserve(8);

    // The level tables keep their last values when the common parameters are missing.
    if (m_CpuCmnParam) AppCpu::Const::SetLevelRates(m_CpuCmnParam->m_CpuLevelRate.Span());
}

void AppCpuManager::AfterInitialize() {
    for (int s = 0; s < SIDE_NUM; ++s) {
        // Each side gets an object whether or not a team uses it, so after this call
        // `GetCpuMoveInfo` is null just for sides out of range.
        m_CpuMoveInfo[s] = std::make_shared<AppCpu::AppCpuMoveInfo>();
        m_CpuMoveInfo[s]->Initialize(s);
    }
}

void AppCpuManager::Release() {
    // Stopped first, because the routine uses the loader and the common parameters as soon as it
    // resumes.
    if (m_LoadRoutine) m_LoadRoutine->Abort();
    m_LoadRoutine = nullptr;
    if (m_CpuLoader) {
        // Requests still running are aborted before the loader itself is disposed of.
        m_CpuLoader->AbortLoad();
        m_CpuLoader->Dispose();
    }
    m_CpuLoader = nullptr;
    m_CpuCmnParam = nullptr;
    for (Views* list : {&m_PreCharaParam, &m_NowCharaParam}) {
        for (stCharaParam& view : *list) view.Dispose();
    }
    for (auto& area : m_WarnAreaList) {
        if (area) area->Dispose();
        // With the slots null, `ExecWarnArea` returns at its first line.
        area = nullptr;
    }
    // Needs no null check: `GetDesableObstacleIndex` is what adds to the list, and it adds real
    // boxes.
    for (auto& box : m_ObstacleList) box->Dispose();
    m_ObstacleList.clear();
    for (auto& move : m_CpuMoveInfo) {
        if (move) move->Dispose();
        move = nullptr;
    }
    m_WaySearchInfo = nullptr;
}

void AppCpuManager::Dispose() {
    // Comes before the base class's own disposal. The owned pointers are tested for null in
    // `Release`, so an earlier call to it leaves nothing here to dispose of twice through them.
    Release();
    vqBase::Dispose();
}

// The frame

void AppCpuManager::Execution() {
    // Outside a running battle the whole frame is skipped, so views, boxes, timers and areas all
    // stand still during a pause.
    if (!AppBattleManager::IsBattleStart() || AppBattleManager::IsBattlePause()) return;
    // Must come before `ExecPlayerParam`, which adds this frame's fighter boxes. An obstacle index
    // is therefore good for one frame.
    ClearObstacle();
    ExecPlayerParam();
    // Runs once all four views are filled, since relations are measured between the positions of
    // the same frame.
    ExecCheckPlayerPos();
    // Hands over the request that `ChangeTarget` left behind. The flag is set after `FillView` has
    // rebuilt the view, and the request is then dropped, so it is raised for one frame per
    // request.
    if (m_ReqChangeTargetSide >= 0 && m_ReqChangeTargetSide < SIDE_NUM) {
        m_NowCharaParam[m_ReqChangeTargetSide].Set(eCharaFlag::ReqChgTarget, true);
    }
    m_ReqChangeTargetSide = -1;
    ExecCheckItem();
    // Last, because it needs the finished views: their positions, movement and change flags start
    // and test the areas.
    if (const auto views = AppBattleManager::GetViews()) ExecWarnArea(m_NowCharaParam, *views);
}

void AppCpuManager::ExecPlayerParam() {
    // Without items the views are still worth having; only the way-point graph is needed to place the fighters.
    if (!AppBattleManager::GetWayPointManager()) return;
    // `FillView` counts the live fighters up from here, so the number is complete only after the
    // loop.
    m_ActiveTeamNum = 0;
    for (int s = 0; s < SIDE_NUM; ++s) FillView(s);
}

void AppCpuManager::FillView(int s) {
    stCharaParam& view = m_NowCharaParam[s];
    stCharaParam& pre = m_PreCharaParam[s];
    // The old view is saved before it is cleared; the movement and all the change flags below come
    // from comparing the two.
    pre.Copy(view);
    view.Clear();
    // Attached again after `Clear`, and before the early return, so a side without a fighter has
    // its areas too.
    view.atk_area = m_WarnAreaList[s * 2];
    view.dmg_area = m_WarnAreaList[s * 2 + 1];

    const auto player = AppBattleManager::GetActivePlayer(s);
    // The view stays without `Active` here, which is what makes `GetNowCharaParam` refuse the
    // side.
    if (!player || !player->GetCharacter()) return;
    const auto& chara = player->GetCharacter();
    view.player = player;
    view.chara = chara;
    view.Set(eCharaFlag::Active, true);
    if (const auto cpu = AppBattleManager::GetCpu(s)) view.cpu_level = cpu->GetCpuLevel();
    // Has to come before the comparisons below: they read the position, animation, member and
    // flags that the fighter reports for this frame.
    chara->GetCharacterParamForCpu(view);
    view.cur_state = chara->GetCurState();
    view.pre_state = chara->GetPrevState();
    view.chg_state = chara->GetChgState();
    view.hit_stage_obj = chara->GetHitStageObj();

    // `obj_idx` names the ground under the fighter and falls back to -1 in the air, while
    // `last_land_obj_idx` isn't touched there.
    if (view.Check(eCharaFlag::Landing) && view.hit_stage_obj) {
        view.obj_idx = view.hit_stage_obj->GetObjectIndex();
        view.last_land_obj_idx = view.obj_idx;
    } else {
        view.obj_idx = -1;
    }
    // Movement since the last frame, which `FindWarnAreas` stretches into its look-ahead.
    view.vec = view.pos - pre.pos;
    if (const auto way = AppBattleManager::GetWayPointManager()) view.near_point = way->GetNearPlayerPoint(s);

    FindNearItem(view, pre);

    // These four flags mark the frame of the change. `StartWarnAreas` relies on three of them to
    // start an area once and not on every frame of an attack.
    view.Set(eCharaFlag::ChangeState, view.cur_state != pre.cur_state);
    view.Set(eCharaFlag::ChangeAnim, view.cur_anim != pre.cur_anim);
    view.Set(eCharaFlag::ChangeMember, view.member_idx != pre.member_idx);
    view.Set(eCharaFlag::ChangeUseAtHit, view.use_at_hit != pre.use_at_hit);
    // A fighter that has landed is spared the test, which may need two way-point searches.
    if (!view.Check(eCharaFlag::Landing)) view.Set(eCharaFlag::OutGround, CheckOutGroundTerminal(view.pos, s));

    // `Active` means that there is a fighter, `Live` that it is also in play. `m_ActiveTeamNum`
    // counts the second kind, so a fighter that is ringed out or invincible has a view but isn't
    // counted.
    const bool live = view.cur_state != r0::gameover_wait && view.cur_state != r0::return_stage &&
                      !view.Check(eCharaFlag::Ringout) && !chara->IsInvincible();
    if (live) {
        view.Set(eCharaFlag::Live, true);
        ++m_ActiveTeamNum;
    }
    // Advances once per frame for a side with a fighter; `CheckTargetRelation` reads and resets
    // it.
    view.target_dist_timer.Execution(1);

    if (chara->IsInvincibleItem()) {
        const Ref<SceneObject> spine = chara->GetBoneTransSpine00();
        // Falls back to the fighter's position when the bone is missing.
        const Vector3 centre = spine ? spine->GetTransform()->GetPosition() : view.pos;
        AddObstacle(s, centre, OBSTACLE_INVINCIBLE);
    }
    // Independent of the box above, so a fighter that attacks while holding the invincibility item
    // puts two boxes in the list.
    if (view.Check(eCharaFlag::Attack) || view.Check(eCharaFlag::Sumash) || view.Check(eCharaFlag::Special)) {
        AddObstacle(player->GetTeamIndex(), view.pos, OBSTACLE_ATTACKER);
    }
}

bool AppCpuManager::GetNowCharaParam(int side, stCharaParam& param) const {
    // On false `param` is left as the caller passed it.
    if (side < 0 || side >= SIDE_NUM || !m_NowCharaParam[side].Check(eCharaFlag::Active)) return false;
    param.Copy(m_NowCharaParam[side]);
    return true;
}

bool AppCpuManager::GetPreCharaParam(int side, stCharaParam& param) const {
    // Judges by the previous frame's flag, so a fighter that has just left can still be read here
    // for one more frame.
    if (side < 0 || side >= SIDE_NUM || !m_PreCharaParam[side].Check(eCharaFlag::Active)) return false;
    param.Copy(m_PreCharaParam[side]);
    return true;
}

// Relations between the fighters

void AppCpuManager::ExecCheckPlayerPos() {
    for (int i = 0; i < SIDE_NUM; ++i) {
        CheckTargetRelation(m_NowCharaParam[i]);
        CheckNeighbours(i);
    }
}

// Tells whether the target heads towards this fighter or not. `NearTarget` and `FarTarget` stand
// for that direction, not for a distance. A new direction must last for a while before it replaces
// the old one, which keeps the flags from flickering.
void AppCpuManager::CheckTargetRelation(stCharaParam& view) {
    const int t = view.target_side;
    AppTimer& timer = view.target_dist_timer;
    if (t < 0 || t >= SIDE_NUM) {
        view.target_dist = Vector3::ZERO;
        view.target_dist_xz = Vector3::ZERO;
        timer.Clear(true);
        return;
    }
    const stCharaParam& target = m_NowCharaParam[t];
    view.target_dist = target.pos - view.pos;
    view.target_dist_xz = Vector3{view.target_dist.x, 0, view.target_dist.z};
    bool near = view.Check(eCharaFlag::NearTarget);
    bool far = view.Check(eCharaFlag::FarTarget);
    const Vector3 a = view.pos - target.pos;
    const Vector3 m = target.pos - m_PreCharaParam[t].pos;
    // With either vector close to zero there is no direction to compare, so the flags are kept for
    // a time and then both dropped.
    if (a.Length() <= STILL_MOVE || m.Length() <= STILL_MOVE) {
        if (timer.GetTime() > 1) {
            timer.Clear(true);
            near = far = false;
        }
    } else {
        // Compares the target's movement with the direction from the target to this fighter. With
        // the fighter at x 0 and the target at x 5 moving by -0.1, both point to -x and `c` is 1:
        // it approaches. Moving by +0.1 gives -1.
        const float c = Dot(a.Normalized(), m.Normalized());
        if (c > 0.75f) {
            // Each frame that confirms the flag restarts the timer, so the opposite direction has
            // to last more than 0.33 from then on before it takes over.
            if (near) {
                timer.Clear(true);
            } else if (timer.GetTime() > 0.33f) {
                timer.Clear(true);
                near = true;
                far = false;
            }
        } else if (c >= 0.35f) {
            // Between 0.35 and 0.75 the direction is undecided, and the old flags last up to 2
            // before both go.
            if (timer.GetTime() > 2) {
                timer.Clear(true);
                near = far = false;
            }
        } else if (far) {
            // Reached for every `c` below 0.35, so a target passing sideways, with `c` near 0,
            // counts as moving off just like one running away.
            timer.Clear(true);
        } else if (timer.GetTime() > 0.33f) {
            timer.Clear(true);
            far = true;
            near = false;
        }
    }
    view.Set(eCharaFlag::NearTarget, near);
    view.Set(eCharaFlag::FarTarget, far);
    // A cosine above 0.8 is a cone of about 37 degrees around the facing direction. Height counts
    // too, so a target steeply above isn't in front.
    view.Set(eCharaFlag::FrontTarget, Dot(view.target_dist.Normalized(), view.front.Normalized()) > 0.8f);
}

// Finds the nearest and farthest other fighter and the nearest holder of the invincibility item,
// then decides with a delay whether that holder is a threat.
void AppCpuManager::CheckNeighbours(int i) {
    stCharaParam& view = m_NowCharaParam[i];
    view.near_invi_pl_side = -1;
    view.near_inve_pl_dist = Vector3::ZERO;
    for (int j = 0; j < SIDE_NUM; ++j) {
        if (j == i) continue;
        const stCharaParam& other = m_NowCharaParam[j];
        // Fighters that are out, returning or finished still have a view, but nobody should react
        // to them.
        if (!other.player || !other.chara || other.Check(eCharaFlag::Ringout) || other.cur_state == r0::return_stage ||
            other.cur_state == r0::gameover_wait) {
            continue;
        }
        const Vector3 d = other.pos - view.pos;
        // The first candidate is taken whatever its distance. With a single opponent it ends up as
        // both nearest and farthest.
        if (view.near_pl_side < 0 || d.Length() < view.near_pl_vec.Length()) {
            view.near_pl_side = j;
            view.near_pl_vec = d;
        }
        if (view.far_pl_side < 0 || d.Length() > view.far_pl_vec.Length()) {
            view.far_pl_side = j;
            view.far_pl_vec = d;
        }
        if (other.chara->IsInvincibleItem() &&
            (view.near_invi_pl_side < 0 || d.Length() < view.near_inve_pl_dist.Length())) {
            view.near_invi_pl_side = j;
            view.near_inve_pl_dist = d;
        }
    }

    AppTimer& timer = view.near_invi_pl_timer;
    const stCharaParam& pre = m_PreCharaParam[i];
    // No holder is left: the flag goes at once, without the delays used below.
    if (view.near_invi_pl_side < 0) {
        timer.Clear(false);
        view.Set(eCharaFlag::NearInvi_Player, false);
        timer.Execution(1);
        return;
    }
    // A holder has just appeared, so the waiting starts from zero and not from whatever the timer
    // held.
    if (pre.near_invi_pl_side < 0) timer.Clear(true);
    // Starts from last frame's answer, because the middle range below may leave it unchanged.
    bool flag = pre.Check(eCharaFlag::NearInvi_Player);
    const float dist = view.near_inve_pl_dist.Length();
    // Below 5 the holder is a threat whatever it does, and from 8 on it isn't. In between its
    // movement decides: at a distance of 6 a holder coming straight on sets the flag once the
    // timer passes 0.33, and at 4.9 it is set immediately.
    if (dist < 5) {
        flag = true;
    } else if (dist < 8) {
        const int k = view.near_invi_pl_side;
        const Vector3 a = view.pos - m_NowCharaParam[k].pos;
        const Vector3 m = m_NowCharaParam[k].pos - m_PreCharaParam[k].pos;
        if (a.Length() > STILL_MOVE && m.Length() > STILL_MOVE) {
            const float c = Dot(a.Normalized(), m.Normalized());
            if (c > 0.75f) {
                // While the flag agrees with the movement the timer is held at the start, so the
                // delay for dropping it counts from the last approaching frame.
                if (flag) {
                    timer.Clear(true);
                } else if (timer.GetTime() > 0.33f) {
                    timer.Clear(true);
                    flag = true;
                }
            } else if (c < 0.35f) {
                if (!flag) {
                    timer.Clear(true);
                } else if (timer.GetTime() > 0.8f) {
                    timer.Clear(true);
                    flag = false;
                }
            }
        } else if (flag && timer.GetTime() > 1) {
            timer.Clear(true);
            flag = false;
        }
    } else {
        timer.Clear(true);
        flag = false;
    }
    view.Set(eCharaFlag::NearInvi_Player, flag);
    // Runs after the decision, so the waits above compare time gathered in earlier frames.
    timer.Execution(1);
}

// Targets

void AppCpuManager::ChangeTarget(int side, int target) {
    // A side out of range is ignored, while a target out of range is stored and treated as having
    // none.
    if (side < 0 || side >= SIDE_NUM) return;
    stCharaParam& view = m_NowCharaParam[side];
    const int previous = view.target_side;
    // Choosing the same target again must not restart the timer or the recorded start, which
    // decides who has been at it longest.
    if (target == previous) return;
    view.target_side = target;
    view.target_dist = Vector3::ZERO;
    view.target_dist_xz = Vector3::ZERO;
    view.target_dist_timer.Clear(true);
    view.Set(eCharaFlag::NearTarget, false);
    view.Set(eCharaFlag::FarTarget, false);

    const auto time = AppBattleManager::GetTimeManager();
    if (target >= 0 && target < SIDE_NUM && time) {
        stCharaParam& targeted = m_NowCharaParam[target];
        // Noted with the targeted fighter, one slot per attacker; a negative time means that side
        // isn't after it.
        targeted.to_taget_time[side] = time->GetElapsedTime();
        // Filled in straight away, so a question asked in the same frame doesn't get the zero set
        // above.
        view.target_dist = targeted.pos - view.pos;
        view.target_dist_xz = Vector3{view.target_dist.x, 0, view.target_dist.z};
        // With two fighters in play both can but target each other, so there is nobody to send
        // elsewhere.
        if (m_ActiveTeamNum > 2) {
            int count = 0;
            int earliest = -1;
            for (int i = 0; i < SIDE_NUM; ++i) {
                if (i == target || targeted.to_taget_time[i] < 0) continue;
                ++count;
                if (earliest < 0 || targeted.to_taget_time[i] < targeted.to_taget_time[earliest]) earliest = i;
            }
            // Everyone else is after the same fighter: the one who has been at it longest looks again.
            if (count + 1 == m_ActiveTeamNum) m_ReqChangeTargetSide = earliest;
        }
    }
    // Removes this side from its old target's list. The new target can't be hit by this, as equal
    // targets returned early. With -1 as the new target this is the only bookkeeping done.
    if (previous >= 0 && previous < SIDE_NUM) m_NowCharaParam[previous].to_taget_time[side] = -1;
}

int AppCpuManager::GetTargetingNum(int side) const {
    if (side < 0 || side >= SIDE_NUM) return 0;
    int count = 0;
    for (int i = 0; i < SIDE_NUM; ++i) {
        // A start time of 0 counts as targeting, since only negative values mean none.
        if (i != side && m_NowCharaParam[side].to_taget_time[i] >= 0) ++count;
    }
    return count;
}

// Questions about places

int AppCpuManager::GetNearTarget(int my_side, Vector3 pos, float range) const {
    if (my_side < 0 || my_side >= SIDE_NUM) return -1;
    const int group = m_NowCharaParam[my_side].group_id;
    int best = -1;
    float best_dist = 0;
    for (int s = 0; s < SIDE_NUM; ++s) {
        const stCharaParam& view = m_NowCharaParam[s];
        // Group 0 means no group, so fighters that both have 0 are still opponents. A side without
        // a fighter on the field is skipped.
        if (s == my_side || !view.chara || (group != 0 && view.group_id == group)) continue;
        const float d = (view.pos - pos).Length();
        // A fighter exactly at `range` still counts.
        if (range > 0 && d > range) continue;
        if (best < 0 || d < best_dist) {
            best = s;
            best_dist = d;
        }
    }
    return best;
}

int AppCpuManager::GetNearPlaneTarget(int my_side, Vector3 pos, bool chk_up, bool chk_down, float plane_range) const {
    if (my_side < 0 || my_side >= SIDE_NUM) return -1;
    const int group = m_NowCharaParam[my_side].group_id;
    int best = -1;
    float best_dist = 0;
    for (int s = 0; s < SIDE_NUM; ++s) {
        const stCharaParam& view = m_NowCharaParam[s];
        if (s == my_side || !view.chara || (group != 0 && view.group_id == group)) continue;
        Vector3 d = view.pos - pos;
        // The height has to be judged before it is removed below. A fighter at exactly the same
        // height passes whatever was asked.
        if ((d.y > 0 && !chk_up) || (d.y < 0 && !chk_down)) continue;
        // From the origin, a fighter at x 3 and y 4 now lies 3 away and not 5, so both the range
        // and the choice ignore height.
        d.y = 0;
        const float dist = d.Length();
        if (plane_range > 0 && dist > plane_range) continue;
        if (best < 0 || dist < best_dist) {
            best = s;
            best_dist = dist;
        }
    }
    return best;
}

// An owner id carries a kind and a number within that kind. Owners other than players give null,
// since their number must not be taken for a player's.
std::shared_ptr<AppPlayer> AppCpuManager::GetActivePlayer_OwnerId(int own_id) {
    if (AppBattleManager::GetOwnerType(own_id) != AppBattleManager::eOwnerType::Player) return nullptr;
    return AppBattleManager::GetActivePlayer(AppBattleManager::GetOwnerUniqId(own_id));
}

bool AppCpuManager::CheckOutGroundTerminal(Vector3 pos, int side) const {
    // Past a limit the answer is settled without a search. Standing exactly on the left or right
    // limit counts as outside, exactly on the bottom one doesn't.
    if (pos.y < m_OutGroundButtom || pos.x <= m_OutGroundLeft || pos.x >= m_OutGroundRight) return true;
    const auto way = AppBattleManager::GetWayPointManager();
    // Without the way-point graph no landing can be found, so the position counts as outside.
    if (!way) return true;
    // Something below would catch the fall, so it isn't the end of the ground.
    if (way->IsFallToLandingObject(-1, pos, side)) return false;
    AppWay::AppSearchPointInfo info;
    info.pos = pos;
    info.range = TERMINAL_SEARCH_RANGE;
    info.SetChangeCost(10, 0.5f, 1, 1);
    info.SetOffsetX(TERMINAL_SEARCH_OFFSET, true);
    info.SetOffsetY(TERMINAL_SEARCH_OFFSET, true);
    info.SetSearchFlag(eSearchPointFlag::InvDirec_Right, true);
    const bool right = way->SearchNearPointDetail(info) != nullptr;
    // The first direction has to be switched off again, or the second search would carry both
    // flags.
    info.SetSearchFlag(eSearchPointFlag::InvDirec_Right, false);
    info.SetSearchFlag(eSearchPointFlag::InvDirec_Left, true);
    const bool left = way->SearchNearPointDetail(info) != nullptr;
    // Ground must be found in both searches; a position with nothing on one side lies past the
    // end.
    return !right || !left;
}

// Returns an offset, not a position. With the ends at -10 and 10 and `pos.x` at 7, the distances
// are 17 and 3, so the result is 3 along x. On a tie the right end is taken.
Vector3 AppCpuManager::GetNearGroundTerminal(Vector3 pos) const {
    if (std::abs(m_OutGroundLeft - pos.x) < std::abs(m_OutGroundRight - pos.x)) {
        return Vector3{m_OutGroundLeft - pos.x, 0, 0};
    }
    return Vector3{m_OutGroundRight - pos.x, 0, 0};
}

// Items and the tag-change object

namespace {

/// Where the tag-change object stands while it can be touched.
std::optional<Vector3> ChangeObjectPos() {
    const auto change = AppBattleManager::GetCharChgObjManager();
    if (!change || !change->IsEnableChg()) return std::nullopt;
    return change->GetAppearObjectPos();
}

} // namespace

bool AppCpuManager::IsActiveCharaChangeObject() const {
    // Two things can offer the change, the object or an item, and either is enough.
    return ChangeObjectPos().has_value() || m_IsChangeIteam;
}

Vector3 AppCpuManager::GetCharaChangeObjectPos() const {
    // The object takes precedence when both are there. Zero means neither, so ask
    // `IsActiveCharaChangeObject` first.
    if (const auto pos = ChangeObjectPos()) return *pos;
    return m_IsChangeIteam ? m_ChangeIteamPos : Vector3::ZERO;
}

const AppCpuChangeTargetParam* AppCpuManager::GetChangeTargetParam() const {
    // Points into the loaded asset, so the pointer must not be kept beyond `Release`. The two
    // getters below work the same way.
    return m_CpuCmnParam ? &m_CpuCmnParam->m_ChangeTargetParam : nullptr;
}

const AppCpuCollectItem* AppCpuManager::GetCpuCollectItemParam() const {
    return m_CpuCmnParam ? &m_CpuCmnParam->m_CpuItem : nullptr;
}

const AppCpuCheckDist* AppCpuManager::GetCpuCheckDistParam() const {
    return m_CpuCmnParam ? &m_CpuCmnParam->m_CpuCheckDist : nullptr;
}

// Move information

const AppCpu::AppCpuMoveInfo* AppCpuManager::GetCpuMoveInfo(int side) const {
    return side >= 0 && side < SIDE_NUM ? m_CpuMoveInfo[side].get() : nullptr;
}

float AppCpuManager::MoveValue(int side, float (*value)(const AppCpu::AppCpuMoveInfo&)) const {
    const auto* move = GetCpuMoveInfo(side);
    // A 0 may stand for missing information as well as for a real value; `GetCpuMoveInfo` tells
    // them apart.
    return move ? value(*move) : 0;
}

float AppCpuManager::GetCpuMoveInfo_JumpHeihgt(int side) const {
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // that `MoveValue` takes.
    return MoveValue(side, [](const AppCpu::AppCpuMoveInfo& move) { return move.GetJumpHeight(); });
}

float AppCpuManager::GetCpuMoveInfo_JumpDist(int side) const {
    return MoveValue(side, [](const AppCpu::AppCpuMoveInfo& move) { return move.GetJumpDist(); });
}

float AppCpuManager::GetCpuMoveInfo_StepDist(int side) const {
    return MoveValue(side, [](const AppCpu::AppCpuMoveInfo& move) { return move.GetStepDist(); });
}

float AppCpuManager::GetCpuMoveInfo_StepAirDist(int side) const {
    return MoveValue(side, [](const AppCpu::AppCpuMoveInfo& move) { return move.GetStepAirDist(); });
}

float AppCpuManager::GetCpuMoveInfo_StepAirFall(int side) const {
    return MoveValue(side, [](const AppCpu::AppCpuMoveInfo& move) { return move.GetStepAirFall(); });
}

bool AppCpuManager::GetCpuMoveInfo_CancelGimmick(int side, AppStage::eGimmickType gmk) const {
    const auto* move = GetCpuMoveInfo(side);
    // Without move info no gimmick counts as one that can be cancelled.
    return move && move->IsCancelGimmick(gmk);
}

bool AppCpuManager::CheckCpuMoveInfo_MoveTarget(int side, Vector3 pos, Vector3 tg, int jump_max, bool is_step) const {
    const auto* move = GetCpuMoveInfo(side);
    // A side without move info is told that it can't reach the target.
    return move && move->ChcekMoveTarget(pos, tg, jump_max, is_step, 1.0f);
}
