#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "framework/vqBase.h"

/// The shape of every overlap test of a battle: attacks, damage spheres, the fighters' spacing and the computer's
/// warning areas. Shapes live in world space, and their owners move them every frame through the setters. The base
/// answers as an empty shape.
class AppPrimitive : public vqBase {
public:
    enum class PrimitiveType { Sphere = 0, Capsule = 1 };

    virtual void Release() {}

    /// False for null or a shape of a kind this one doesn't know.
    virtual bool IsHitPrimitive(const AppPrimitive* /*prim*/) const { return false; }

    /// Where on `prim` the contact lies; the zero vector where there is none.
    virtual Vector3 GetHitPos(const AppPrimitive* /*prim*/, bool /*bRelative*/) const { return Vector3::ZERO; }

    virtual void SetPos(Vector3 /*pos*/) {}
    virtual void SetDir(Vector3 /*dir*/) {}
    virtual void SetRange(float /*r*/) {}
    virtual void SetLength(float /*len*/) {}
    virtual Vector3 GetPos() const { return Vector3::ZERO; }
    virtual Vector3 GetDir() const { return Vector3::ZERO; }
    virtual float GetRange() const { return 0; }
    virtual float GetLength() const { return 0; }

    /// Writes this shape into `pri` when that is of the same kind.
    virtual void Copy(AppPrimitive& /*pri*/) const {}

    /// A hook for drawing the shape while debugging; the shapes draw nothing.
    virtual void DebugDraw(Color /*color*/) const {}

    PrimitiveType getPrimType() const { return m_Type; }

    static float MIN(float a, float b) { return a < b ? a : b; }
    static float MAX(float a, float b) { return a > b ? a : b; }

protected:
    explicit AppPrimitive(PrimitiveType type) : m_Type(type) {}

    PrimitiveType m_Type;
};

class AppCapsule;

/// A ball: the damage shape of a fighter, and most attacks.
class AppSphere : public AppPrimitive {
public:
    AppSphere(Vector3 pos, float r) : AppPrimitive(PrimitiveType::Sphere), m_vPos(pos), m_fRange(r) {}

    void Release() override { AppPrimitive::Release(); }

    /// Touching counts as a hit.
    bool IsHitPrimitive(const AppPrimitive* prim) const override;

    /// Against a sphere: the point of its surface that faces this one, from its centre when `bRelative`, else in the
    /// world. Nothing asks a sphere where it touches a capsule, so that answers zero.
    Vector3 GetHitPos(const AppPrimitive* prim, bool bRelative) const override;

    void SetPos(Vector3 pos) override { m_vPos = pos; }
    void SetRange(float r) override { m_fRange = r; }
    Vector3 GetPos() const override { return m_vPos; }
    float GetRange() const override { return m_fRange; }
    void Copy(AppPrimitive& pri) const override;
    void DebugDraw(Color /*color*/) const override {}

    bool IsHitCapsule(const AppCapsule& capsule) const;

private:
    Vector3 m_vPos;
    float m_fRange;
};

/// A swept ball along the segment from `m_vPos` to `m_vPos + m_vDir`; the axis is not a unit vector, its length is
/// the segment's. The declared length is only reported.
class AppCapsule : public AppPrimitive {
public:
    AppCapsule(Vector3 pos, Vector3 dir, float r, float len)
        : AppPrimitive(PrimitiveType::Capsule), m_vPos(pos), m_vDir(dir), m_fRange(r), m_fLength(len) {}

    void Release() override { AppPrimitive::Release(); }

    /// Against a sphere touching counts; against a capsule it does not, which is what keeps fighters apart.
    bool IsHitPrimitive(const AppPrimitive* prim) const override;

    /// In the world, whatever `bRelative` says: the point of `prim`'s surface that faces this capsule's axis.
    Vector3 GetHitPos(const AppPrimitive* prim, bool bRelative) const override;

    void SetPos(Vector3 pos) override { m_vPos = pos; }
    void SetDir(Vector3 dir) override { m_vDir = dir; }
    void SetRange(float r) override { m_fRange = r; }
    void SetLength(float len) override { m_fLength = len; }
    Vector3 GetPos() const override { return m_vPos; }
    Vector3 GetDir() const override { return m_vDir; }
    float GetRange() const override { return m_fRange; }
    float GetLength() const override { return m_fLength; }

    /// Keeps `pri`'s declared length.
    void Copy(AppPrimitive& pri) const override;
    void DebugDraw(Color /*color*/) const override {}

private:
    /// The nearest points of the two axes, when they are not parallel.
    struct NearestPoints {
        Vector3 on_this;
        Vector3 on_other;
    };
    NearestPoints GetNearestPoints(const AppCapsule& other) const;

    Vector3 m_vPos;
    Vector3 m_vDir;
    float m_fRange;
    float m_fLength;
};
