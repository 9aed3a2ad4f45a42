#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "menus/supportcard/AppSupportCardHelper.h"

class Image;
namespace AppDbTable {
class AppMasterWorksData;
class AppUserSupportCardData;
} // namespace AppDbTable

/// What the strengthening and the limit break of one support card share: the card's large picture, whose panel opens
/// the card's detail on a long press, and its head of works title, favourite lock and rarity stars. The picture shows
/// and hides with the screen and is let go with it.
class AppMenuSupportCardGrowthMenu : public AppScriptBaseDateLineMenuExtend {
public:
    static constexpr int MENU_BUTTON_PRI = 268;

    static void Describe(Fields<AppMenuSupportCardGrowthMenu>& fields);

    void SetDefault() override;
    void Disp() override;
    void Hide() override;

    const std::shared_ptr<AppDbTable::AppUserSupportCardData>& GetSelectCard() const {
        return m_select_support_card_data;
    }

protected:
    /// The picture and the head of the selected card, which has its master row.
    void ShowSelectCard();

    /// Registers the picture's panel in the screen's group under `id`; only its long press acts.
    void RegistPanelButton(int id);
    bool IsPanelButton(const Ref<SceneObject>& button) const;

    /// Lets go of the picture, the works title and the card.
    void ReleaseSelectCard();

    std::shared_ptr<AppDbTable::AppUserSupportCardData> m_select_support_card_data;

private:
    std::vector<Ref<Image>> RARE_ICON_LIST;
    Ref<SceneObject> LOCK_ICON;
    Ref<Image> TITLE_IMAGE;

    AppSupportCardHelper::Module m_support_card;
    std::shared_ptr<AppDbTable::AppMasterWorksData> m_works_data;
    std::string m_works_id_str;
};
