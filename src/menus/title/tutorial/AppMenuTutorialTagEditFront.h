#pragma once

#include "menus/team/AppTagEditMenu.h"

/// The guided tag edit of the tutorial, on the ordinary team editor: the tutorial's tag and cards in place of the
/// player's, no saving and no way back, and the tutorial's own deck list and card list, which lead the player.
class AppMenuTutorialTagEditFront : public AppTagEditMenu {
public:
    static void Describe(Fields<AppMenuTutorialTagEditFront>& fields);

    void Execution() override;
    void Disp() override;
    void InitFirstDerived(const std::any& data) override;
    void InitializeDerived(const std::any& data, CallbackInfo callback) override;
    void MenuEndReleaseDerived() override;
    Ref<AppTagEditSubMenu> GetTagEditSubMenu(Ref<SceneObject> obj) override;
    Ref<AppTagEditMenuSuppourtCardList> GetSupportCardSelectMenu(Ref<SceneObject> obj) override;
    std::shared_ptr<AppDbTable::AppUserCharaData> GetUserCharaData(int64_t search_id) override;
    std::shared_ptr<AppDbTable::AppUserSupportCardData> GetUserSupportCardData(int64_t search_id) override;
    void SetReturnButtonActive(bool) override {}

private:
    void SetArrowsActive(bool active);
};
