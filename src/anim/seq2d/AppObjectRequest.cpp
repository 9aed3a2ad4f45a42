/*
 * Pairs a mask of pending changes with the values they need: a setter stores its value and raises
 * the matching bit, so a reader tests the bit before trusting the value, and Clear drops both.
 */
#include "anim/seq2d/AppObjectRequest.h"

namespace App2DAnimSeq {

void AppObjectRequest::Clear() {
    is_request = 0;
    is_active = false;
    animation.clear();
    time = 0;
    reset_animations.Clear();
    pos = Vector3::ZERO;
    rot = Quaternion::IDENTITY;
    scl = Vector3::ONE;
}

void AppObjectRequest::SetRequest(int req, bool sw) {
    // Shifting is done unsigned so that bit 31 is well defined, and the modulo keeps the shift
    // below 32. AnimReset is 8, so its mask is 256.
    const uint32_t bit = 1u << (static_cast<uint32_t>(req) % 32);
    const uint32_t bits = static_cast<uint32_t>(is_request);
    is_request = static_cast<int32_t>(sw ? bits | bit : bits & ~bit);
}

void AppObjectRequest::SetActive(bool active) {
    SetRequest(eRequestType::Active, true);
    is_active = active;
}

void AppObjectRequest::SetPlayAnimation(std::string anim_name, float t) {
    SetRequest(eRequestType::AnimPlay, true);
    animation = std::move(anim_name);
    time = t;
}

void AppObjectRequest::SetResetAnimation(std::string reset_anim) {
    // Names pile up here, where the other setters overwrite their value.
    reset_animations.Add(std::move(reset_anim));
    SetRequest(eRequestType::AnimReset, true);
}

void AppObjectRequest::SetPosition(Vector3 p) {
    SetRequest(eRequestType::Position, true);
    pos = p;
}

void AppObjectRequest::SetRotation(Quaternion q) {
    SetRequest(eRequestType::Rotation, true);
    rot = q;
}

void AppObjectRequest::SetScale(Vector3 s) {
    SetRequest(eRequestType::Scale, true);
    scl = s;
}

void AppObjectRequest::SetLayer2D(bool is_front) {
    // Both layer bits drop first, so the last call wins and front and back are never pending
    // together.
    SetRequest(eRequestType::Layer_2DFront, false);
    SetRequest(eRequestType::Layer_2DBack, false);
    SetRequest(is_front ? eRequestType::Layer_2DFront : eRequestType::Layer_2DBack, true);
}

void AppObjectRequest::Copy(const AppObjectRequest* data) {
    // Copying from itself would empty reset_animations before the loop reads it.
    if (!data || data == this) return;
    is_active = data->is_active;
    animation = data->animation;
    time = data->time;
    pos = data->pos;
    rot = data->rot;
    scl = data->scl;
    reset_animations.Clear();
    for (int i = 0; i < data->reset_animations.GetCount(); ++i) reset_animations.Add(data->reset_animations[i]);
}

} // namespace App2DAnimSeq
