#pragma once

#include <vector>

#include "engine/animation/Clip.h"
#include "engine/animation/ClipSampler.h"
#include "framework/object/vqScriptBase.h"

/// Plays one of a projectile object's clips by hand: the clip stands still until the projectile advances its time.
/// It sits on the plain objects of the projectile bundle.
class AppBulletAnimationObject : public vqScriptBase {
public:
    static void Describe(Fields<AppBulletAnimationObject>& fields);

    /// Shows the meshes and puts clip `anim_idx` at its start. A clip that is already playing starts over, so that each
    /// projectile that borrows the object sees the whole clip.
    void Play(int anim_idx, bool is_sample);
    void Execution(float t);
    /// False while nothing plays.
    bool IsEndAnim() const;
    float GetAnimLength() const { return GetAnimLength(m_PlayIndex); }
    /// 0 outside the list.
    float GetAnimLength(int anim_idx) const;
    /// Every skinned mesh under the object, hidden ones included.
    void SetEnableMesh(bool sw);
    bool IsEnableMesh() const { return m_IsEnableMesh; }
    void Destory();

    int GetPlayIndex() const { return m_PlayIndex; }
    float GetClipTime() const { return clip_playable.time; }

    std::vector<Ref<Clip>> anim_clip;

protected:
    void OnDeleted() override { Destory(); }

private:
    Ref<Clip> GetClip(int anim_idx) const;
    void Apply();

    /// Writes the clip into the object's tree.
    ClipSampler graph;
    /// The clip that plays and where it stands.
    ClipSample clip_playable;
    int m_PlayIndex = -1;
    bool m_IsEnableMesh = true;
};
