#pragma once

#include "base/Array.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Rect.h"
#include "engine/scene/Asset.h"
#include "framework/vqBase.h"

class Camera;

/// The sizes that the game is designed for, by platform.
class vqViewPortScriptable : public Asset {
public:
    enum class eType { Editor, Mobile, Android, IOs };

    struct AspectData {
        static void Describe(Fields<AspectData>& fields);

        bool DEFAULT = false;
        Vector2 ASPECT;
        bool FULL_SCREEN = false; ///< The UI may stretch over the whole screen, rather than be letterboxed.
    };

    struct PlatForm {
        static void Describe(Fields<PlatForm>& fields);

        /// Appends an aspect; the first is the default.
        void Create();

        /// No other aspect than that one stays the default.
        void ChangeDefaultFlag(int index);
        void Up(int index);
        void Down(int index);
        void Delete(int index);

        eType PLATFORM_TYPE = eType::Editor;
        Array<AspectData> ASPECTS;
    };

    static void Describe(Fields<vqViewPortScriptable>& fields);

    Array<AspectData> GetAspects(eType type) const;

    void Create();
    void Up(int index);
    void Down(int index);
    void Delete(int index);

    Array<PlatForm> PLATFORMS;
};

/// Chooses, once, the design size that fits the screen best.
class vqViewPort : public vqBase {
public:
    static float GetScreenWidth() { return Get().m_aspect.ASPECT.x; }
    static float GetScreenHeight() { return Get().m_aspect.ASPECT.y; }
    static float GetDefaultScreenWidth() { return Get().m_default_aspcect.x; }
    static float GetDefaultScreenHeight() { return Get().m_default_aspcect.y; }
    static bool IsFullScreen() { return Get().m_aspect.FULL_SCREEN; }

    /// The part of the screen, from 0 to 1, into which the design size is letterboxed.
    static Rect GetViewPortRect() { return Get().m_rect; }

    /// Half of what the chosen size is larger than the default one.
    static Vector2 GetScreenAdjust() { return (Get().m_aspect.ASPECT - Get().m_default_aspcect) / 2; }

    vqViewPort();
    vqViewPort(const Array<vqViewPortScriptable::AspectData>& aspects, Vector2 screen);

    const Rect& GetRect() const { return m_rect; }

private:
    static const vqViewPort& Get();

    void SetViewPortType(const Array<vqViewPortScriptable::AspectData>& aspects, Vector2 screen);
    void SetViewPort(Vector2 screen);

    vqViewPortScriptable::AspectData m_aspect;
    Vector2 m_default_aspcect;
    Rect m_rect{0, 0, 1, 1};
};

/// Between design units and the screen.
struct vqScreenHelper {
    /// `margins` holds left, top, right and bottom in a view port that is letterboxed into the application's screen.
    static Rect GetStretchedMargins(float application_screen_width, float application_screen_height,
                                    float viewport_width, float viewport_height, Rect margins);

    /// In design units from the middle of the screen. Without a camera the position stays as it is.
    static Vector3 GetPositionToScreen(Ref<Camera> camera, Vector3 world_position);

    /// Maps an area of that size into the middle of the screen.
    static Matrix4 GetScreenMatrix(float width, float height);
};
