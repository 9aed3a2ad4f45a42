#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "framework/container/vqDictionary.h"

class AppTutorialImageNameList;
class SceneObject;
class Sprite;

/// Holds the pictures of one tutorial picture set at a time, by name, for the tutorial's pop-up and window.
class AppTutorialImageManagerBase {
public:
    virtual ~AppTutorialImageManagerBase() = default;

    /// The name of the list object of the selected set; empty when it has none.
    virtual std::string GetComponentName() const { return {}; }
    virtual void Create(int /*type*/) {}
    virtual void Destroy() {}

    Ref<AppTutorialImageNameList> GetImageNameList() const { return m_image_name_list_com; }
    /// The picture of a page's base name, or of its left ("_A") or right ("_B") half. Null for a negative index, with
    /// no pictures loaded, or for a name that isn't there.
    Ref<Sprite> GetSprite(int index) const;
    Ref<Sprite> GetLeftSprite(int index) const;
    Ref<Sprite> GetRightSprite(int index) const;

protected:
    using SpriteList = vqDictionary<std::string, Ref<Sprite>>;

    Ref<Sprite> Find(int index, const char* suffix) const;

    Ref<SceneObject> m_image_name_list_obj;
    Ref<AppTutorialImageNameList> m_image_name_list_com;
    std::shared_ptr<SpriteList> m_sprite_list;
};

/// The picture sets of the tutorial pop-up. The battle's explanation sets ship with the game; the help pages of the
/// menus come in the tutorial bundles.
class AppTutorialPopupImageManager final : public AppTutorialImageManagerBase {
public:
    enum class eType {
        VictoryCondition,
        LifeAndAttack,
        SpecialAttack,
        PlayerChange,
        AttackEnemy,
        GachaMemory,
        AttachMemory2,
        AttachMemory,
        NextBattle,
        InputUserName,
        Championship,
        CharacterEntry,
        CharacterStrength,
        EditAndStrength,
        FreeMatch,
        Gacha,
        MemoryLimitBreak,
        MemoryStrength,
        RankStadium,
        Shop,
        TagEdit,
        Tournament,
        Lword,
        Max,
    };

    static AppTutorialPopupImageManager& GetInstance();
    static void DeleteInstance();

    std::string GetComponentName() const override;
    /// One set at a time: with a set loaded this does nothing, so the caller destroys the old set first.
    void Create(int type) override;
    void Create(eType type) { Create(int(type)); }
    void Destroy() override;

    eType GetSelectType() const { return m_select_type; }

    static const char* ListObjectName(eType type);
    /// The sets that come in the tutorial bundles rather than with the game.
    static bool IsAssetBundleType(eType type);

private:
    /// The name of each set's list object, by type.
    static const std::array<const char*, size_t(eType::Max)> m_component_path;
    static const std::array<eType, 14> m_asset_bundle_list;

    eType m_select_type = eType::LifeAndAttack;
};

/// The operation icons of the battle tutorial's instruction window. No set of icons is loaded, so the window keeps
/// the picture of its blueprint.
class AppTutorialWindowImageManager final : public AppTutorialImageManagerBase {
public:
    enum class eType {
        Icon_Attack,
        Icon_Attack2,
        Icon_Floor,
        Icon_Floor2,
        Icon_Jump,
        Icon_Move,
        Icon_PlayerChange,
        Icon_SpecialAttack,
    };

    static AppTutorialWindowImageManager& GetInstance();
    static void DeleteInstance();

    void Create(int /*type*/) override {}
    void Destroy() override;
};
