/*
 * Builds way graphs from small floor layouts and checks their points, lines, point filters, route
 * searches, remembered routes and landing queries against worked-out numbers. The fixture holds
 * the floor list, the stage objects behind it and a battle whose movers, fighters and obstacle a
 * test can change. The graph consults these while it answers, so a change made after Build shows
 * in later queries. Floors have to be added before Initialize, which numbers the points floor by
 * floor in the order of the list. The last two tests check cost weights and floor parameters
 * without a graph.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/cpu/way/AppManager.h"

namespace {

using namespace AppWay;
using AppStage::eAttribute;
using AppStage::eGimmickType;

/// A stage object with the parameters that a floor of the layout gives it.
class Floor : public iStageObject {
public:
    int GetObjectIndex() const override { return index; }
    AppStage::stObjectComponentParam GetComponentParam() const override { return param; }
    bool CheckAttribute(eAttribute at) const override { return param.CheckAttribute(at); }
    bool CheckMaterial(AppStage::eMaterial mat) const override { return param.CheckMaterial(mat); }
    bool CheckGimmickType(eGimmickType gmk) const override { return param.CheckGimmickType(gmk); }
    Vector3 GetForceMoveVec() const override {
        switch (param.At_ForceMove_Type) {
            case AppStage::eAt_ForceMoveType::Left: return Vector3::LEFT;
            case AppStage::eAt_ForceMoveType::Right: return Vector3::RIGHT;
            // A floor that pushes to neither side has no direction; the "pushing nowhere" case
            // expects the cost flag alone for it, without ForceMoveL or ForceMoveR.
            default: return Vector3::ZERO;
        }
    }
    // One flag answers for both layers, so a floor is in exactly one of them.
    bool IsLayerGround() const override { return ground; }
    bool IsLayerObject() const override { return !ground; }
    bool IsActiveCollider() const override { return collider_on; }

    int index = 0;
    AppStage::stObjectComponentParam param;
    bool ground = false;
    bool collider_on = true;
};

class Mover : public iMoveInfo {
public:
    float GetJumpHeight() const override { return jump_height; }
    // cancel holds one bit for each gimmick type that the mover ignores. A floor with two damage
    // gimmicks therefore needs both bits set before the mover may land on it.
    bool IsCancelGimmick(eGimmickType gmk) const override { return (cancel & AppStage::Bit(gmk)) != 0; }

    float jump_height = 0;
    int32_t cancel = 0;
};

class Battle : public iBattle {
public:
    bool HasCpuManager() const override { return has_cpu_manager; }
    // A side without an entry gives null, which the searches take as having no mover data. The
    // pointer leads into the map and stays good while other sides are added, since std::map
    // doesn't move its entries.
    const iMoveInfo* GetCpuMoveInfo(int side) const override {
        const auto found = movers.find(side);
        return found == movers.end() ? nullptr : &found->second;
    }
    // The obstacle covers what lies less than 1.2 from it; a point at exactly 1.2 is free.
    bool CheckNearObstacleItem(Vector3 p) const override { return obstacle && Distance(*obstacle, p) < 1.2f; }
    std::optional<stSideFighter> GetActiveFighter(int side) const override {
        const auto found = fighters.find(side);
        return found == fighters.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<Vector3> GetStagePointPos(AppStage::ePointType type) const override {
        return type == AppStage::ePointType::Return_End ? return_end : std::nullopt;
    }

    bool has_cpu_manager = true;
    std::map<int, Mover> movers;
    std::optional<Vector3> obstacle;
    std::map<int, stSideFighter> fighters;
    std::optional<Vector3> return_end;
};

/// A floor of a layout: its centre and the half length from the centre to either end.
struct FloorSpec {
    Vector3 centre;
    float half_length;
    std::vector<eAttribute> attributes;
    bool ground = false;
};

/// A small stage: the ground from -10 to 10, a platform over its left half that one can drop through, and a higher
/// one over its right half.
const std::vector<FloorSpec> SMALL_STAGE = {
    {{0, 0, 0}, 10, {}, true},
    {{-5, 4, 0}, 3, {eAttribute::GetOffFloor}},
    {{5, 8, 0}, 3, {eAttribute::GetOffFloor}},
};

class WayGraph : public testing::Test {
protected:
    WayGraph() {
        graph.SetBattle(battle);
        graph.Clear();
    }
    // The body of the destructor runs before the members are destroyed. floors is declared after
    // graph and so goes first; disposing here ends the graph's work while the list it was given
    // still exists.
    ~WayGraph() override { graph.Dispose(); }

    std::shared_ptr<Floor> AddFloor(const FloorSpec& spec) {
        auto stage_object = std::make_shared<Floor>();
        // The index is the floor's place in the list, so the tests can name floors by the order in
        // which they were added, even when the graph leaves some of them out.
        stage_object->index = int(floors.size());
        stage_object->ground = spec.ground;
        for (const eAttribute at : spec.attributes) stage_object->param.OnAttribute(at);
        const Ref<SceneObject> object = SceneObject::Create("floor");
        object->GetTransform()->SetPosition(spec.centre);
        // The component's ends are stored 0.75 beyond the half length, because the graph sets its
        // end points that far inside them. A half length of 6 around 0 stores -6.75 and 6.75 and
        // gives points at -6 and 6.
        const Vector3 half{spec.half_length, 0, 0};
        floors.push_back(
            {.obj = object,
             .has_collider = true,
             .stg_obj = stage_object,
             .component = stStageFloor::stComponent{stage_object->param, spec.centre - half - Vector3{0.75f, 0, 0},
                                                    spec.centre + half + Vector3{0.75f, 0, 0}}});
        return stage_object;
    }

    void Build(const std::vector<FloorSpec>& specs) {
        // The same stage object is shared with the floor in the list. Tests use stage_objects to
        // switch a collider off or add a damage attribute after the graph is built.
        for (const FloorSpec& spec : specs) stage_objects.push_back(AddFloor(spec));
        ASSERT_TRUE(graph.Initialize(&floors, setting));
    }

    // Gives the floor's points in the order of its way list. The flag at the end of each text adds
    // up bits: 1 for the centre, 2 for left, 4 for right and 8 for a division, so a division on
    // the left shows as 0x0a.
    std::vector<std::string> PointsOf(int obj_idx) const {
        std::vector<std::string> texts;
        for (const AppPoint* point : graph.GetWayObject(obj_idx)->way) texts.push_back(point->ToString());
        return texts;
    }

    /// Every line of the graph as text, with its flags.
    std::vector<std::string> Lines() const {
        std::vector<std::string> texts;
        for (int i = 0; i < graph.GetWayLineNum(); ++i) {
            // Line ids start at START_WAY_LINE_ID, 4096 in the expected texts, while point ids
            // start at 0. The loop index therefore has to be shifted before the lookup.
            const AppLine* line = graph.GetWayLine(AppManager::START_WAY_LINE_ID + i);
            texts.push_back(line->ToString() + " " + std::to_string(line->flag));
        }
        return texts;
    }

    AppPoint* Point(int id) const { return graph.GetWayPoint(id); }

    std::shared_ptr<Battle> battle = std::make_shared<Battle>();
    AppManager graph;
    AppStage::stWayPointSetting setting;
    std::vector<stStageFloor> floors;
    std::vector<std::shared_ptr<Floor>> stage_objects;
};

TEST_F(WayGraph, AFloorGetsCentreEndsAndEvenDivisionsInThatOrder) {
    // Centre-to-end point distances of 6, 6.5 and 13: none, one in the middle, two a third apart.
    Build({{{0, 0, 0}, 6, {}, true}, {{0, 20, 0}, 6.5f, {}, true}, {{0, 40, 0}, 13, {}, true}});
    EXPECT_EQ(PointsOf(0),
              (std::vector<std::string>{"00:(0.0, 0.0, 0.0) (0x00000001)", "01:(-6.0, 0.0, 0.0) (0x00000002)",
                                        "02:(6.0, 0.0, 0.0) (0x00000004)"}));
    EXPECT_EQ(PointsOf(1),
              (std::vector<std::string>{"03:(0.0, 20.0, 0.0) (0x00000001)", "04:(-6.5, 20.0, 0.0) (0x00000002)",
                                        "05:(6.5, 20.0, 0.0) (0x00000004)", "06:(-3.3, 20.0, 0.0) (0x0000000a)",
                                        "07:(3.3, 20.0, 0.0) (0x0000000c)"}));
    const AppObject* long_floor = graph.GetWayObject(2);
    // The centre, two ends and two divisions on either side make seven. The left divisions follow
    // the ends, the one nearer the centre first: 13 / 3 and then 26 / 3 from the centre.
    ASSERT_EQ(long_floor->way.size(), 7u);
    EXPECT_NEAR(long_floor->way[3]->pos.x, -13.0f / 3, 1e-5f);
    EXPECT_NEAR(long_floor->way[4]->pos.x, -26.0f / 3, 1e-5f);
    EXPECT_NEAR(long_floor->GetLength(), 26, 1e-5f);

    // Along the floor: centre -> division -> end outward, and back inward, each pair pointing at each other.
    const AppPoint* centre = long_floor->GetCenter();
    // left_point leads outward on the left half and right_point back inward. With two divisions,
    // three steps to the left go from the centre to the left end.
    const AppPoint* division = centre->left_point;
    ASSERT_TRUE(division && division->Check(ePointFlag::Division));
    EXPECT_EQ(division->right_point, centre);
    EXPECT_EQ(division->left_point->left_point, long_floor->GetLeft());
    const AppLine* outward = centre->GetConnectWayObjectLine(-1);
    EXPECT_EQ(outward, nullptr) << "a point has no line into no floor";
    // On one floor, the line leading away from the centre carries Connect_Object and its partner
    // Connect_Reverse, which are the 512 and 256 in the line texts of the small stage.
    for (const AppLine* line : centre->line) {
        ASSERT_NE(line->reverse, nullptr);
        EXPECT_EQ(line->reverse->reverse, line);
        EXPECT_EQ(line->flag, eLineFlag::Connect_Object);
        EXPECT_EQ(line->reverse->flag, eLineFlag::Connect_Reverse);
    }
}

TEST_F(WayGraph, FloorGimmicksMarkTheirPoints) {
    struct Case {
        std::string name;
        std::vector<eAttribute> attributes;
        float speed_rate;
        AppStage::eAt_ForceMoveType push;
        int32_t flag;
    };
    using AppStage::eAt_ForceMoveType;
    // The flags expected besides Center. Slowing to 0.5 costs a level more than slowing to 0.75,
    // speeding up costs nothing, and damage has a flag of its own without a cost level.
    const std::vector<Case> cases = {
        {"falling", {eAttribute::FallObject}, 1, eAt_ForceMoveType::None, ePointFlag::Move | ePointFlag::CostLv1},
        {"very slow",
         {eAttribute::ChangeMoveSpd},
         0.5f,
         eAt_ForceMoveType::None,
         ePointFlag::CostLv2 | ePointFlag::SpeedDown},
        {"slow",
         {eAttribute::ChangeMoveSpd},
         0.75f,
         eAt_ForceMoveType::None,
         ePointFlag::CostLv1 | ePointFlag::SpeedDown},
        {"fast", {eAttribute::ChangeMoveSpd}, 1.5f, eAt_ForceMoveType::None, ePointFlag::SpeedUp},
        {"slippery", {eAttribute::Slip}, 1, eAt_ForceMoveType::None, ePointFlag::Slip | ePointFlag::CostLv2},
        {"pushing left",
         {eAttribute::ForceMove},
         1,
         eAt_ForceMoveType::Left,
         ePointFlag::ForceMoveL | ePointFlag::CostLv1},
        {"pushing right",
         {eAttribute::ForceMove},
         1,
         eAt_ForceMoveType::Right,
         ePointFlag::ForceMoveR | ePointFlag::CostLv1},
        {"pushing nowhere", {eAttribute::ForceMove}, 1, eAt_ForceMoveType::None, ePointFlag::CostLv1},
        {"damaging", {eAttribute::Damage}, 1, eAt_ForceMoveType::None, ePointFlag::Damage},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Initialize is called directly in this test, not through Build, because the rate and the
        // push have to be set between adding the floor and building the graph.
        const auto floor = AddFloor({{0, float(i) * 20, 0}, 2, cases[i].attributes, true});
        floor->param.At_ChgMvSpd_Rate = cases[i].speed_rate;
        floor->param.At_ForceMove_Type = cases[i].push;
        // AddFloor filled the component before the rate and the push were set, so it is given the
        // parameters again.
        floors.back().component->ObjectParam = floor->param;
        stage_objects.push_back(floor);
    }
    ASSERT_TRUE(graph.Initialize(&floors, setting));
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(graph.GetWayObject(int(i))->GetCenter()->flag, cases[i].flag | ePointFlag::Center) << cases[i].name;
    }
    // A falling floor's points are not stable enough for the background sweep.
    for (const AppPoint* point : graph.GetNoMovePointList()) EXPECT_NE(point->obj_idx, 0);
}

// Of four floors the first three drop out: one by its attribute, one for want of a collider
// although it is tiled, one for want of a stage object. The fourth yields two nodes, one from its
// component and one from its tiles, with three points each.
TEST_F(WayGraph, FloorsLeftOutOfTheGraph) {
    AddFloor({{0, 0, 0}, 5, {eAttribute::NoWayObject}, true});
    AddFloor({{0, 10, 0}, 5, {}, true});
    floors.back().has_collider = false;
    floors.back().connect = stStageFloor::stConnect{{}, 10};
    AddFloor({{0, 20, 0}, 5, {}, true});
    floors.back().stg_obj = nullptr;
    AddFloor({{0, 30, 0}, 5, {}, true});
    // A tiled floor: its ends come from its length, a little inside.
    floors.back().connect = stStageFloor::stConnect{{}, 10};

    // A null list is refused without spoiling the graph, which then initialises normally from the
    // real one.
    EXPECT_FALSE(graph.Initialize(nullptr, setting));
    ASSERT_TRUE(graph.Initialize(&floors, setting));
    ASSERT_EQ(graph.GetWayObjectNum(), 2);
    EXPECT_EQ(graph.GetWayPointNum(), 6);
    // Both nodes have the key 3, and the lookup finds the first.
    EXPECT_EQ(graph.GetWayObject(3)->GetLeft()->pos.x, -5);
    // Point 4 is the left end of the second node, after points 0 to 2 of the first. It lies at
    // -4.05, while the component puts the first node's left end at -5.
    EXPECT_NEAR(graph.GetWayPoint(4)->pos.x, -5 + 0.2f + 0.75f, 1e-5f);
    EXPECT_TRUE(graph.IsCreateWayPoint());
}

// The number that ends each text is the line's flags added up. For 03 and 05, climbing makes the
// line up with 1 and its way back with 256. The drop from 05 to 03 then finds both lines there: it
// adds 2 to the way down, giving 258, and 256 to the way up, giving 257. No second pair is made,
// so the count and the ids depend on this merging.
TEST_F(WayGraph, TheSmallStageIsJoinedAsItsSettingsSay) {
    Build(SMALL_STAGE);
    // Ground 0-4 (divisions 3 and 4 at -4.6 and 4.6), the low platform 5-7, the high one 8-10.
    EXPECT_EQ(graph.GetWayPointNum(), 11);
    // The ground's ends at -10 and 10 with divisions at -5 and 5, the platforms' ends 3 from their centres.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           // Along each floor, outward and back.
                           "4096:00 -> 03 (5.00) 512",
                           "4097:03 -> 00 (5.00) 256",
                           "4098:03 -> 01 (5.00) 512",
                           "4099:01 -> 03 (5.00) 256",
                           "4100:00 -> 04 (5.00) 512",
                           "4101:04 -> 00 (5.00) 256",
                           "4102:04 -> 02 (5.00) 512",
                           "4103:02 -> 04 (5.00) 256",
                           "4104:05 -> 06 (3.00) 512",
                           "4105:06 -> 05 (3.00) 256",
                           "4106:05 -> 07 (3.00) 512",
                           "4107:07 -> 05 (3.00) 256",
                           "4108:08 -> 09 (3.00) 512",
                           "4109:09 -> 08 (3.00) 256",
                           "4110:08 -> 10 (3.00) 512",
                           "4111:10 -> 08 (3.00) 256",
                           // The ground: up from its centre, up-left from its left end (weighted 10.8, within 12),
                           // up from its divisions; the ground is no floor to drop through, so nothing goes down.
                           "4112:00 -> 07 (4.47) 1",
                           "4113:07 -> 00 (4.47) 256",
                           "4114:01 -> 05 (6.40) 16",
                           "4115:05 -> 01 (6.40) 256",
                           // The platforms drop back down onto those same points, which adds to the lines there.
                           "4116:03 -> 05 (4.00) 257",
                           "4117:05 -> 03 (4.00) 258",
                           "4118:04 -> 08 (8.00) 257",
                           "4119:08 -> 04 (8.00) 258",
                           // Between the platforms the slants: the higher one's up-left has no half-plane, so it
                           // also reaches down.
                           "4120:07 -> 09 (5.66) 320",
                           "4121:09 -> 07 (5.66) 304",
                           "4122:07 -> 04 (8.06) 128",
                           "4123:04 -> 07 (8.06) 256",
                       }));
}

TEST_F(WayGraph, LinesKeepOneCopyAndComeBackOnlyWhereAFighterCan) {
    // No connection pass: only the lines along the floors are there.
    setting.flag = 0;
    Build({{{0, 0, 0}, 3, {}, true},
           {{0, 20, 0}, 3, {}, true},
           {{14, 20, 0}, 3, {eAttribute::GetOffFloor}, false},
           {{40, 20, 0}, 3, {}, false}});
    const int lines = graph.GetWayLineNum();
    // Four floors without divisions have two stretches each, and each stretch has a line in both
    // directions.
    ASSERT_EQ(lines, 16);

    // The one-way call makes the single line from 0 to 3. The call after it finds that line and
    // adds its own flag, so the pointer kept here sees both.
    AppLine* line = graph.AddWayLine_OneWay(Point(0), Point(3), eLineFlag::Connect_Up);
    graph.AddWayLine(Point(0), Point(3), eLineFlag::Connect_UpLeft);
    EXPECT_EQ(graph.GetWayLineNum(), lines + 1) << "climbing onto a floor one can't drop through has no way back";
    EXPECT_EQ(line->flag, eLineFlag::Connect_Up | eLineFlag::Connect_UpLeft);
    EXPECT_EQ(line->reverse, nullptr);

    graph.AddWayLine(Point(0), Point(6), eLineFlag::Connect_Up);
    EXPECT_EQ(graph.GetWayLineNum(), lines + 3) << "a drop-through floor lets one come back down";

    AppLine* across = graph.AddWayLine_OneWay(Point(5), Point(7), eLineFlag::Connect_Right);
    graph.AddWayLine(Point(5), Point(7), eLineFlag::Connect_Right);
    EXPECT_EQ(graph.GetWayLineNum(), lines + 4) << "from the ground layer, no way back without dropping through";
    // The line from 7 to 5 is new, but its way back is the line made above. The two are joined as
    // partners, and the older one gains Connect_Reverse beside its own direction.
    graph.AddWayLine(Point(7), Point(5), eLineFlag::Connect_Left);
    EXPECT_EQ(graph.GetWayLineNum(), lines + 5);
    EXPECT_EQ(across->reverse->reverse, across);
    EXPECT_EQ(across->flag, eLineFlag::Connect_Right | eLineFlag::Connect_Reverse);

    // Points 8 and 10 lie at x = 17 and x = 37, so this way is 20 long. The one between points 5
    // and 7 was 8.
    graph.AddWayLine(Point(8), Point(10), eLineFlag::Connect_Right);
    EXPECT_EQ(graph.GetWayLineNum(), lines + 6) << "a level way of 12 or more has no way back";
    EXPECT_EQ(graph.AddWayLine_OneWay(nullptr, Point(1), 0), nullptr);
    // Floor 0 was joined to floor 1 twice and to floor 2 once. A neighbour is listed once however
    // many calls lead to it.
    EXPECT_EQ(graph.GetWayObject(0)->next_obj.size(), 2u);
}

TEST_F(WayGraph, TheFilterAcceptsPointsByItsRules) {
    Build(SMALL_STAGE);
    AppSearchPointInfo info;
    float length = 0;
    // info and length are captured by reference: each call tests the filter as it stands at that
    // moment and leaves the weighted distance in length.
    const auto accepts = [&](int id) { return graph.CheckSearchPointInfo(info, Point(id), length); };

    info.Clear();
    info.pos = Point(0)->pos;
    info.point_id = 0;
    info.SetInvalidDirecUpDown(true, true, 0);
    EXPECT_TRUE(accepts(1)) << "a point at the origin's height passes both half-planes";
    EXPECT_FALSE(accepts(5));
    EXPECT_FALSE(accepts(0)) << "the origin point itself";

    info.Clear();
    // Clear has also dropped point_id, so the point that lies on the origin is now judged by its
    // angle instead of being refused outright. Its 90 degrees pass a limit of 100 and fail one of
    // 60.
    info.pos = Point(1)->pos;
    info.SetVecAngle(Vector3::LEFT, 100, true);
    EXPECT_TRUE(accepts(1)) << "at the origin the angle to anything is 90 degrees";
    info.SetVecAngle(Vector3::UP, 60, true);
    EXPECT_FALSE(accepts(1));

    info.Clear();
    info.pos = Point(0)->pos;
    info.range = 5;
    EXPECT_FALSE(accepts(3)) << "a point as far as the range";
    info.range = 5.01f;
    EXPECT_TRUE(accepts(3));
    EXPECT_EQ(length, 5);
    // A range of 0 means no limit. Doubling x turns the distance of 5 to point 3 into 10; a weight
    // of 1 on y changes nothing, so its flag stays off.
    info.range = 0;
    info.SetChangeCost(2, 1);
    EXPECT_EQ(info.search_flag & eSearchPointFlag::ChangeCost_Y, 0);
    EXPECT_TRUE(accepts(3));
    EXPECT_EQ(length, 10);

    // The ground can't be dropped through, so nothing steeply below it counts; a platform can.
    info.Clear();
    // obj_idx names the floor that the search starts from. Point 0 lies 2 across and 4 down from
    // the platform's right end, which is steep, yet it counts because that platform lets one drop
    // through.
    info.pos = Point(7)->pos;
    info.obj_idx = 1;
    EXPECT_TRUE(accepts(0));
    info.pos = Point(0)->pos + Vector3{0, 10, 0};
    info.obj_idx = 0;
    EXPECT_FALSE(accepts(0));

    // Only a straight way that crosses no other floor, when asked: from the ground's left end the high platform's
    // left end lies behind the low platform.
    info.Clear();
    info.pos = Point(1)->pos;
    info.SetWayObjectIdx(0);
    EXPECT_TRUE(accepts(9));
    // From (-10, 0), the way to point 9 at (2, 8) passes height 4 at x = -4, inside the low
    // platform from -8 to -2. The way to point 10 at (8, 8) passes it at x = -1, beyond the
    // platform's end.
    info.SetSearchFlag(eSearchPointFlag::Check_Cross, true);
    EXPECT_FALSE(accepts(9));
    EXPECT_TRUE(accepts(10));

    info.Clear();
    info.pos = {0, 6, 0};
    info.SetAreaRange(Point(8)->pos, 1, true);
    EXPECT_TRUE(accepts(8));
    EXPECT_FALSE(accepts(9));
    // A radius of 0 lifts the area limit. Naming floor 2 then refuses the points on that floor,
    // and -1 lifts this too, which leaves the obstacle as the one rule under test.
    info.SetAreaRange({}, 0, true);
    info.SetWayObjectIdx(2);
    EXPECT_FALSE(accepts(8));
    info.SetWayObjectIdx(-1);
    info.SetSearchFlag(eSearchPointFlag::Check_Obstacle, true);
    battle->obstacle = Point(8)->pos;
    EXPECT_FALSE(accepts(8));
    battle->obstacle.reset();
    EXPECT_TRUE(accepts(8));

    // The nearest and farthest accepted, the earlier of equals.
    info.Clear();
    // With the ground's points left out, point 7 is nearest at about 4.5 and point 10 farthest at
    // about 11.3.
    info.pos = {0, 0, 0};
    info.SetWayObjectIdx(0);
    EXPECT_EQ(graph.SearchNearPointDetail(info)->id, 7);
    EXPECT_EQ(graph.SearchFarPointDetail(info)->id, 10);
    info.pos = {0, 4, 0};
    // One of the two flags is enough: point 7 is a right end and no left one. The next call shuts
    // out what is higher than the origin, while points level with it still pass.
    info.SetPointFlag(ePointFlag::Left | ePointFlag::Right, true);
    info.SetInvalidDirecUpDown(true, false, 0);
    EXPECT_EQ(graph.SearchNearPointDetail(info)->id, 7);
}

TEST_F(WayGraph, TheRouteSearchFindsTheRouteThatTheCostsGive) {
    Build(SMALL_STAGE);
    // From the ground's left end to the high platform's left end. From the ground, the low platform costs 6.4 (to
    // its centre) with 8.1 to go, the high one 17 (to its centre, from the start) with 3 to go. The low one is
    // taken first, but the high one is open already and keeps its cost, so the route climbs straight from the
    // ground's right division.
    AppPoint* next = graph.SearchRoute(Point(1), Point(9), eSearchRouteType::Normal);
    // The stored route runs from the goal back to the start. The answer is the point before the
    // start in that list, the first step to take.
    ASSERT_NE(next, nullptr);
    std::vector<int> route;
    for (const AppPoint* point : graph.GetSearchRoutePoint()) route.push_back(point->id);
    EXPECT_EQ(route, (std::vector<int>{9, 8, 4, 1}));
    EXPECT_EQ(next->id, 4);
    // Every point of the route learned its next point.
    const auto& recorder = graph.GetRecorder();
    EXPECT_EQ(recorder.GetNext(4, 9, eSearchRouteType::Normal), 8);
    EXPECT_EQ(recorder.GetNext(8, 9, eSearchRouteType::Normal), 9);
    // The search also filed its own pair, so asking for 1 to 9 again needs no new search.
    EXPECT_FALSE(recorder.IsSearch(1, 9, 0, eSearchRouteType::Normal));
    // Point 4, the first step, is still on the ground. This query looks further along the route,
    // to where it reaches another floor.
    EXPECT_EQ(graph.SearchRouteNextObject(Point(1), Point(9), 4)->obj_idx, 2);

    // The costs are distances from point 1 at (-10, 0): 5 across and 4 up to the low centre, 15
    // across and 8 up to the high one.
    EXPECT_FLOAT_EQ(graph.GetWayObject(1)->cost, std::sqrt(41.0f));
    EXPECT_FLOAT_EQ(graph.GetWayObject(2)->cost, 17);
    // Climbs weigh half and drops double in a search that prefers going up.
    graph.SearchRoute(Point(1), Point(9), eSearchRouteType::Cost_Up);
    // Halving the climbs turns 4 into 2 and 8 into 4, which gives the roots of 25 + 4 and of 225 +
    // 16.
    EXPECT_FLOAT_EQ(graph.GetWayObject(1)->cost, std::sqrt(29.0f));
    EXPECT_FLOAT_EQ(graph.GetWayObject(2)->cost, std::sqrt(241.0f));

    // On one floor the goal is the answer, without a search.
    EXPECT_EQ(graph.SearchRoute(Point(5), Point(6), eSearchRouteType::Normal), Point(6));

    // A goal on a floor that is gone is never reached.
    stage_objects[2]->collider_on = false;
    EXPECT_EQ(graph.SearchRoute(Point(1), Point(10), eSearchRouteType::DmgGmk), nullptr);
    EXPECT_TRUE(graph.GetRecorder().IsSearch(1, 10, 0, eSearchRouteType::DmgGmk));
}

TEST_F(WayGraph, MoversJumpHeightsAndGimmicksChangeTheRoute) {
    Build(SMALL_STAGE);
    // The shortest way up from the ground climbs 4 onto the low platform, and 8 onto the high one.
    // A mover that jumps 4 goes by the low platform; without mover data the route climbs straight up.
    battle->movers[0].jump_height = 4;
    // Both climbs on this route are 4: from the ground to point 7, then from there to point 9. The
    // mover's jump height itself is still allowed.
    EXPECT_EQ(graph.SearchRoute(Point(0), Point(10), 0)->id, 7);
    std::vector<int> route;
    for (const AppPoint* point : graph.GetSearchRoutePoint()) route.push_back(point->id);
    EXPECT_EQ(route, (std::vector<int>{10, 9, 7, 0}));
    EXPECT_EQ(graph.SearchRoute(Point(0), Point(10), eSearchRouteType::Normal)->id, 4);
    // The lowest platform is 4 above the ground, out of reach for a jump of 3, so there is no way
    // up at all.
    battle->movers[1].jump_height = 3;
    EXPECT_EQ(graph.SearchRoute(Point(0), Point(6), 1), nullptr);

    // A damaging platform is passed over, unless the mover ignores its gimmick.
    stage_objects[1]->param.OnAttribute(eAttribute::Damage);
    EXPECT_EQ(graph.SearchRoute(Point(1), Point(5), eSearchRouteType::Normal), nullptr);
    // The Damage attribute switches on the needle gimmick, so this bit is the one that the mover
    // needs. Its jump height stays 0, yet a route up is expected: the route search doesn't take 0
    // as a limit, unlike the landing query tested further down.
    battle->movers[2].cancel = AppStage::Bit(eGimmickType::Dmg_Needle);
    EXPECT_NE(graph.SearchRoute(Point(1), Point(5), 2), nullptr);
    EXPECT_NE(graph.SearchRoute(Point(1), Point(5), eSearchRouteType::DmgGmk), nullptr);
}

TEST_F(WayGraph, TheRecorderRemembersUntilARouteOverFallingFloorsGoesStale) {
    AppManager::AppSearchRouteRecorder recorder;
    // Room for two points, and 10 as the age up to which an unstable route is kept. Recorded at 5,
    // it holds up to and including 15.
    recorder.Initialize(2, 10);
    const auto normal = eSearchRouteType::Normal;
    EXPECT_TRUE(recorder.IsSearch(0, 1, 0, normal));
    recorder.Record(0, 1, 1, 5, false, normal);
    EXPECT_FALSE(recorder.IsSearch(0, 1, 1000, normal)) << "a stable route is never searched again";
    recorder.Record(1, 0, 0, 5, true, normal);
    EXPECT_FALSE(recorder.IsSearch(1, 0, 15, normal));
    EXPECT_TRUE(recorder.IsSearch(1, 0, 15.5f, normal));
    // A pair without a route is remembered in the same way, so that a hopeless search isn't
    // repeated at once.
    recorder.Record(1, 1, AppManager::NONE_SEARCH_ROUTE_WAY_ID, 5, true, normal);
    EXPECT_FALSE(recorder.IsSearch(1, 1, 15, normal));
    EXPECT_TRUE(recorder.IsSearch(1, 1, 15.5f, normal));

    // An id beyond the tables needs a search, answers none, and grows them when recorded, keeping what was there.
    EXPECT_TRUE(recorder.IsSearch(0, 4, 0, normal));
    EXPECT_EQ(recorder.GetNext(0, 4, normal), -1);
    recorder.Record(4, 0, 3, 1, false, eSearchRouteType::Cost_Down);
    // Recording from point 4 needs ids 0 to 4, hence five. The tables are kept apart by search
    // type, so the same pair stays unknown under normal.
    EXPECT_EQ(recorder.GetMax(), 5);
    EXPECT_EQ(recorder.GetNext(0, 1, normal), 1);
    EXPECT_EQ(recorder.GetNext(4, 0, eSearchRouteType::Cost_Down), 3);
    EXPECT_EQ(recorder.GetNext(4, 0, normal), -1);
}

TEST_F(WayGraph, TheSweepCoversEveryStablePairOnceAFrameAndEnds) {
    Build(SMALL_STAGE);
    graph.Execution(0);
    graph.Execution(0);
    EXPECT_TRUE(graph.GetRecorder().IsSearch(0, 8, 0, eSearchRouteType::Normal)) << "nothing before the third frame";
    int frames = 2;
    // The limit on frames turns a sweep that never ends into a failed test instead of a hang.
    while (!graph.IsNoMoveSearchEnd() && frames < 10000) {
        graph.Execution(0);
        ++frames;
    }
    ASSERT_TRUE(graph.IsNoMoveSearchEnd());
    const auto& points = graph.GetNoMovePointList();
    ASSERT_EQ(points.size(), 11u);
    // Largest x + y first.
    EXPECT_EQ(points.front()->id, 10);
    EXPECT_EQ(points.back()->id, 1);
    for (const auto type :
         {eSearchRouteType::Normal, eSearchRouteType::DmgGmk, eSearchRouteType::Cost_Up, eSearchRouteType::Cost_Down}) {
        // The pairs include a point with itself and both directions, in four search types: 11 * 11
        // * 4 lookups. The time stayed 0 throughout, so nothing recorded can have grown old.
        for (const AppPoint* from : points) {
            for (const AppPoint* to : points) {
                EXPECT_FALSE(graph.GetRecorder().IsSearch(from->id, to->id, 0, type))
                    << from->id << " to " << to->id << " as " << int(type);
            }
        }
    }
}

TEST_F(WayGraph, TheSweepOverASingleFloorEnds) {
    // One floor without divisions has three points and no neighbour to search towards. The sweep
    // still has to end, with the goal itself recorded as the next point.
    Build({{{0, 0, 0}, 0.75f, {}, true}});
    for (int frame = 0; frame < 100; ++frame) graph.Execution(0);
    EXPECT_TRUE(graph.IsNoMoveSearchEnd());
    EXPECT_EQ(graph.GetRecorder().GetNext(0, 1, eSearchRouteType::Cost_Down), 1);
}

TEST_F(WayGraph, PointQueriesAnswerTheComputerOpponents) {
    Build(
        {{{0, 0, 0}, 10, {}, true}, {{-5, 4, 0}, 3, {eAttribute::GetOffFloor}}, {{5, 8, 0}, 3, {eAttribute::Damage}}});
    // Point 8 lies exactly here but is on the damage floor. Of the others, point 4 on the ground
    // is 8 away and point 7 about 8.06, so the ground wins narrowly.
    EXPECT_EQ(graph.SearchNearPoint({5, 8, 0}, 0.0f, 0)->id, 4) << "never a point on a damage floor";
    EXPECT_EQ(graph.SearchNearPoint({-5, 5, 0}, 1.0f), nullptr) << "a point at the range";
    EXPECT_EQ(graph.SearchNearPoint({-5, 5, 0}, 1.01f)->id, 5);
    EXPECT_EQ(graph.SearchNearPoint({-5, 5, 0}, ePointFlag::Left)->id, 6);
    // Without a manager for the computer opponents these queries find nothing, even over a
    // platform. It is switched back on because the checks below need it.
    battle->has_cpu_manager = false;
    EXPECT_EQ(graph.SearchNearPoint({-5, 5, 0}), nullptr);
    EXPECT_FALSE(graph.IsFallToLandingObject(-1, {-5, 6, 0}, 0));
    battle->has_cpu_manager = true;

    // The landing span reaches 0.45 beyond the end points, which lie at -8 and -2.
    EXPECT_TRUE(graph.IsLandingObject(1, {-8.45f, 6, 0}, true));
    EXPECT_FALSE(graph.IsLandingObject(1, {-8.46f, 6, 0}, true));
    // The last argument asks for a position above the floor. Without it only the span across
    // counts, so a point 1 below the platform passes.
    EXPECT_FALSE(graph.IsLandingObject(1, {-5, 3, 0}, true));
    EXPECT_TRUE(graph.IsLandingObject(1, {-5, 3, 0}, false));
    EXPECT_TRUE(graph.IsFallToLandingObject(-1, {-5, 6, 0}, 0));
    // The first argument names a floor to leave out. Without the ground, the damage floor is the
    // only one under x = 5, and side 9 has no mover that could ignore it.
    EXPECT_FALSE(graph.IsFallToLandingObject(0, {5, 9, 0}, 9)) << "not onto the damage floor";
    stage_objects[2]->param.At_GimmcikType |= AppStage::Bit(eGimmickType::Dmg_Fier);
    battle->movers[3].cancel = AppStage::Bit(eGimmickType::Dmg_Needle);
    EXPECT_FALSE(graph.IsFallToLandingObject(0, {5, 9, 0}, 3)) << "a mover that ignores one of its two gimmicks";
    battle->movers[3].cancel |= AppStage::Bit(eGimmickType::Dmg_Fier);
    EXPECT_TRUE(graph.IsFallToLandingObject(0, {5, 9, 0}, 3)) << "one that ignores both";
    EXPECT_EQ(graph.GetFallToLandingNearObject(-1, {5, 9, 0})->obj_idx, 0);
    EXPECT_EQ(graph.GetFallToLandingNearObject(-1, {-5, 6, 0})->obj_idx, 1);
    EXPECT_EQ(graph.GetFallToLandingNearObject(1, {-5, 6, 0})->obj_idx, 0);

    // Two jumps without mover data reach 8.1; a mover that jumps 0 reaches only its own height.
    EXPECT_TRUE(graph.IsJumpToLandingObject(0, {-5, -4.1f, 0}, 2, 9));
    EXPECT_FALSE(graph.IsJumpToLandingObject(0, {-5, -4.2f, 0}, 2, 9));
    battle->movers[0].jump_height = 0;
    EXPECT_FALSE(graph.IsJumpToLandingObject(0, {-5, 3, 0}, 2, 0));
    EXPECT_TRUE(graph.IsJumpToLandingObject(0, {-5, 4, 0}, 2, 0));

    // The platform's centre is 3 from its ends: near within 2.1.
    EXPECT_TRUE(graph.IsWayObjectNearCenter(1, {-5 + 2.09f, 4, 0}));
    EXPECT_FALSE(graph.IsWayObjectNearCenter(1, {-5 + 2.11f, 4, 0}));
    // An index without a floor counts as near the centre.
    EXPECT_TRUE(graph.IsWayObjectNearCenter(7, {}));
    ASSERT_NE(graph.GetWayObjectNearBothEndPoint(1, {-5, 4, 0}, 3), nullptr);
    // The range includes its limit here, whereas SearchNearPoint leaves out a point at exactly the
    // range. The negative range in the next check means no limit.
    EXPECT_EQ(graph.GetWayObjectNearBothEndPoint(1, {-5, 4, 0}, 3)->id, 6) << "the left of equals, at the range";
    EXPECT_EQ(graph.GetWayObjectNearBothEndPoint(1, {-1, 4, 0}, -1)->id, 7);
    EXPECT_EQ(graph.GetWayObjectNearBothEndPoint(1, {-5, 4, 0}, 2.9f), nullptr);
    EXPECT_TRUE(graph.IsWayObjectNearBothEnd(1, {-5, 4, 0}, 3));
    EXPECT_FALSE(graph.IsWayObjectNearBothEnd(1, {-5, 4, 0}, 2.9f));

    EXPECT_TRUE(graph.CheckWayObjectCrossLine({-5, 6, 0}, {-5, 2, 0}, false, nullptr));
    const std::vector<int> pass_over = {1};
    EXPECT_FALSE(graph.CheckWayObjectCrossLine({-5, 6, 0}, {-5, 2, 0}, false, &pass_over));
    EXPECT_TRUE(graph.CheckWayObjectCrossLine({5, 9, 0}, {5, 7, 0}, false, nullptr));
    EXPECT_FALSE(graph.CheckWayObjectCrossLine({5, 9, 0}, {5, 7, 0}, true, nullptr));
}

TEST_F(WayGraph, EachFrameNotesWhereTheSidesStand) {
    Build(SMALL_STAGE);
    battle->fighters[0] = {.local_pos = {-5, 4.5f, 0}, .is_landing = true};
    // The fighter's own position is nearest to the ground's right end, point 2. The expected point
    // 8 can come only from the return position set below, 1 above the high platform's centre.
    battle->fighters[2] = {.local_pos = {9, 0, 0}, .is_ring_out = true};
    battle->return_end = Vector3{5, 9, 0};
    // One frame is enough for the nearest points, although the background sweep waits for the
    // third.
    graph.Execution(1.5f);
    EXPECT_EQ(graph.GetNearPlayerPoint(0)->id, 5);
    EXPECT_EQ(graph.GetNearPlayerPoint(1), nullptr);
    EXPECT_EQ(graph.GetNearPlayerPoint(2)->id, 8) << "a ringed-out fighter is where it will come back";
    EXPECT_EQ(graph.GetNearPlayerPoint(4), nullptr);

    graph.Clear();
    EXPECT_EQ(graph.GetNearPlayerPoint(0), nullptr);
    EXPECT_EQ(graph.GetWayPointNum(), 0);
    EXPECT_FALSE(graph.IsCreateWayPoint());
    // After Dispose the graph answers null instead of failing. The fixture's destructor disposes
    // once more, so a second call has to be harmless.
    graph.Dispose();
    EXPECT_EQ(graph.AddWayPoint({}, nullptr, 0), nullptr);
    EXPECT_EQ(graph.GetWayPoint(0), nullptr);
}

TEST(WayCost, WeighsEachComponentByItsDirection) {
    // The four weights are for up, down, left and right, in that order. The sign of x and y picks
    // the weight: (1, 1) takes 4 for right and 0.5 for up, (-1, -1) takes 3 and 2. z passes
    // through unweighted.
    const stCost cost{0.5f, 2, 3, 4};
    EXPECT_EQ(cost.Mul({1, 1, 7}), (Vector3{4, 0.5f, 7}));
    EXPECT_EQ(cost.Mul({-1, -1, 0}), (Vector3{-3, -2, 0}));
    EXPECT_EQ(cost.ToArray(), (std::array<float, 4>{0.5f, 2, 3, 4}));
}

TEST(FloorParameters, AnAttributeSwitchesItsGimmickAndDamageClearsAllThree) {
    AppStage::stObjectComponentParam param;
    param.OnAttribute(eAttribute::Slip);
    param.OnAttribute(eAttribute::Damage);
    // Switching Damage on sets the needle bit alone, so thunder is added by hand. Switching it off
    // has to clear both and leave Slip, which belongs to another attribute.
    param.At_GimmcikType |= AppStage::Bit(eGimmickType::Dmg_Thunder);
    EXPECT_TRUE(param.CheckGimmickType(eGimmickType::Slip));
    EXPECT_TRUE(param.CheckGimmickType(eGimmickType::Dmg_Needle));
    param.OffAttribute(eAttribute::Damage);
    EXPECT_FALSE(param.CheckAttribute(eAttribute::Damage));
    EXPECT_EQ(param.At_GimmcikType, AppStage::Bit(eGimmickType::Slip));
    param.OnAttribute(eAttribute::GetOffFloor);
    EXPECT_TRUE(param.IsGetOffFloor());
    // GetOffFloor has no gimmick of its own, so the bits stay as they were.
    EXPECT_EQ(param.At_GimmcikType, AppStage::Bit(eGimmickType::Slip));
}

} // namespace
