/*
 * Turns a computer opponent's level into tuning values, keeps the pool of obstacle boxes and runs
 * the danger areas around fighters. Level getters share one index calculation and read one table
 * each. Boxes are handed out by index from a list that reuses its disabled slots, and the
 * collision questions search that list while leaving out given sides. The areas are made once and
 * then worked on each frame in a fixed order: started from the fighters' views, aged and shrunk,
 * and finally tested against every active side's fighter. The outcome goes back into the views as
 * flags, next to the area that was hit.
 */
#include "battle/cpu/AppCpuManager.h"

#include <cmath>

#include "battle/cpu/AppCpuCrossLine.h"

using AppCpu::AppObstacle2DBox;
using AppCpu::AppWarnArea;
using AppCpu::Const;
using AppCpu::eAreaLevel;
using AppCpu::eAreaType;
using AppCpu::eCharaFlag;
using AppCpu::eLevel;
using AppCpu::eObstacalFlag;

namespace {

// Takes any level, `None` and `AutoMode` included, because the index calculation maps each onto a
// column.
float LevelEntry(const Const::LevelTable& table, eLevel lv) {
    return table[AppCpuManager::CalcCpuLevelIndex(lv)];
}

/// How close to the tag-change object or item, and to a damage item, a point counts as near.
constexpr float NEAR_CHANGE_OBJECT_DIST = 1.2f;
constexpr float NEAR_DAMAGE_ITEM_DIST = 1.5f;

/// An area older than the first is only a warning; older than the second it shrinks every frame, and it ends once it
/// is smaller than `AREA_SHRINK_END` of the size it started with.
constexpr float AREA_DANGER_TIME = 0.3f;
constexpr float AREA_SHRINK_TIME = 0.8f;
constexpr float AREA_SHRINK_RATE = 0.92f;
constexpr float AREA_SHRINK_END = 0.65f;
/// The pace at which an area ages while its attack is still being wound up.
constexpr float AREA_PREPARE_RATE = 0.3f;
/// Below this much movement over the look-ahead, a fighter counts as standing still.
constexpr float AREA_FUTURE_MIN_MOVE = 0.3f;

} // namespace

int AppCpuManager::CalcCpuLevelIndex(eLevel lv) {
    switch (lv) {
        case eLevel::VeryEasy:
        case eLevel::Easy:
        case eLevel::Normal:
        case eLevel::Hard:
        case eLevel::VeryHard: return static_cast<int>(lv) - 1;
        case eLevel::AutoMode: return static_cast<int>(eLevel::VeryHard) - 1;
        case eLevel::None: break;
    }
    // There is no default label, so a value outside the enum also ends up here and gets the
    // `Normal` column, index 2.
    return static_cast<int>(eLevel::Normal) - 1;
}

float AppCpuManager::CalcCpuLevelVal(eLevel lv, float val, bool is_lv2big) {
    return val * LevelEntry(is_lv2big ? Const::CPU_LEVEL_RATE_ACTIVE : Const::CPU_LEVEL_RATE_TIME, lv);
}

int AppCpuManager::CalcCpuLevelVal(eLevel lv, int val, bool is_lv2big) {
    // The product is formed in float and then cut: with a rate of 0.85, 10 gives 8.5 and returns
    // 8.
    return static_cast<int>(CalcCpuLevelVal(lv, static_cast<float>(val), is_lv2big));
}

float AppCpuManager::GetCpuLevelRecoveryIntervalMin(eLevel lv) {
    return LevelEntry(Const::CPU_LEVEL_RECOVERY_INTERVAL_MIN, lv);
}

float AppCpuManager::GetCpuLevelRecoveryIntervalMax(eLevel lv) {
    return LevelEntry(Const::CPU_LEVEL_RECOVERY_INTERVAL_MAX, lv);
}

float AppCpuManager::GetCpuLevelComboInterval(eLevel lv) {
    return LevelEntry(Const::CPU_LEVEL_COMBO_INTERVAL, lv);
}

float AppCpuManager::GetCpuLevelCutInTimeMin(eLevel lv) {
    return LevelEntry(Const::CPU_LV_CUT_IN_TIME_MIN, lv);
}

float AppCpuManager::GetCpuLevelCutInTimeMax(eLevel lv) {
    return LevelEntry(Const::CPU_LV_CUT_IN_TIME_MAX, lv);
}

float AppCpuManager::GetCpuLevelCutInPearcent(eLevel lv) {
    return LevelEntry(Const::CPU_LV_CUT_IN_PERCENT, lv);
}

float AppCpuManager::GetCpuItemRecoveryRate(eLevel lv) {
    return LevelEntry(Const::CPU_LV_ITEM_RECV_RATE, lv);
}

// The slot isn't reserved by this call. Until its box becomes enabled a second call returns the
// same index, so both `AddObstacle` forms initialise the box at once. Growing the list moves the
// owning pointers but not the boxes, so a box pointer survives it.
int AppCpuManager::GetDesableObstacleIndex() {
    for (std::size_t i = 0; i < m_ObstacleList.size(); ++i) {
        if (!m_ObstacleList[i]->IsEnable()) return static_cast<int>(i);
    }
    auto& box = m_ObstacleList.emplace_back(std::make_unique<AppObstacle2DBox>());
    box->Clear();
    return static_cast<int>(m_ObstacleList.size()) - 1;
}

int AppCpuManager::AddObstacle(int side, Vector3 p, float sx, float sy, eObstacalFlag f) {
    const int idx = GetDesableObstacleIndex();
    m_ObstacleList[idx]->Initialize(side, p, sx, sy, f);
    return idx;
}

int AppCpuManager::AddObstacle(int side, Vector3 p, float sx, float sy) {
    const int idx = GetDesableObstacleIndex();
    m_ObstacleList[idx]->Initialize(side, p, sx, sy);
    return idx;
}

int AppCpuManager::AddObstacle(int side, Vector3 p, const stObstacleShape& shape) {
    // Only the height is shifted: `OBSTACLE_CHANGE` at y 0 gives a box centred at y 1.0 with half
    // sizes 1.6 and 1.4.
    return AddObstacle(side, p + Vector3{0, shape.lift, 0}, shape.sx, shape.sy, shape.flag);
}

void AppCpuManager::ClearObstacle() {
    for (auto& box : m_ObstacleList) box->Clear();
}

AppObstacle2DBox* AppCpuManager::GetObstacle(int idx) {
    // The -1 that `CollideObstacle` returns for no hit is accepted here and becomes null, so
    // results can be passed on unchecked.
    return idx >= 0 && idx < static_cast<int>(m_ObstacleList.size()) ? m_ObstacleList[idx].get() : nullptr;
}

const AppObstacle2DBox* AppCpuManager::GetObstacle(int idx) const {
    return idx >= 0 && idx < static_cast<int>(m_ObstacleList.size()) ? m_ObstacleList[idx].get() : nullptr;
}

Vector3 AppCpuManager::GetObstaclePos(int idx) const {
    const AppObstacle2DBox* box = GetObstacle(idx);
    // A zero result can also be a box at the origin; a caller that must tell them apart needs
    // `GetObstacle`.
    return box ? box->Center() : Vector3::ZERO;
}

bool AppCpuManager::CheckObstacleFlag(int idx, eObstacalFlag f) const {
    const AppObstacle2DBox* box = GetObstacle(idx);
    return box && box->Check(f);
}

void AppCpuManager::SetObstacleFlag(int idx, eObstacalFlag f, bool sw) {
    if (AppObstacle2DBox* box = GetObstacle(idx)) box->Set(f, sw);
}

namespace {

// Walks the list in index order and returns the first match, which need not be the nearest box.
// Items carry side -1, so passing -1 as `side` leaves them out, whereas -1 as `no_hit` merely
// switches that second exclusion off.
template <typename Hit>
int FirstObstacle(const std::vector<std::unique_ptr<AppObstacle2DBox>>& list, int side, int no_hit, Hit hit) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const AppObstacle2DBox& box = *list[i];
        if (box.GetSide() == side || (no_hit != -1 && box.GetSide() == no_hit)) continue;
        if (hit(box)) return static_cast<int>(i);
    }
    return -1;
}

} // namespace

int AppCpuManager::CollideObstacle(int side, Vector3 p, int no_hit) const {
    return FirstObstacle(m_ObstacleList, side, no_hit, [&](const AppObstacle2DBox& box) { return box.Collide(p); });
}

// Tests the stretch from `s` to `e`. With several boxes on the way, the result is the lowest
// index, not the box met first.
int AppCpuManager::CollideObstacle(int side, Vector3 s, Vector3 e, int no_hit) const {
    return FirstObstacle(m_ObstacleList, side, no_hit, [&](const AppObstacle2DBox& box) { return box.Collide(s, e); });
}

bool AppCpuManager::CheckNearObstacleItem(Vector3 p, const AppCpu::iCpuBattle& battle) const {
    if (const auto change = battle.GetActiveCharaChangeObjectPos()) {
        if ((p - *change).Length() < NEAR_CHANGE_OBJECT_DIST) return true;
    }
    // The position alone decides here, since `SetDamageItemPos` sets it and `m_IsDamageItem`
    // together.
    return m_DamageItemPos && (p - *m_DamageItemPos).Length() < NEAR_DAMAGE_ITEM_DIST;
}

bool AppCpuManager::CheckNearObstacleItem(Vector3 p) const {
    // Activity has to be asked first: the position falls back to zero when nothing is there, and
    // points around the origin would then count as near.
    if (IsActiveCharaChangeObject() && (p - GetCharaChangeObjectPos()).Length() < NEAR_CHANGE_OBJECT_DIST) return true;
    return m_IsDamageItem && m_DamageItemPos && (p - *m_DamageItemPos).Length() < NEAR_DAMAGE_ITEM_DIST;
}

bool AppCpuManager::CrossLine(Vector3 s1, Vector3 e1, Vector3 s2, Vector3 e2) {
    return AppCpu::CrossLine(s1, e1, s2, e2);
}

// Even indices are attack areas and odd ones damage areas, two in a row per side: index 5 is the
// damage area of side 2. The list and the views share the same objects, so a change made through
// one is seen through the other.
void AppCpuManager::InitializeWarnArea(const AppCpu::iCpuBattle& battle,
                                       std::array<AppCpu::stCharaParam, SIDE_NUM>& views) {
    for (int i = 0; i < WARN_AREA_NUM; ++i) {
        auto area = std::make_shared<AppWarnArea>();
        area->Initialize();
        area->owner_id = battle.GetPlayerOwnerId(i / 2);
        m_WarnAreaList[i] = std::move(area);
    }
    for (int s = 0; s < SIDE_NUM; ++s) {
        views[s].atk_area = m_WarnAreaList[s * 2];
        views[s].dmg_area = m_WarnAreaList[s * 2 + 1];
    }
}

void AppCpuManager::ExecWarnArea(std::array<AppCpu::stCharaParam, SIDE_NUM>& views, const AppCpu::iCpuBattle& battle) {
    // All slots are filled together, so the first one tells whether `InitializeWarnArea` has run.
    // The steps below dereference every slot without a further check.
    if (!m_WarnAreaList[0]) return;

    // The order matters: a new area has to exist before it is aged, and the levels must be final
    // for this frame before fighters are tested against them.
    StartWarnAreas(views);
    AgeWarnAreas(views, battle);
    FindWarnAreas(views, battle);
}

void AppCpuManager::StartWarnAreas(std::array<AppCpu::stCharaParam, SIDE_NUM>& views) {
    for (int s = 0; s < SIDE_NUM; ++s) {
        const AppCpu::stCharaParam& view = views[s];
        AppWarnArea& atk = *m_WarnAreaList[s * 2];
        AppWarnArea& dmg = *m_WarnAreaList[s * 2 + 1];
        const Vector3 base = view.pos + Vector3{0, 1, 0};
        const Vector3 f = view.front.Normalized();

        // Being hit ends the fighter's own attack area and puts a dangerous one around the
        // fighter. This repeats in every frame that carries the flag, so the area follows the
        // fighter and its clock stays at the start.
        if (view.Check(eCharaFlag::HitDamage)) {
            atk.Clear();
            dmg.Start(eAreaType::Damage, view.pos + Vector3{0, 1.4f, 0}, 2.0f, Vector3::ZERO);
            dmg.time->Clear(true);
            dmg.level = eAreaLevel::Danger;
            // `FindWarnAreas` skips an area for this owner too, so whoever landed the hit isn't
            // warned away from its own victim.
            dmg.dmg_owner_id = view.last_dmg_owner_id;
            continue;
        }
        // Without one of these changes nothing is started or reset, and a running area is left to
        // `AgeWarnAreas`.
        if (!view.Check(eCharaFlag::ChangeState) && !view.Check(eCharaFlag::ChangeAnim) &&
            !view.Check(eCharaFlag::ChangeUseAtHit))
            continue;

        // A smash or special already running keeps its place through a change of animation.
        const bool restart = view.Check(eCharaFlag::ChangeState) || !atk.time->IsExec();
        if (view.Check(eCharaFlag::Attack)) {
            // A normal attack is placed anew at each such change, 1.5 ahead of the fighter and
            // with no direction, so it covers a ball and not a path.
            atk.Start(eAreaType::Attack, base + f * 1.5f, 1.8f, Vector3::ZERO);
        } else if (view.Check(eCharaFlag::Sumash)) {
            if (restart) {
                // Reaches 6 along the facing direction; the special below reaches 8 and is wider.
                atk.Start(eAreaType::Sumash, base + f * 0.5f, 1.8f, f * 6);
            } else {
                // Only the clock goes back, so the area stays where the move began even if the
                // fighter has travelled since.
                atk.time->Clear(true);
            }
        } else if (view.Check(eCharaFlag::Special)) {
            if (restart) {
                atk.Start(eAreaType::Special, base, 2.5f, f * 8);
            } else {
                atk.time->Clear(true);
            }
        }

        // No attack area is running, so there is no level to raise and no clock to hold.
        if (!atk.time->IsExec()) continue;
        // A non-zero `use_at_hit` makes the area dangerous at once. When it returns to zero during
        // the attack, the clock restarts, so the area ages from there and not from the start of
        // the move.
        if (view.use_at_hit != 0) {
            atk.level = eAreaLevel::Danger;
            if (view.Check(eCharaFlag::ChangeUseAtHit)) atk.time->Clear(true);
        } else if (view.Check(eCharaFlag::Attack) || view.Check(eCharaFlag::Sumash) ||
                   view.Check(eCharaFlag::Special)) {
            atk.time->Clear(true);
        }
    }
}

void AppCpuManager::AgeWarnAreas(const std::array<AppCpu::stCharaParam, SIDE_NUM>& views,
                                 const AppCpu::iCpuBattle& battle) {
    for (int i = 0; i < WARN_AREA_NUM; ++i) {
        AppWarnArea& area = *m_WarnAreaList[i];
        // An owner without a fighter on the field loses both areas at once, whatever their age.
        if (!battle.HasActiveChara(area.owner_id)) {
            area.Clear();
            continue;
        }

        float rate = 1;
        if (area.type != eAreaType::Damage) {
            // While `use_at_hit` is positive the attack area neither ages nor shrinks, so it can't
            // drop to a warning in the middle of a hit. Damage areas aren't held this way.
            if (views[i / 2].use_at_hit > 0) continue;
            const bool winding_up =
                (area.type == eAreaType::Attack || area.type == eAreaType::Sumash || area.type == eAreaType::Special) &&
                battle.IsInAttack(area.owner_id, area.type);
            // At 0.3 of the normal pace each time limit below takes a little over three times as
            // long to reach.
            if (winding_up) rate = AREA_PREPARE_RATE;
        }

        area.time->Execution(rate);
        const float t = area.time->GetTime();
        // Up to 0.3 the level stays as it was set, between 0.3 and 0.8 it is a warning, and the
        // size doesn't change in either span.
        if (t <= AREA_SHRINK_TIME) {
            if (t > AREA_DANGER_TIME) area.level = eAreaLevel::Warning;
            continue;
        }
        if (!area.prim) {
            area.Clear();
            continue;
        }
        const float r = area.prim->GetRange() * AREA_SHRINK_RATE;
        const Vector3 dir = area.prim->GetDir();
        const float len = dir.Length() * AREA_SHRINK_RATE;
        // Shrinking compounds because each pass starts from the current size, while the limit uses
        // the starting size. From a full radius, five passes leave about 0.659 and the sixth would
        // leave 0.606, so the area ends there. With a starting length of 0 the second test is 0 <
        // 0, and the radius alone decides.
        if (r < area.radius * AREA_SHRINK_END || len < area.length * AREA_SHRINK_END) {
            area.Clear();
            continue;
        }
        area.prim->SetRange(r);
        area.prim->SetDir(dir.Normalized() * len);
    }
}

void AppCpuManager::FindWarnAreas(std::array<AppCpu::stCharaParam, SIDE_NUM>& views, const AppCpu::iCpuBattle& battle) {
    for (int s = 0; s < SIDE_NUM; ++s) {
        if (!battle.IsActiveTeam(s)) continue;

        AppCpu::stCharaParam& view = views[s];
        const Vector3 check = view.pos + Vector3{0, Const::CHECK_WARN_AREA_RADIUS * 0.8f, 0};
        // The movement of the last frame is carried forward in a straight line: 0.1 per frame
        // becomes 0.1 times the look-ahead in frames.
        const Vector3 future = view.vec * static_cast<float>(Const::CHECK_WARN_AREA_FUTURE_FRAME);
        m_WarnCheckSphere.SetPos(check);
        m_WarnCheckCapsule.SetPos(check);
        m_WarnCheckCapsule.SetDir(future);
        m_WarnCheckCapsule.SetLength(future.Length());

        const int32_t own = battle.GetPlayerOwnerId(s);
        for (const auto& area : m_WarnAreaList) {
            if (!area->prim || area->level == eAreaLevel::Safe) continue;
            // Skips a side's own two areas, and also the damage area of a fighter it has hit
            // itself.
            if (area->owner_id == own || area->dmg_owner_id == own) continue;

            const bool danger = area->level == eAreaLevel::Danger;
            // A fighter that hardly moves gets no future flags; the sphere test below still covers
            // where it stands.
            if (future.Length() > AREA_FUTURE_MIN_MOVE && area->prim->IsHitPrimitive(&m_WarnCheckCapsule)) {
                // Flags from several areas add up, but `hit_area` holds just one: the last that
                // matched in list order.
                view.hit_area = area;
                view.Set(danger ? eCharaFlag::FutureDangerArea : eCharaFlag::FutureWarnArea, true);
            }
            if (area->prim->IsHitPrimitive(&m_WarnCheckSphere)) {
                view.hit_area = area;
                view.Set(danger ? eCharaFlag::NowDangerArea : eCharaFlag::NowWarnArea, true);
            }
        }
    }
}
