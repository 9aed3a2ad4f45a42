#pragma once

#include <memory>

#include "framework/object/vqScriptBase.h"

class AppButton;
class AppItemData;
class AppItemDataBase;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One reward as the ranked modes show it: the item's picture, name and amount, and a button that answers a long press
/// with the item's details. It holds its picture and its button until it is released or shows another reward.
class AppRankStadiumRewardPanelIcon : public vqScriptBase {
public:
    /// What an icon shows, and where its button is registered. A group of -1 registers none.
    struct stIconInfo {
        static stIconInfo Set(const AppItemDataBase& data, int btn_group, int btn_priority);
        void Clear() { *this = {}; }

        int kind = -1;
        int id = -1;
        int num = -1;
        int btn_gp = -1;
        int btn_pri = -1;

        bool operator==(const stIconInfo&) const = default;
    };

    static void Describe(Fields<AppRankStadiumRewardPanelIcon>& fields);

    bool Initialize(const stIconInfo& info);

    /// Gives back the picture and the button, and forgets the reward. Nothing happens on an icon that shows none.
    void Release();

    stIconInfo GetInfo() const { return m_icon_info; }

    /// The icon on a pressed button: its own, or that of its nearest parent that has one.
    static Ref<AppRankStadiumRewardPanelIcon> FindOnButton(Ref<SceneObject> button);

private:
    void InitText(const std::shared_ptr<AppItemData>& data);
    void InitIconImage(const AppItemData& data);
    void InitIconButton();

    Ref<vqGui::vqImageComponent> ICON_IMAGE;
    Ref<vqGui::AppTextComponent> NAME_TEXT;
    Ref<vqGui::AppTextComponent> NUM_TEXT;
    Ref<AppButton> BUTTON;

    stIconInfo m_icon_info;
    bool m_is_sprite_set = false;
};
