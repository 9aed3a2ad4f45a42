#pragma once

#include "engine/math/Vector.h"

namespace AppCameraZoomTypes {

/// A camera pose: where it looks, from where, and how wide.
struct stCameraValue {
    Vector3 LookAt;
    Vector3 LookFrom;
    float FieldOfView = 0;
};

} // namespace AppCameraZoomTypes
