#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/Array.h"
#include "engine/math/Vector.h"
#include "framework/util/vqUtillity.h"
#include "schema/anim/App2DAnimSeqCommandIds.h"

class Clip;
template <class T>
class Fields;

// The data of a 2D sequence: a root asset that lists its display objects and animations, and one command list per
// animation. The content compiler writes them, the player only reads them, and the editing operations serve tools.
namespace App2DAnimSeq {

/// One timed command of an animation. Records are shared: copies of a command list hold the same ones, and the player
/// knows each effect and sound it started by the record that started it.
struct AppCommandParam {
    static void Describe(Fields<AppCommandParam>& fields);

    AppCommandParam() { Clear(); }

    void Clear();

    /// Makes each missing parameter array with its fixed length and writes the cleared values.
    void ClearParam();

    /// Nothing for a null command or one with a missing array. A short array of the source is lengthened first.
    void Copy(AppCommandParam* param);
    std::shared_ptr<AppCommandParam> Clone();

    bool CheckFlag(int idx) const;
    bool CheckFlag(eCmdFlag idx) const { return CheckFlag(static_cast<int>(idx)); }
    void SetFlag(int idx, bool sw);
    void SetFlag(eCmdFlag idx, bool sw) { SetFlag(static_cast<int>(idx), sw); }

    // Reads by role. The arrays have their fixed lengths once the record is loaded or cleared.
    int32_t Int(eCmdPrmIdx idx) const { return prm_i[static_cast<int>(idx)]; }
    float Float(eCmdPrmIdx idx) const { return prm_f[static_cast<int>(idx)]; }
    const std::string& Str(eCmdStrIdx idx) const { return prm_s[static_cast<int>(idx)]; }
    Vector3 Vec(eCmdVecIdx idx) const { return prm_v[static_cast<int>(idx)]; }

    eCmdId id = eCmdId::None;
    float time = 0;
    Array<int32_t> prm_i;
    Array<float> prm_f;
    Array<std::string> prm_s;
    Array<Vector3> prm_v;
    int32_t flag = 0;
};

using CommandRef = std::shared_ptr<AppCommandParam>;

/// The commands of one animation, checked in array order every frame.
class App2DAnimSeqCommandScriptable : public vqScriptableBase {
public:
    static void Describe(Fields<App2DAnimSeqCommandScriptable>& fields);

    App2DAnimSeqCommandScriptable() { Clear(); }

    void Clear() { command = Array<CommandRef>(0); }

    /// Shares the other list's records.
    void Copy(const App2DAnimSeqCommandScriptable* param);

    int CommandNum() const { return command.Length(); }
    CommandRef GetCommand(int idx) const;

    /// -1 for a null command.
    int Add(CommandRef cmd);
    int Add() { return Add(std::make_shared<AppCommandParam>()); }
    void SetCommand(int idx, AppCommandParam* cmd);

    void OnLoaded(FieldReader& reader) override;

    Array<CommandRef> command;
};

/// A 2D display object: the resource path of its interface blueprint.
struct App2DObjectParam {
    static void Describe(Fields<App2DObjectParam>& fields);

    void Clear() { path.clear(); }
    void Copy(const App2DObjectParam* param);
    std::shared_ptr<App2DObjectParam> Clone() const;

    std::string path;
};

/// A 3D display object: the resource path of its model, and the clips it can play.
struct App3DObjectParam {
    static void Describe(Fields<App3DObjectParam>& fields);

    App3DObjectParam() { Clear(); }

    void Clear();
    /// Takes the path and appends the other's clips.
    void Copy(const App3DObjectParam* param);
    std::shared_ptr<App3DObjectParam> Clone() const;

    int AnimNum() const { return anim_clip.Length(); }
    Ref<Clip> GetAnimPath(int idx) const;
    void SetAnimPath(int idx, Ref<Clip> clip);
    int Add(Ref<Clip> clip);
    int Add() { return Add(nullptr); }
    void Del(int idx) { anim_clip = vqUtillity::Delete(idx, anim_clip); }
    void Up(int idx) { anim_clip = vqUtillity::Up(idx, anim_clip); }
    void Down(int idx) { anim_clip = vqUtillity::Down(idx, anim_clip); }

    std::string path;
    Array<Ref<Clip>> anim_clip;
};

/// A named animation of the sequence.
struct AppAnimationParam {
    static void Describe(Fields<AppAnimationParam>& fields);

    void Clear();
    void Copy(const AppAnimationParam* param);
    /// Takes the source's values too; nothing in the game copies animation entries.
    std::shared_ptr<AppAnimationParam> Clone() const;

    std::string name;
    Ref<App2DAnimSeqCommandScriptable> command;
    bool is_loop = false;
};

/// The root of a 2D sequence. The order of each array counts: objects are made in it, animations found by it.
class App2DAnimSeqRootObjectScriptable : public vqScriptableBase {
public:
    static constexpr std::string_view GENERATED_ANIMATION_NAME = "Test_Animation";

    static void Describe(Fields<App2DAnimSeqRootObjectScriptable>& fields);

    App2DAnimSeqRootObjectScriptable() { Clear(); }

    void Clear();

    /// Copies every entry of the other asset; the command lists are shared.
    void Copy(const App2DAnimSeqRootObjectScriptable* data);

    int Object2DNum() const { return obj_2d.Length(); }
    int Object3DNum() const { return obj_3d.Length(); }
    int AnimationNum() const { return animation.Length(); }

    std::shared_ptr<App2DObjectParam> GetObject2D(int idx) const;
    std::shared_ptr<App3DObjectParam> GetObject3D(int idx) const;
    std::shared_ptr<AppAnimationParam> GetAnimation(int idx) const;
    std::shared_ptr<AppAnimationParam> GetAnimation(std::string_view name) const;
    int GetAnimationIndex(std::string_view name) const;

    int AddObject2D() { return AddObject2D(std::make_shared<App2DObjectParam>()); }
    int AddObject3D() { return AddObject3D(std::make_shared<App3DObjectParam>()); }
    int AddAnimation();
    /// -1 for a null entry.
    int AddObject2D(std::shared_ptr<App2DObjectParam> param) { return Append(obj_2d, std::move(param)); }
    int AddObject3D(std::shared_ptr<App3DObjectParam> param) { return Append(obj_3d, std::move(param)); }
    int AddAnimation(std::shared_ptr<AppAnimationParam> param) { return Append(animation, std::move(param)); }

    void DelObject2D(int idx) { obj_2d = Delete(idx, obj_2d); }
    void DelObject3D(int idx) { obj_3d = Delete(idx, obj_3d); }
    void DelAnimation(int idx) { animation = Delete(idx, animation); }
    void UpObject2D(int idx) { obj_2d = Up(idx, obj_2d); }
    void UpObject3D(int idx) { obj_3d = Up(idx, obj_3d); }
    void UpAnimation(int idx) { animation = Up(idx, animation); }
    void DownObject2D(int idx) { obj_2d = Down(idx, obj_2d); }
    void DownObject3D(int idx) { obj_3d = Down(idx, obj_3d); }
    void DownAnimation(int idx) { animation = Down(idx, animation); }

    Array<std::shared_ptr<App2DObjectParam>> obj_2d;
    Array<std::shared_ptr<App3DObjectParam>> obj_3d;
    Array<std::shared_ptr<AppAnimationParam>> animation;

private:
    template <class T>
    static int Append(Array<std::shared_ptr<T>>& list, std::shared_ptr<T> param) {
        if (!param) return -1;
        const int index = list.Length();
        list = vqUtillity::ArrayMerge(list, Array<std::shared_ptr<T>>({std::move(param)}));
        return index;
    }
};

} // namespace App2DAnimSeq
