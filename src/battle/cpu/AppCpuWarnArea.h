#pragma once

#include <cstdint>
#include <memory>

#include "app/time/AppTimer.h"
#include "battle/hit/AppPrimitive.h"
#include "engine/math/Vector.h"
#include "framework/vqBase.h"

namespace AppCpu {

enum class eAreaLevel { Safe = 0, Warning = 1, Danger = 2 };
/// Projectiles are not turned into danger areas, so nothing starts a `Bullet` area.
enum class eAreaType { None = 0, Attack = 1, Sumash = 2, Special = 3, Bullet = 4, Damage = 5 };

/// Where one side's fighter is about to hit (its attack area), or the fighter itself just after it was hit and is
/// about to fly (its damage area). A ball when it has no direction, a capsule along the direction otherwise.
class AppWarnArea : public vqBase {
public:
    static constexpr int32_t NO_OWNER = static_cast<int32_t>(0x80000000u);

    void Initialize();
    void Clear();
    void Dispose() override;

    /// Places the shape and raises a safe area to `Warning`; the age keeps counting from where it was.
    void Start(eAreaType t, Vector3 p, float r, Vector3 dir);
    /// Moves the present shape when it is of the kind `dir` asks for, else replaces it.
    void CreatePrim(Vector3 p, float r, Vector3 dir);
    /// The middle of the shape; zero without one.
    Vector3 GetCenterPos() const;

    /// The owner id of the side the area belongs to.
    int32_t owner_id = NO_OWNER;
    /// For a damage area, the owner id of the attacker whose hit it follows.
    int32_t dmg_owner_id = NO_OWNER;
    /// Null while the area is unused.
    std::shared_ptr<AppPrimitive> prim;
    /// What the area was started with, against which it shrinks.
    float radius = 0;
    float length = 0;
    eAreaLevel level = eAreaLevel::Safe;
    eAreaType type = eAreaType::None;
    /// The area's age, running while it is in use.
    std::shared_ptr<AppTimer> time;
};

} // namespace AppCpu
