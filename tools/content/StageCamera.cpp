#include "content/StageCamera.h"

#include <cmath>
#include <numbers>
#include <string_view>

namespace {

/// The battle camera frames the fight at this field of view, whatever the stage's resting one.
constexpr double FRAMING_FIELD_OF_VIEW = 20;
/// The logical screen, which the HUD's sizes are given in.
constexpr double SCREEN_WIDTH = 1920;
constexpr double SCREEN_HEIGHT = 1080;
/// How much farther the camera pulls back than a rival's distance strictly needs, for the width of its figure and for
/// the aim, which lags behind the watched fighter.
constexpr double PULL_BACK_MARGIN = 1.2;
/// What a new layout's record holds where it says nothing.
constexpr double DEFAULT_FRAME_WIDTH = 70;
constexpr double DEFAULT_POS_LIMIT_F = -30;

constexpr std::string_view DERIVED[] = {"POS_LIMIT_B", "DIV_DIST"};

Source Number(double value, const SourcePlace& place) {
    return Source{.scalar = Json(value), .place = place};
}

/// Rounded to a thousandth, so that the compiled record reads as the numbers that a person would write.
double Rounded(double value) {
    return std::round(value * 1000) / 1000;
}

} // namespace

void DeriveStageCamera(Source& layout, const Source& theme) {
    Source* const record = layout.Find("battle_camera_param");
    if (!record) return;
    if (!record->IsMap()) record->Fail("the camera record is a map");
    for (const std::string_view key : DERIVED) {
        if (const Source* written = record->Find(key)) {
            written->Fail(std::string(key) + " follows from FRAME_RECT and POS_LIMIT_F; leave it out");
        }
    }
    const Source* battle = theme.Find("battle");
    const Source* area = battle ? battle->Find("fight_area") : nullptr;
    if (!area) record->Fail("the theme has no battle.fight_area, which the camera record follows from");
    const double area_share = area->AsNumbers(2)[0] / SCREEN_WIDTH;
    if (!(area_share > 0 && area_share <= 1)) area->Fail("the fight area is as wide as the screen at the most");

    const Source* frame = record->Find("FRAME_RECT");
    const double frame_width = frame ? frame->AsNumbers(4)[2] : DEFAULT_FRAME_WIDTH;
    if (!(frame_width > 0)) frame->Fail("a frame has a width");
    const Source* near = record->Find("POS_LIMIT_F");
    const double near_depth = std::abs(near ? near->AsNumber() : DEFAULT_POS_LIMIT_F);

    // How wide the fight area shows the plane that the camera aims in, a unit away.
    const double half_angle = FRAMING_FIELD_OF_VIEW / 2 * std::numbers::pi / 180;
    const double width_per_depth = 2 * std::tan(half_angle) * SCREEN_WIDTH / SCREEN_HEIGHT * area_share;
    const double far_depth = frame_width / width_per_depth;
    if (far_depth <= near_depth) record->Fail("the frame is narrower than the fight area's view at POS_LIMIT_F");
    // A rival s away needs the area's half width at the camera's depth to be s: 2 / width_per_depth units of depth
    // for each unit of spread.
    const double depth_per_spread = PULL_BACK_MARGIN * 2 / width_per_depth;

    const SourcePlace& place = record->place;
    record->members.push_back({"POS_LIMIT_B", Number(-Rounded(far_depth), place)});
    record->members.push_back({"DIV_DIST", Number(Rounded((far_depth - near_depth) / depth_per_spread), place)});
}
