#pragma once

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "framework/container/vqList.h"

namespace App2DAnimSeq {

/// The bits of a request.
enum class eRequestType {
    Active,
    AnimPlay,
    AnimStop,
    Position,
    Rotation,
    Scale,
    Layer_2DFront,
    Layer_2DBack,
    AnimReset
};

/// Changes that a jump back leaves for a display object, or one image of it, to apply in its `CheckRequest`. Bits
/// gather until then, and a later value of a kind replaces an earlier one.
class AppObjectRequest : public vqBase {
public:
    AppObjectRequest() { Clear(); }

    void Clear();
    void Dispose() override { Clear(); }

    bool IsRequest() const { return is_request != 0; }
    bool IsRequest(int req) const {
        return (static_cast<uint32_t>(is_request) >> (static_cast<uint32_t>(req) % 32)) & 1;
    }
    bool IsRequest(eRequestType req) const { return IsRequest(static_cast<int>(req)); }
    void SetRequest(int req, bool sw);
    void SetRequest(eRequestType req, bool sw) { SetRequest(static_cast<int>(req), sw); }

    void SetActive(bool active);
    void SetPlayAnimation(std::string anim_name, float t);
    void SetStopAnimation() { SetRequest(eRequestType::AnimStop, true); }
    void SetResetAnimation(std::string reset_anim);
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetScale(Vector3 s);
    void SetLayer2D(bool is_front);

    /// The values, not the bits: the target keeps its own.
    void Copy(const AppObjectRequest* data);

    int32_t is_request = 0;
    bool is_active = false;
    std::string animation;
    float time = 0;
    vqList<std::string> reset_animations;
    Vector3 pos;
    Quaternion rot;
    Vector3 scl;
};

} // namespace App2DAnimSeq
