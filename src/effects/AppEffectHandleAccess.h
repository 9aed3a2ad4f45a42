/*
 * Gives an effect manager a static, handle-based interface by inheritance: the manager passes
 * itself as the template argument and supplies a static GetController, and each call here goes
 * through Pool to that controller. No state is kept here; whether a handle is still live is asked
 * of the pool at each call. Callers may thus keep a handle after its effect has ended without
 * checking it first.
 */
#pragma once

#include "base/Array.h"
#include "effects/AppEffectHandle.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Ref.h"

/// The operations on one effect by its handle that both effect managers offer, each forwarded to the manager's pool.
/// A handle that names no live effect changes nothing, and reads give neutral values.
template <class Manager>
class AppEffectHandleAccess {
public:
    static void Delete(AppEffectHandle handle_id) { Pool().Delete(handle_id); }
    static bool IsActive(AppEffectHandle handle_id) { return Pool().IsActive(handle_id); }
    static int GetActiveCount() { return Pool().GetActiveCount(); }
    // Takes a plain effect id, not a handle. The handle's explicit constructor keeps the compiler
    // from accepting one in place of the other.
    static void ResetUsingOriginal(int id) { Pool().ResetUsingOriginal(id); }
    static void OnChangeScene() { Pool().OnChangeScene(); }

    // Position, rotation and scale are local values, not world ones.
    static Vector3 GetLocalPosition(AppEffectHandle handle_id) { return Pool().GetLocalPosition(handle_id); }
    static void SetLocalPosition(AppEffectHandle handle_id, Vector3 position) {
        Pool().SetLocalPosition(handle_id, position);
    }
    static Quaternion GetLocalQuaternion(AppEffectHandle handle_id) { return Pool().GetLocalQuaternion(handle_id); }
    static void SetLocalQuaternion(AppEffectHandle handle_id, Quaternion quaternion) {
        Pool().SetLocalQuaternion(handle_id, quaternion);
    }
    /// Each in [0, 360).
    static Vector3 GetLocalAngle(AppEffectHandle handle_id) {
        // The liveness test comes first so that a dead handle gives a zero vector without
        // converting a rotation that belongs to no effect.
        return IsActive(handle_id) ? GetLocalQuaternion(handle_id).ToEuler() : Vector3();
    }
    static void SetLocalAngle(AppEffectHandle handle_id, Vector3 angle) {
        // The pool stores rotation as a quaternion, so angles are converted on the way in and out.
        // What GetLocalAngle returns may be a different set of angles for the same rotation: -90
        // on one axis can come back as 270.
        Pool().SetLocalQuaternion(handle_id, Quaternion::FromEuler(angle));
    }
    static Vector3 GetLocalScale(AppEffectHandle handle_id) { return Pool().GetLocalScale(handle_id); }
    static void SetLocalScale(AppEffectHandle handle_id, Vector3 scale) { Pool().SetLocalScale(handle_id, scale); }

    static float GetAlpha(AppEffectHandle handle_id) { return Pool().GetAlpha(handle_id); }
    static void SetAlpha(AppEffectHandle handle_id, float alpha) { Pool().SetAlpha(handle_id, alpha); }
    static void SetLifeTime(AppEffectHandle handle_id, float life) { Pool().SetLifeTime(handle_id, life); }

    /// A negative rate is ignored.
    static void SetSpeedRate(AppEffectHandle handle_id, float rate) { Pool().SetSpeedRate(handle_id, rate); }

    static void FadeIn(AppEffectHandle handle_id, float time, float start_alpha, float end_alpha) {
        Pool().FadeIn(handle_id, time, start_alpha, end_alpha);
    }
    static void FadeOut(AppEffectHandle handle_id, float time, float start_alpha, float end_alpha) {
        Pool().FadeOut(handle_id, time, start_alpha, end_alpha);
    }
    static void FadeIn(AppEffectHandle handle_id, float time) { Pool().FadeIn(handle_id, time); }
    static void FadeOut(AppEffectHandle handle_id, float time) { Pool().FadeOut(handle_id, time); }
    static void FadeStop(AppEffectHandle handle_id) { Pool().FadeStop(handle_id); }
    static bool IsFadeIn(AppEffectHandle handle_id) { return Pool().IsFadeIn(handle_id); }
    static bool IsFadeOut(AppEffectHandle handle_id) { return Pool().IsFadeOut(handle_id); }

    /// Null for a handle that names no live effect.
    template <class T>
    static Array<Ref<T>> GetComponents(AppEffectHandle handle_id) {
        // The pool's type depends on Manager, so the word template is needed for the compiler to
        // read the angle bracket as an argument list.
        return Pool().template GetComponents<T>(handle_id);
    }
    template <class T>
    static Ref<T> GetComponent(AppEffectHandle handle_id) {
        return Pool().template GetComponent<T>(handle_id);
    }

private:
    // Private with Manager as friend, so a class that names some other manager as the argument
    // can't be constructed on this base.
    AppEffectHandleAccess() = default;
    friend Manager;

    // Returns a reference, so calls reach the manager's own pool and not a copy. The type is
    // deduced only when a member is used, by which time Manager is complete.
    static auto& Pool() { return Manager::GetController(); }
};
