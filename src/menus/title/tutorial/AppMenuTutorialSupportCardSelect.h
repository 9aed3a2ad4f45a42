#pragma once

#include "menus/team/AppTagEditMenuSuppourtCardList.h"

/// The guided tag edit's card list: the tutorial's six cards, of which only the tag's second one can be tapped, and
/// only the first slot; pointers show the card and then the button that sets it. No card opens its details here.
class AppMenuTutorialSupportCardSelect : public AppTagEditMenuSuppourtCardList {
public:
    static constexpr char MAILBOX[] = "AppMenuTutorialSupportCardSelect";

    /// What the list asks of the lesson.
    enum class eRequest { PointAtCard, PointAtSet };

    static void Describe(Fields<AppMenuTutorialSupportCardSelect>& fields);

    /// Where in the list the card of the lesson lies: the tag's second card.
    static int GetLessonCardPosition(int tag_type) { return 2 * tag_type + 1; }

    void Execution() override;
    void Disp() override;
    void Hide() override;
    void RegistSetSupportCardButton() override;
    void CreateTableViewIconList() override;
    void OnClickCheckTableViewItem(const AppButtonEvent::stEventInfo& info) override;
    Ref<Sprite> CreateSprite(const std::string& resource_str) override;
    void DestroySprite(const std::string&) override {}
    std::shared_ptr<AppDbTable::AppUserSupportCardData> GetUserSupportCardData(int64_t id) override;
    Rows<AppDbTable::AppUserSupportCardData> GetUserSupportCardDataList() override;
    void SendMessageForDerivedClass(int request_id) override;
    bool EnableLongPress() override { return false; }

private:
    void HandleRequest(eRequest request);
    void SetSaveEnable(bool enable);
    /// The rect over the lesson's card for the tag chosen.
    Ref<SceneObject> GetFirstPointerRect() const;

    Ref<SceneObject> POINTER_POS_RECT_FIRST1;
    Ref<SceneObject> POINTER_POS_RECT_FIRST2;
    Ref<SceneObject> POINTER_POS_RECT_FIRST3;
    Ref<SceneObject> POINTER_POS_RECT_SECOND;
};
