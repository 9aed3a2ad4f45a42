#pragma once

#include <memory>
#include <optional>
#include <string>

#include "menus/gacha/production/AppGachaObject2DAnimSeq.h"
#include "menus/supportcard/AppSupportCardHelper.h"

class ClipPlayer;
class Image;
class Sprite;
class AppUIObjectNameList;
namespace AppDbTable {
class AppMasterSupportCardData;
}

/// The large view of a card that a draw opens: its picture in its frame with the glow of its rarity, its name, first
/// attack and defence, its skill, the title picture of its works and, for a card new to the player, the new mark. While
/// it shows, the back canvas's camera follows the picture as the frame moves.
class AppMenuGachaProductionDetail : public vqScriptBase {
public:
    static constexpr char NEW_ANIMATION[] = "GMO_NewActive";

    static void Describe(Fields<AppMenuGachaProductionDetail>& fields);

    /// The picture's scene, the panel on this object with its picture, the new mark and the title.
    void Initialize();
    void CreateSceneImage(const AppDbTable::AppMasterSupportCardData& card_master, Ref<Sprite> title_sprite,
                          const std::string& title_name, const std::string& skill_discription);
    void Execution();
    void Disp();
    void Hide();
    void PlayNewAnimation();
    /// The new mark at its end while it comes in; hidden unless its card's trigger brought it in.
    void Skip();

    Ref<Sprite> GetTitleImageSprite() const;
    void SetTitleImageSprite(Ref<Sprite> sprite);
    void SetTitleImageActive(bool active);
    void SetNewObjectActive(bool active);
    void ForceUpdateSupportCard();
    void ResetCamera();

    Ref<AppUIObjectNameList> ObjectList;
    Ref<Image> TitleImage;
    Ref<SceneObject> NewImageObject;

protected:
    void OnDeleted() override;

private:
    void CreateKomaImage();
    template <class T>
    Ref<T> GetPart(std::string_view name) const;

    Ref<ClipPlayer> m_frame_image_animation;
    Ref<Image> m_koma_image;
    AppSupportCardHelper::Module m_support_card;
    Ref<Transform> m_back_canvas_camera_trans;
    std::optional<Vector3> m_back_canvas_camera_init_pos;
    bool m_active = false;
    /// The card on show is new and its mark came in: a later skip keeps it, once its clip has ended too.
    bool m_new_mark_shown = false;
};

/// The sequence of a draw's result: the view of each card opened, with its fades, its stars and name coming in, the
/// new mark and the sound of its rarity, and at last the list of the draw.
class AppGachaDetailMenu2DAnimSeq : public AppGachaObject2DAnimSeqBase {
public:
    using eRarity = AppDataConst::eRarity;

    static constexpr char PANEL_NAME[] = "GachaProductionDetail";
    static constexpr char SE_CARD_NEW[] = "se_s_g_card_new";

    /// Always on the back canvas, whatever is asked.
    void Initialize(bool create_back_parent) override;
    void Execution() override;
    void Skip() override;
    void Dispose() override;

    void CreateSceneImage(const AppDbTable::AppMasterSupportCardData& card_master, Ref<Sprite> title_sprite,
                          const std::string& title_name, bool is_new, const std::string& skill_discription);

    void SetCurrentRare(eRarity rare) { m_current_rare = rare; }
    bool GetIsNew() const { return m_is_new; }
    Ref<AppMenuGachaProductionDetail> GetMenuCom() const { return m_menu_com; }
    void Disp();
    void Hide();
    void SetTitleImageActive(bool active);
    void SetNewObjectActive(bool active);
    void ResetCamera();
    void ForceUpdateSupportCard();

    void OnCommandTrigger(App2DAnimSeq::AppRootObject& root, float time, const App2DAnimSeq::CommandRef& command);

private:
    /// The sound that a card of that rarity comes in with; none for a rarity without one.
    static const char* GetRaritySound(eRarity rare);

    Ref<AppMenuGachaProductionDetail> m_menu_com;
    bool m_is_new = false;
    eRarity m_current_rare = eRarity::N;
};
