#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

template <class T>
class Fields;

namespace AppStage {

/// How a stage wants the battle camera to frame it. The rectangles' positions are their centres, not their corners.
/// A new record holds the defaults of a new layout.
struct stBattleCameraParam {
    static void Describe(Fields<stBattleCameraParam>& fields);
    void Clear() { *this = {}; }

    /// Into a record of the same fields, such as the layout editor's older one.
    template <class Record>
    void CopyTo(Record& target) const {
        target.CAM_POS = CAM_POS;
        target.CAM_ROT = CAM_ROT;
        target.CAM_NEAR = CAM_NEAR;
        target.CAM_FAR = CAM_FAR;
        target.CAM_VIEW = CAM_VIEW;
        target.DIV_DIST = DIV_DIST;
        target.PL_LIMIT_X = PL_LIMIT_X;
        target.PL_LIMIT_U = PL_LIMIT_U;
        target.PL_LIMIT_D = PL_LIMIT_D;
        target.AT_LIMIT_RECT = AT_LIMIT_RECT;
        target.POS_LIMIT_F = POS_LIMIT_F;
        target.POS_LIMIT_B = POS_LIMIT_B;
        target.POS_LIMIT_U = POS_LIMIT_U;
        target.POS_LIMIT_D = POS_LIMIT_D;
        target.CAM_LIMIT_F = CAM_LIMIT_F;
        target.CAM_LIMIT_B = CAM_LIMIT_B;
        target.CAM_OFFSET_Y = CAM_OFFSET_Y;
        target.DIST_RATE = DIST_RATE;
        target.AT_RATE = AT_RATE;
        target.DIST_MARGIN = DIST_MARGIN;
        target.AT_MARGIN = AT_MARGIN;
        target.BACK_CANVAS_POSITION_Z = BACK_CANVAS_POSITION_Z;
        target.FRAME_RECT = FRAME_RECT;
    }

    Vector3 CAM_POS{0, 10, -50};                           ///< Where the camera rests before the battle moves it.
    Quaternion CAM_ROT = Quaternion::FromEuler({5, 0, 0}); ///< Its rotation there.
    float CAM_NEAR = 0.3f;
    float CAM_FAR = 1000;
    float CAM_VIEW = 20;   ///< Field of view at rest, in degrees.
    float DIV_DIST = 40;   ///< The spread of the fighters at which the camera is fully back; 0 takes the limits'.
    float PL_LIMIT_X = 25; ///< Fighters count as no farther out than this, either way.
    float PL_LIMIT_U = 20; ///< ... nor higher,
    float PL_LIMIT_D = -3; ///< ... nor lower.
    Rect AT_LIMIT_RECT{0, 6, 40, 6}; ///< Where the camera may aim.
    float POS_LIMIT_F = -30;         ///< Camera depth when nearest.
    float POS_LIMIT_B = -105;        ///< ... and when farthest.
    float POS_LIMIT_U = 15;          ///< Camera height above its aim when farthest.
    float POS_LIMIT_D = 2;           ///< ... and when nearest.
    float CAM_LIMIT_F = -30;
    float CAM_LIMIT_B = -100;
    float CAM_OFFSET_Y = 1;    ///< Added to the height of both the aim and the camera.
    float DIST_RATE = 0.2f;    ///< Share of a change of the pull-back taken in a frame.
    float AT_RATE = 0.1f;      ///< Share of a change of the aim taken in a frame.
    float DIST_MARGIN = 0.05f; ///< Changes of the pull-back this small are ignored.
    float AT_MARGIN = 1.5f;    ///< Changes of the aim this short are ignored.
    float BACK_CANVAS_POSITION_Z = 12;
    Rect FRAME_RECT{0, 0, 70, 40}; ///< The view never shows beyond it.
};

} // namespace AppStage
