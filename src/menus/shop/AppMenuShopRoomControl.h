#pragma once

#include "framework/object/vqScriptBase.h"
#include "ui/button/AppButtonEvent.h"

namespace Shop {

/// The shop's entrance: the gem shop, more card slots and the two medal exchanges, with a badge while the gem shop
/// has a limited-time sale.
class AppMenuShopRoomControl : public vqScriptBase {
public:
    static constexpr int BUTTON_PRIORITY = 323;

    enum class eStatusID { Invalid, Active, TutorialPopup };
    enum class eButtonType { Gem, CardLimit, Medal, Medal2 };

    static void Describe(Fields<AppMenuShopRoomControl>& fields);

    void Initialize();
    void Release();

    void SetStatus(eStatusID id);
    eStatusID GetStatus() const { return m_status; }

protected:
    void OnFrame() override;

private:
    void OnSelectedButton(AppButtonEvent::stEventInfo info);
    bool OnBackButtonTaped();
    void UpdateTutorialPopupDisp();
    void OnEndTutorialPopup();

    Ref<SceneObject> GEM_BUTTON;
    Ref<SceneObject> CARD_LIMIT_BUTTON;
    Ref<SceneObject> MEDAL_BUTTON;
    Ref<SceneObject> MEDAL2_BUTTON;
    Ref<SceneObject> BATCH_IMAGE;

    eStatusID m_status = eStatusID::Invalid;
    int m_rno = 0;
};

} // namespace Shop
