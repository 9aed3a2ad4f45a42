#pragma once

#include "menus/team/AppTagEditSubMenu.h"

/// The guided tag edit's deck list: the tutorial's one team, which may not be paged or renamed, with a window about
/// support cards and pointers at the partner's cards; when the partner comes back with its card, a window about the
/// skill that a card unlocks, and the second battle.
class AppMenuTutorialTagEditBack : public AppTagEditSubMenu {
public:
    static constexpr char MAILBOX[] = "AppMenuTutorialTagEditBack";
    /// How long a tap waits for the tutorial's card pictures, each time it finds them still loading.
    static constexpr float PICTURE_WAIT = 0.066f;

    enum class eTutorialState { None, Wait, Active };
    /// What the deck list asks of the lesson, in the order that it comes.
    enum class eRequest { Explain, Point, OpenCards, CardBack };
    enum class eProgress { Start = 1, End = 4 };

    static void Describe(Fields<AppMenuTutorialTagEditBack>& fields);

    void Hide() override;
    void Execute() override;
    void InitFirstDerived(const std::any& data) override;
    void InitializeDerived(const std::any& data, CallbackInfo callback) override;
    void MenuEndReleaseDerived() override;
    void OnTimerNotifyExec(const std::any& obj) override;
    void SendMessageForDerivedClass(int request_id) override;
    std::shared_ptr<AppDbTable::AppUserCharaData> GetUserCharaData(int64_t id) override;
    std::shared_ptr<AppDbTable::AppUserSupportCardData> GetUserSupportCardData(int64_t id) override;
    Rows<AppDbTable::AppUserDeckSetData> GetUserDeckSetDataList() override;

    eTutorialState GetTutorialState() const { return m_tutorial_state; }

private:
    void HandleRequest(eRequest request);
    void HideOtherTeams();
    void EndTagEdit();

    Ref<SceneObject> POINTER_POS_RECT;

    eTutorialState m_tutorial_state = eTutorialState::None;
};
