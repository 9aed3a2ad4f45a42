#pragma once

#include <memory>
#include <string>

#include "framework/container/vqList.h"
#include "menus/character/unlock/AppMenuCharacterUnlock.h"
#include "ui/icon/AppIconComponents.h"
#include "ui/table/AppTableViewLayout.h"

class AppButton;
class AppCharacterIconObjectComponent;
class AppImageStyleComponent;
class AppNumberAnimation;
class ClipPlayer;
namespace vqGui {
class AppTextComponent;
}

/// One mission of the unlock screen: the fighter it unlocks, its title, how far the player is, a badge once it can be
/// collected, a mark once it was, and a dimming filter while the mission before it is still to collect. The reward
/// walk plays its unlock clip when the mission has just opened.
class AppCharacterUnlockTableViewLayoutItem : public AppIconObjectBaseTableViewLayout {
public:
    using stUnlockInfo = AppMenuCharacterUnlock::stUnlockInfo;

    static constexpr char UNLOCK_ANIMATION_NAME[] = "UnlockAnimation";

    enum class eStatusID { Invalid, Active, PlayRewardAction };
    /// What a tap on the panel does.
    enum class eSelectActionID { Non, Reward, AddComp };

    static void Describe(Fields<AppCharacterUnlockTableViewLayoutItem>& fields);

    using AppIconObjectBaseTableViewLayout::Initialize;
    /// Shows the record, with the panel's button at that priority of that group. It holds a row reference of its own.
    bool Initialize(int button_group_pri, int button_pri, const stUnlockInfo& info);
    void UpdateParam(const stUnlockInfo& info);
    /// A copy that borrows the item's row: it takes no reference and must not be cleared.
    stUnlockInfo GetUnlockInfo() const { return m_unlock_info; }
    eSelectActionID GetSelectAction() const;
    void PlayRewardAnimation(Delegate<void()> callback);
    /// Gives back what the item took: its icon sprite and its row.
    void Release();

    eStatusID GetStatus() const { return m_status_id; }

protected:
    void OnFrame() override;

private:
    /// Copies the record and takes a reference of its own of the fighter's row.
    void KeepInfo(const stUnlockInfo& info);
    void InitParam();
    void SetIcon();
    void ReleaseIcon();
    void SetProgress();
    void SetBadge();

    Ref<AppCharacterIconObjectComponent> ICON_COM;
    Ref<AppImageStyleComponent> ICON_IMG_STYLE;
    Ref<vqGui::AppTextComponent> TITLE;
    Ref<AppButton> BUTTON;
    Ref<AppNumberAnimation> ACHIEVE_SLIDER;
    Ref<vqGui::AppTextComponent> ACHIEVE_RATE_TEXT;
    Ref<SceneObject> INFO_ICON;
    Ref<vqGui::AppTextComponent> INFO_ICON_TEXT;
    Ref<SceneObject> ACHIEVE_TEXT;
    Ref<ClipPlayer> PANEL_ANIMATION;
    Ref<SceneObject> LINE_OBJ;

    eStatusID m_status_id = eStatusID::Invalid;
    stUnlockInfo m_unlock_info;
    std::string m_icon_resource; ///< The icon sprite that the item holds a reference of.
    Delegate<void()> m_play_end_reward_prg;
};

/// Feeds the unlock screen's mission records, which it shares and does not own, to the table's panels.
class AppCharacterUnlockTableViewLayoutInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    using stUnlockInfo = AppMenuCharacterUnlock::stUnlockInfo;

    static constexpr char PANEL_PATH[] = "Blueprints/CharacterUnlock/CharacterUnlockPanel";

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

    const vqList<stUnlockInfo>* m_unlock_info_list = nullptr;
    int m_button_group_priority = 0;
    int m_button_top_priority = 0;
};
