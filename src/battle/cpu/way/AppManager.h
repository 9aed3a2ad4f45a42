#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "battle/cpu/way/AppObject.h"
#include "battle/cpu/way/AppSearchPointInfo.h"

namespace AppWay {

/// The way-point graph of the battle's stage. The stage manager makes one, fills it from the stage's floors once
/// they exist, steps it every frame and empties it when the stage goes. The graph is full of cycles (lines and their
/// reverses, floors and their neighbours), so this is the one owner of all nodes, points and lines; everything else
/// refers to them, and nothing but `Clear` and `Dispose` ever lets one go.
class AppManager : public vqBase {
public:
    static constexpr int NONE_WAY_ID = -1;
    static constexpr int NONE_SEARCH_ROUTE_WAY_ID = -2;
    static constexpr int START_WAY_POINT_ID = 0;
    static constexpr int START_WAY_LINE_ID = 4096;
    static constexpr float DIVISION_WAY_DISTANCE = 6.0f;
    static constexpr float SEARCH_NEAR_PL_DISTANCE = 1.0f;
    static constexpr float COST_LV1_RATE = 1.2f;
    static constexpr float COST_LV2_RATE = 1.5f;
    static constexpr float COST_LV3_RATE = 2.0f;
    static constexpr float NO_MOVE_SEARCH_INTERVAL = 3.0f;
    static constexpr float POINT_OFFSET_LR = 0.2f;
    static constexpr float ONE_JUMP_HEIGHT = 4.05f;

    enum class eNoMoveSearchTarget { Half = 0, Big = 1, Small = 2, Max = 3 };

    class AppSearchRouteRecorder;

    /// Where a side's active fighter stands, as the last frame saw it.
    struct AppSearchNearPlayerInfo {
        explicit AppSearchNearPlayerInfo(int _side) : side(_side) { Clear(); }
        void Clear() {
            point = nullptr;
            last_pos = Vector3::ZERO;
            last_landing = true;
        }

        int side;
        AppPoint* point = nullptr;
        Vector3 last_pos;
        bool last_landing = true;
    };

    AppManager();
    ~AppManager() override;

    /// The battle that the graph asks about its computer opponents and fighters; it is held weakly.
    void SetBattle(std::weak_ptr<const iBattle> battle) { m_Battle = std::move(battle); }

    /// Builds the graph from the stage's floors, in their order. False for no list.
    bool Initialize(const std::vector<stStageFloor>* obj_list, const AppStage::stWayPointSetting& way_setting);
    void Clear();
    void Dispose() override;
    /// The frame's step with the stage clock: where the sides stand, and one step of the background route sweep.
    void Execution(float time);
    bool IsCreateWayPoint() const { return m_IsCreateWayPoint; }
    /// Counts the clearings of the graph: a point taken before the count last changed no longer exists.
    int GetClearCount() const { return m_ClearCount; }

    // Construction

    void CreateObjectWay(AppObject* way_obj, const AppStage::stObjectComponentParam& cmp, Vector3 obj_pos,
                         Vector3 left_pos, Vector3 right_pos);
    AppPoint* AddWayPoint(Vector3 pos, AppObject* way_obj, int32_t flag);
    /// With its reverse where one can come back that way.
    void AddWayLine(AppPoint* from, AppPoint* to, int32_t flag);
    AppLine* AddWayLine_OneWay(AppPoint* from, AppPoint* to, int32_t flag);

    // Lookups

    AppObject* GetWayObject(int obj_idx) const;
    AppPoint* GetWayPoint(int id) const;
    AppLine* GetWayLine(int id) const;
    int GetWayObjectNum() const;
    int GetWayPointNum() const;
    int GetWayLineNum() const;
    bool IsActivePoint(const AppPoint* point) const;
    std::shared_ptr<const iStageObject> GetStageObject(int obj_idx) const;

    // Point and object queries

    AppPoint* SearchNearPoint(Vector3 pos) const { return SearchNearPoint(pos, 0.0f, 0); }
    AppPoint* SearchNearPoint(Vector3 pos, float range) const { return SearchNearPoint(pos, range, 0); }
    AppPoint* SearchNearPoint(Vector3 pos, int32_t flag) const { return SearchNearPoint(pos, 0.0f, flag); }
    AppPoint* SearchNearPoint(Vector3 pos, float range, int32_t flag) const;
    AppPoint* GetNearPlayerPoint(int side) const;
    AppPoint* SearchNearPointObject(int obj_idx, Vector3 pos) const;
    bool IsLandingObject(int obj_idx, Vector3 pos, bool chk_down) const;
    bool IsFallToLandingObject(int obj_idx, Vector3 pos, int side) const;
    AppObject* GetFallToLandingNearObject(int obj_idx, Vector3 pos) const;
    bool IsJumpToLandingObject(int obj_idx, Vector3 pos, int jump_num, int side) const;
    bool IsWayObjectNearCenter(int obj_idx, Vector3 pos) const;
    AppPoint* GetWayObjectNearBothEndPoint(int obj_idx, Vector3 pos, float range) const;
    bool IsWayObjectNearBothEnd(int obj_idx, Vector3 pos, float range) const;
    /// A floor that cannot be jumped up through lies over `x` with its top above `low` and at most `high`, counting
    /// `overhang` past its end points.
    bool IsSolidFloorAbove(float x, float low, float high, float overhang) const;
    /// `obj_idx` lists the floors to pass over; it may be null.
    bool CheckWayObjectCrossLine(Vector3 st, Vector3 ed, bool no_dmg, const std::vector<int>* obj_idx) const;

    // Filtered searches

    bool CheckSearchPointInfo(const AppSearchPointInfo& info, const AppPoint* point, float& length) const;
    AppPoint* SearchNearPointDetail(const AppSearchPointInfo& info) const;
    AppPoint* SearchNearPointDetail() const { return SearchNearPointDetail(*m_SearchInfo); }
    AppPoint* SearchFarPointDetail(const AppSearchPointInfo& info) const;
    void ConnectObjectWay(const AppStage::stWayPointSetting& setting);
    void ConnectObjectWay_Up(AppObject& obj, AppPoint* point, const AppStage::stWayPointSetting& setting);
    void ConnectObjectWay_Down(AppObject& obj, AppPoint* point, const AppStage::stWayPointSetting& setting);
    void ConnectObjectWay_UpLeft(AppObject& obj, const AppStage::stWayPointSetting& setting);
    void ConnectObjectWay_DownLeft(AppObject& obj, const AppStage::stWayPointSetting& setting);
    void ConnectObjectWay_Left(AppObject& obj, const AppStage::stWayPointSetting& setting);
    void ConnectObjectWay_UpRight(AppObject& obj, const AppStage::stWayPointSetting& setting);
    void ConnectObjectWay_DownRight(AppObject& obj, const AppStage::stWayPointSetting& setting);
    void ConnectObjectWay_Right(AppObject& obj, const AppStage::stWayPointSetting& setting);
    void ConnectObjectWay_DivUp(AppObject& obj, AppPoint* point, const AppStage::stWayPointSetting& setting);
    void ConnectObjectWay_DivDown(AppObject& obj, AppPoint* point, const AppStage::stWayPointSetting& setting);

    // Route search

    /// The next point from `start` toward `goal`, or null.
    AppPoint* SearchRoute(AppPoint* start, AppPoint* goal, eSearchRouteType type);
    /// Sides 0 to 3 search as that side's fighter; any other value as `Normal`.
    AppPoint* SearchRoute(AppPoint* start, AppPoint* goal, int side);
    AppPoint* SearchRoute(Vector3 start, Vector3 goal, eSearchRouteType type);
    AppPoint* SearchRoute(Vector3 start, Vector3 goal, int side);
    /// The search itself: fills the recorder along the route it finds.
    void SearchRoute(AppPoint* start, AppPoint* goal, const stCost& way_cost, eSearchRouteType type);
    /// The first other floor on the way from `start` to `goal`.
    AppObject* SearchRouteNextObject(AppPoint* start, AppPoint* goal, int side);
    void ExecNoMoveSearchRoute();

    const AppSearchRouteRecorder& GetRecorder() const { return *m_SearchRouteRecorder; }
    /// The last route searched, goal first.
    const std::vector<AppPoint*>& GetSearchRoutePoint() const { return m_SearchRoutePoint; }
    const std::vector<AppPoint*>& GetNoMovePointList() const { return m_NoMovePointList; }
    bool IsNoMoveSearchEnd() const { return m_NoMoveSearchEnd; }
    const AppStage::stWayPointSetting& GetWayPointSetting() const { return m_WayPointSetting; }

private:
    std::shared_ptr<const iBattle> GetBattle() const { return m_Battle.lock(); }
    const iMoveInfo* GetMoveInfo(const iBattle* battle, int side) const;
    AppObject* AddWayObject(const stStageFloor& floor, const AppStage::stObjectComponentParam& cmp);
    void _Initialize();
    int32_t GetBaseFlag(const AppObject& obj, const AppStage::stObjectComponentParam& cmp) const;
    void AddFloorHalf(AppObject* way_obj, AppPoint* center, AppPoint* end, int32_t flag, bool to_left);
    /// Damage floors are passed over unless the mover ignores their gimmicks; without mover data, always.
    bool IsPassDamageFloor(const AppObject& obj, const iMoveInfo* move) const;
    void ConnectFrom(AppPoint* origin, Vector3 origin_pos, float range, int32_t line_flag,
                     const std::function<void(AppSearchPointInfo&)>& set_up);
    template <class Better>
    AppPoint* SearchPointDetail(const AppSearchPointInfo& info, Better is_better) const;
    void AdvanceNoMoveSearch();
    bool HasLists() const { return m_HasLists; }

    std::vector<std::unique_ptr<AppObject>> m_WayObjectList;
    std::vector<std::unique_ptr<AppLine>> m_WayLineList;
    std::vector<std::unique_ptr<AppPoint>> m_WayPointList;
    bool m_HasLists = false;
    int32_t m_WayLineIdIndex = START_WAY_LINE_ID;
    int32_t m_WayPointIdIndex = START_WAY_POINT_ID;
    bool m_IsCreateWayPoint = false;
    int m_ClearCount = 0;
    std::unique_ptr<AppSearchPointInfo> m_SearchInfo;
    AppStage::stWayPointSetting m_WayPointSetting;
    std::vector<AppObject*> m_SearchOpenList;
    std::vector<AppPoint*> m_SearchRoutePoint;
    std::unique_ptr<AppSearchRouteRecorder> m_SearchRouteRecorder;
    float m_RecordTime = 0;
    std::vector<AppPoint*> m_NoMovePointList;
    int32_t m_NoMoveSearchStartIndex = 0;
    int32_t m_NoMoveSearchEndIndex = 0;
    int32_t m_NoMoveSearchFromIndex = 0;
    int32_t m_NoMoveSearchToIndex = 0;
    int32_t m_NoMoveSearchHalfIndex = 0;
    bool m_NoMoveSearchReverse = false;
    int32_t m_NoMoveSearchIntervalFrame = 0;
    eSearchRouteType m_NoMoveSearchType = eSearchRouteType::Normal;
    eNoMoveSearchTarget m_NoMoveSearchTarget = eNoMoveSearchTarget::Half;
    bool m_NoMoveSearchEnd = false;
    std::array<std::unique_ptr<AppSearchNearPlayerInfo>, 4> m_NearPlayerPoint;
    std::weak_ptr<const iBattle> m_Battle;
};

/// For every kind of route, the next point from any point toward any goal, as the searches found it.
class AppManager::AppSearchRouteRecorder : public vqBase {
public:
    struct stNext {
        void Clear() { *this = stNext(); }
        void Copy(const stNext& other) { *this = other; }

        int next = NONE_WAY_ID;
        float rec_time = -1;
        /// The route crosses a falling floor, so it goes stale.
        bool is_move = false;
    };

    void Initialize(int max, float research);
    void Clear();
    void Dispose() override;
    void Resize(int max);
    void Record(int from, int to, int next, float time, bool is_move, eSearchRouteType type);
    /// Whether the pair needs a search at stage time `time`.
    bool IsSearch(int from, int to, float time, eSearchRouteType type) const;
    int GetNext(int from, int to, eSearchRouteType type) const;
    int GetMax() const { return m_MaxNum; }

private:
    stNext& Cell(int from, int to, eSearchRouteType type);
    const stNext& Cell(int from, int to, eSearchRouteType type) const;

    std::vector<std::vector<stNext>> m_Record;
    int m_MaxNum = 0;
    float m_ResearchTime = 10;
};

} // namespace AppWay
