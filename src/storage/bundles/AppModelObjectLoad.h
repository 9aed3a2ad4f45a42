#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "engine/scene/Ref.h"
#include "storage/bundles/AppAssetBundleLoad.h"

class SceneObject;

namespace AppAssetBundleLoad {

/// Turns a model's bundle into a live object, and remembers what each object that it made holds on to. Any number of
/// loads may run at once.
class LoadBase : public Shared {
public:
    /// Gets the name, the object or null, and the caller's own number.
    using OnEndLoad = Delegate<void(const std::string&, Ref<SceneObject>, int)>;

    /// For the caller to run. It always calls back, and a load that fails leaves nothing behind.
    Routine LoadAsyncRoutine(std::string asset_name, OnEndLoad callback, int id = 0);

    /// Gives back the object's bundles and materials, and destroys it.
    void Release(Ref<SceneObject> obj);

    /// Releases every object that it still holds.
    void Dispose();

protected:
    /// What one load has taken so far.
    struct Holdings : Shared {
        Ref<SceneObject> object;
        std::vector<std::shared_ptr<Bundle>> bundles;
    };

    LoadBase(eCategory model_category, eCategory texture_category)
        : m_model_category(model_category), m_texture_category(texture_category) {}

    /// Leaves `load->object` null if it fails.
    virtual Routine Build(std::string asset_name, std::shared_ptr<Holdings> load);

    /// Appends the bundle to `load->bundles`, if it can be opened.
    static Routine TakeBundle(std::string name, eCategory category, std::shared_ptr<Holdings> load);

private:
    static void GiveBack(const Holdings& holdings);

    eCategory m_model_category;
    eCategory m_texture_category;
    std::vector<std::shared_ptr<Holdings>> m_bundle_list;
};

/// A loader of which there is one. Its constructors are LoadBase's, which only the loaders below call.
template <class Loader>
class AppModelObjectLoad : public LoadBase { // NOLINT(bugprone-crtp-constructor-accessibility)
public:
    static Loader& GetInstance() { return Singleton<Loader>::Get(); }

protected:
    using LoadBase::LoadBase;
};

/// Also loads the bundle of the character's animations.
class Character final : public AppModelObjectLoad<Character> {
public:
    Character() : AppModelObjectLoad(eCategory::Model, eCategory::Texture) {}

private:
    Routine Build(std::string asset_name, std::shared_ptr<Holdings> load) override;
};

class Effect final : public AppModelObjectLoad<Effect> {
public:
    Effect() : AppModelObjectLoad(eCategory::EffectBlueprint, eCategory::EffectTexture) {}
};

class Item final : public AppModelObjectLoad<Item> {
public:
    Item() : AppModelObjectLoad(eCategory::BattleItemData, eCategory::BattleItemTexture) {}
};

class Stage final : public AppModelObjectLoad<Stage> {
public:
    Stage() : AppModelObjectLoad(eCategory::BGModel, eCategory::BGTexture) {}
};

} // namespace AppAssetBundleLoad
