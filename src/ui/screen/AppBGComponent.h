#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/object/vqScriptBase.h"

class Sprite;
class SpriteAtlas;

/// The background behind the menus. It has a row of panels that are used in turn: a new background is prepared on the
/// next, hidden one and then switched in, so that none is ever seen half built. It is made on first use.
///
/// An empty blueprint path stands for the default path of the background's id.
class AppBGComponent : public vqScriptBase {
public:
    static constexpr char DEFAULT_BG_PATH[] = "Blueprints/MenuBG/DefaultBg";
    static constexpr char PATTERN_BG_PATH[] = "Blueprints/MenuBG/PatternBG";

    enum class eBgId { Home, SupportCard, GachaProcution, Pattern, Invisible };
    enum class eBgBlueprintId { EtcAnim };
    enum class eDataTypeId { Local, LocalSpriteAtlas, Asset };
    enum class eImageType {
        BlueSky,
        Tron,
        Desert,
        Forest,
        Volcano,
        NightView,
        Indoor,
        SunsetSky,
        Convention,
        TronDiffer,
        VolcanoDiffer,
        SunsetSkyDiffer,
        Non
    };

    /// Where a background's picture comes from.
    struct stBgSpriteInfo {
        static void Describe(Fields<stBgSpriteInfo>& fields);

        eBgId id = eBgId::Home;
        eDataTypeId dataType = eDataTypeId::Local;
        Ref<Sprite> sprite;
        Ref<SpriteAtlas> sp_atlas;
        std::string atlas_name;
    };

    struct stBgBlueprintInfo {
        static void Describe(Fields<stBgBlueprintInfo>& fields);

        eBgBlueprintId id = eBgBlueprintId::EtcAnim;
        std::string path;
    };

    static void Describe(Fields<AppBGComponent>& fields);

    static Ref<AppBGComponent> GetInstance();
    static Ref<SceneObject> GetBgRootObject();

    static void Show();
    static void Hide();

    /// Switches to that background, unless its id and blueprint are those shown, and shows it.
    static void Show(eBgId id, std::string_view path, eImageType image_type);
    static void Show(eBgId id, eBgBlueprintId blueprintId, eImageType image_type);

    /// Prepares the next panel.
    static bool SetInActiveBg(eBgId id, std::string_view blueprintPath, eImageType image_type);
    static bool SetInActiveBg(eBgId id, eBgBlueprintId blueprintId, eImageType image_type);
    static bool SetBgIndex(int index, eBgId id, std::string_view blueprintPath, eImageType image_type);

    /// Switches to the next panel, unless it is empty.
    static bool ChangeActiveBg();
    static bool DeleteBgAll();

    static eBgId GetActiveBgId() { return GetInstance()->GetShown().id; }
    static std::string GetActiveBgBlueprintPath() { return GetInstance()->GetShown().blueprintPath; }
    static Ref<SceneObject> GetActiveBgObject() { return m_instance ? m_instance->GetShown().bg : nullptr; }

    /// `Non` unless the last picture came from the bundles.
    static eImageType GetActiveBgImageType() { return GetInstance()->m_image_type; }

    /// The picture's name in the bundles; empty for `Non`.
    static std::string GetAssetBundleResourceStr(eImageType image_type);

    /// A panel's background, or a template: the blueprint that panels copy.
    struct stBgInfo {
        std::string blueprintPath;
        Ref<SceneObject> panel;
        Ref<SceneObject> bg;
        eBgId id = eBgId::Invisible;
    };

    // The templates, one per blueprint path, loaded when a panel first needs them.

    /// Its index; -1 if the path is empty or no blueprint.
    static int AddBg(std::string_view path);
    static int GetBgIndex(std::string_view path);

    /// The empty record if it can't be loaded.
    static stBgInfo GetBgInfo(std::string_view path);
    static void DeleteBgList(int index);

protected:
    /// The templates go with it.
    void OnDeleted() override;

private:
    static std::string_view GetBgPath(eBgId id, std::string_view path);
    std::string GetBgBlueprintPath(eBgBlueprintId id) const;

    const stBgInfo& GetShown() const { return m_panel_info_list.at(m_showPanelIndex); }
    int GetNextPanelIndex() const;

    /// A new, inactive copy of the template.
    static Ref<SceneObject> GetBgObject(std::string_view path);

    bool SetBgPanel(int index, std::string_view path);
    bool SetBgSprite(stBgInfo& panel, eBgId id, eImageType image_type);
    Ref<Sprite> FindSprite(eBgId id, eImageType image_type);
    static void DeletePanelBg(stBgInfo& panel);

    /// The templates loaded so far: the background's own, so that they end with it, and with the game.
    static std::vector<stBgInfo>& Templates() { return GetInstance()->m_bg_list; }

    static inline Ref<AppBGComponent> m_instance;

    std::vector<stBgSpriteInfo> SPRITE_LIST;
    std::vector<stBgBlueprintInfo> BLUEPRINT_INFO_LIST;
    std::vector<Ref<SceneObject>> PANEL_LIST;

    std::vector<stBgInfo> m_bg_list;
    std::vector<stBgInfo> m_panel_info_list;
    int m_showPanelIndex = 0;
    eImageType m_image_type = eImageType::Non;
};
