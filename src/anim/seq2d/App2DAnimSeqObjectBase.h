#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "anim/seq2d/AppRootObject.h"

/// How a production uses one 2D sequence: it takes a player from the cache, steps and places it, finds its objects by
/// path, and gives it back when disposed. Once the player is given back, or the cache has disposed it, every
/// operation does nothing, since the player may be another holder's by then.
class App2DAnimSeqObjectBase : public vqBase {
public:
    /// Whether the player has asked for a skip. Set by the production; derived holders consult it.
    using CheckSkip = Delegate<bool()>;

    void Dispose() override;

    virtual void Create(std::string path);
    virtual void Execution();
    virtual void Initialize(bool create_back_parent);
    virtual bool IsLoaded() const;
    /// The player's sequence could not be loaded, and never will be.
    bool IsLoadFailed() const;
    virtual bool IsPlaying() const;
    /// Plays, and takes the first step at once.
    virtual void PlayAnimation(std::string_view animation_name);
    virtual void Stop();
    virtual void Reset();
    virtual void Skip();
    void Clear();

    void SetCommandTriggerFunc(std::string_view anim_name, int func_idx,
                               App2DAnimSeq::AppRootObject::CommandTriggerFunc func);

    Ref<SceneObject> GetParentObject3D() const;
    Ref<SceneObject> GetParentObject2DBack() const;
    Ref<SceneObject> GetParentObject2DFront() const;
    Vector3 GetLocalPosition3D() const;
    Vector3 GetPosition3D() const;
    void SetLocalPosition3D(Vector3 position);
    void SetPosition3D(Vector3 position);
    void SetLodalPosition2DBack(Vector3 position);
    void SetPosition2DBack(Vector3 position);
    void SetLodalPosition2DFront(Vector3 position);
    void SetPosition2DFront(Vector3 position);

    /// The root object of the display object at that path, or null.
    Ref<SceneObject> GetNameTo2DObject(std::string_view path) const;
    Ref<SceneObject> GetNameTo3DObject(std::string_view path) const;

    void SetSkipCheckDelegate(CheckSkip check_skip) { m_check_skip = std::move(check_skip); }

    /// The player while it is this holder's, else null.
    App2DAnimSeq::AppRootObject* GetRootObject() const;

protected:
    /// For a holder of several players that shows one at a time: the one that its operations act on from now.
    void SetCurrentRootObject(std::shared_ptr<App2DAnimSeq::AppRootObject> root, int lend_count) {
        m_2DAnimSeqObject = std::move(root);
        m_lend_count = lend_count;
    }

    std::shared_ptr<App2DAnimSeq::AppRootObject> m_2DAnimSeqObject;
    CheckSkip m_check_skip;

private:
    int m_lend_count = 0;
};
