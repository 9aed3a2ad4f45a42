#include "menus/rankstadium/AppMenuRankStadiumPage.h"

#include "app/widgets/AppMenuReturnButton.h"

void AppMenuRankStadiumPage::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void AppMenuRankStadiumPage::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppMenuRankStadiumPage::Hide() {
    SetActive(false);
    AppMenuReturnButton::Hide({});
}

bool AppMenuRankStadiumPage::OnBackMenu() {
    if (!IsAtRest()) return false;
    CallOnSelBackEnd(this, {});
    return true;
}
