#pragma once

#include "framework/object/vqScriptBase.h"
#include "ui/button/AppButtonEvent.h"

/// Asks what becomes of unsaved changes to the teams: cancel them, save them, or close the window and stay. It only
/// says which; the menu that opened it decides, and hides it.
class AppTagEditWindow : public vqScriptBase {
public:
    static constexpr int BUTTON_GROUP = 255;
    static constexpr char PATH[] = "Blueprints/TagEdit/TagEditWindow";

    enum class eButtonID { Cancel, Save, Close };
    using EndCallback = Delegate<void(eButtonID)>;

    static void Describe(Fields<AppTagEditWindow>& fields);

    void Show(EndCallback callback);
    void Hide();

    Ref<SceneObject> CANCEL_BTN_OBJ;
    Ref<SceneObject> SAVE_BTN_OBJ;
    Ref<SceneObject> CLOSE_BTN_OBJ;

private:
    void InitButtonEvent();
    void OnSelButton(const AppButtonEvent::stEventInfo& info);

    EndCallback m_end_callback;
};
