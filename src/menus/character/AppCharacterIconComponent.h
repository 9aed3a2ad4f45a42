#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "ui/icon/AppIconComponents.h"
#include "ui/table/AppTableViewComponent.h"

namespace vqGui {
class AppTextComponent;
}

/// A character of the battle-select grid: its icon, a circled number for its place in the order, a dimming when it is
/// only unlockable, and a lock when it is locked.
class AppCharacterIconComponent : public AppIconObjectBaseComponent {
public:
    enum class eReleaseStatus { Clear, Unlock, Locked };

    struct stSettingInfo {
        int index = 0; ///< Its place in the list, and its button's priority.
        std::string chara_name;
        int chara_id = 0;
        Ref<Sprite> sprite;
        eReleaseStatus release_state = eReleaseStatus::Clear;
    };

    static constexpr int BUTTON_PRI = 250;

    static void Describe(Fields<AppCharacterIconComponent>& fields);

    void InitItem(const std::any& data);
    void ShowBatch(int index);
    void SetBatchNo(int no);
    void HideBatch();

    void SetSelect(bool select) { m_is_select = select; }
    bool IsSelect() const { return m_is_select; }
    const stSettingInfo& GetSettingInfo() const { return m_info; }

    void ReleaseItem() { ReleaseButtonEvent(); }
    void ReleaseButtonEvent();

private:
    static constexpr std::array<std::string_view, 10> m_batch_text_table = {"①", "②", "③", "④", "⑤",
                                                                            "⑥", "⑦", "⑧", "⑨", "⑩"};

    Ref<SceneObject> ICON_OBJ;
    Ref<SceneObject> FILTER_OBJ;
    Ref<SceneObject> LOCKED_ICON_OBJ;
    Ref<vqGui::AppTextComponent> BATCH_OBJ;

    int m_batch_no = 0;
    bool m_is_select = false;
    stSettingInfo m_info;
};

/// The battle-select grid's data: one icon per character of `m_list`.
class AppCharacterIconInterface : public Shared, public AppTableViewDataInterface {
public:
    static constexpr char TEMPLATE_NAME[] = "CharacterIcon";

    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    Vector2 GetTableItemSize(int, View) override { return {240, 160}; }
    Vector2 GetTableItemScale(int, View) override { return {1, 1}; }
    int GetTableItemCount(View) override { return m_max_num; }
    int GetTableItemCacheType(int, View) override { return 1; }
    std::string GetTableItemCacheName(int, View) override { return TEMPLATE_NAME; }
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

    int m_max_num = 10;
    std::vector<AppCharacterIconComponent::stSettingInfo> m_list;

private:
    void Fill(int index, Ref<SceneObject> obj) const;
};

/// A bare character icon: a base, a gradation, the character and a frame, in the look of a main fighter or a partner.
class AppCharacterIconObjectComponent : public AppIconObjectBaseComponent {
public:
    static void Describe(Fields<AppCharacterIconObjectComponent>& fields);

    void SetUpSprite();
    void SetSprite(Ref<Sprite> sprite);
    Ref<Sprite> GetSprite() const;
    void SetColor(Color color);
    void SetSize(Vector2 size) override;

    Ref<Sprite> ICON_MAIN_BASE;
    Ref<Sprite> ICON_MAIN_GRADATION;
    Ref<Sprite> ICON_MAIN_FRAME;
    Ref<Sprite> ICON_SUB_BASE;
    Ref<Sprite> ICON_SUB_GRADATION;
    Ref<Sprite> ICON_SUB_FRAME;
    Ref<Sprite> NONE_CHARACTER_SPRITE;
    Ref<Image> CharaIcon;
    Ref<Image> Gradation;
    Ref<Image> Filter;
    bool MainIcon = true;

protected:
    void OnCreate() override;

private:
    /// A child image over the whole icon, unless the blueprint has one.
    Ref<Image> MakeLayer(Ref<Image> existing, std::string name);
};
