/*
 * Keeps a camera together with the scene object that carries it and offers the camera's settings
 * to other code. Create fills both references and has to come first, since the accessors use the
 * camera without testing it; Dispose clears them again. The derived classes add a default name and
 * the setup for their kind of projection.
 */
#pragma once

#include <string>

#include "engine/render/Camera.h"
#include "framework/object/vqScriptBase.h"
#include "framework/vqBase.h"

/// Letterboxes the camera on its object, which it adds if need be, to the design view port.
class vqCameraComponentBase : public vqScriptBase {
protected:
    void OnCreate() override;
    void OnDeleted() override;

    // Held from OnCreate until OnDeleted.
    Ref<Camera> m_camera;
};

// The two behave alike and differ only as types.
class vqCamera2DComponent : public vqCameraComponentBase {};
class vqCamera3DComponent : public vqCameraComponentBase {};

/// A camera that code builds, with its scene object.
class vqCameraBase : public vqBase {
public:
    // Creation by name makes a new scene object and hands it to the overload below, which can also
    // take an object that exists already.
    virtual void Create(const std::string& object_name);
    virtual void Create(Ref<SceneObject> object);

    /// Destroys the scene object.
    void Dispose() override;

    Ref<SceneObject> GetSceneObject() const { return m_game_object; }
    Ref<Camera> GetCamera() const { return m_camera; }

    void SetPosition(Vector3 position) { vqSceneObject::SetWorldPosition(m_game_object, position); }
    void SetAngle(Vector3 angles) { vqSceneObject::SetWorldEulerAngles(m_game_object, angles); }

    // The depth of the point is dropped, so the result does not tell whether it lies in front of
    // the camera.
    Vector2 GetScreenPoint(Vector3 world_pos) const { return m_camera->WorldToScreenPoint(world_pos).XY(); }
    Ray GetScreenPointToRay(Vector2 position) const { return m_camera->ScreenPointToRay(position); }

    float GetFarClip() const { return m_camera->far_clip; }
    void SetFarClip(float far) { m_camera->far_clip = far; }
    float GetNearClip() const { return m_camera->near_clip; }
    void SetNearClip(float near) { m_camera->near_clip = near; }
    float GetDepth() const { return m_camera->depth; }
    // A depth of 250 becomes 100.
    void SetDepth(float depth) { m_camera->depth = Clamp(depth, -MAX_DEPTH, MAX_DEPTH); }
    float GetFieldOfView() const { return m_camera->field_of_view; }
    void SetFieldOfView(float field_of_view) {
        // The limits stay clear of 0 and 180 degrees, at which a perspective projection breaks
        // down.
        m_camera->field_of_view = Clamp(field_of_view, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
    }
    Rect GetCameraRect() const { return m_camera->viewport; }
    void SetCameraRect(Rect rect) { m_camera->viewport = rect; }
    Camera::Clear GetCameraClearFlags() const { return m_camera->clear; }
    void SetCameraClearFlags(Camera::Clear camera_clear_flags) { m_camera->clear = camera_clear_flags; }

protected:
    Ref<Camera> m_camera;
    Ref<SceneObject> m_game_object;

private:
    static constexpr float MAX_DEPTH = 100;
    static constexpr float MIN_FIELD_OF_VIEW = 1;
    static constexpr float MAX_FIELD_OF_VIEW = 179;
};

class vqCamera2D : public vqCameraBase {
public:
    static constexpr const char* DEFAULT_CAMERA_NAME_2D = "Camera2D";

    using vqCameraBase::Create;
    // The overloads declared in this class would hide the one that takes a name, so the using
    // declaration above is needed for this call.
    void Create() { Create(DEFAULT_CAMERA_NAME_2D); }
    void Create(Ref<SceneObject> object) override;

    Ref<Camera> GetUICamera() const { return m_camera; }
};

class vqCamera3D : public vqCameraBase {
public:
    static constexpr const char* DEFAULT_CAMERA_NAME = "Camera3D";

    using vqCameraBase::Create;
    // Ends in the override below, which makes the projection a perspective one.
    void Create() { Create(DEFAULT_CAMERA_NAME); }
    void Create(const std::string& object_name) override;
};
