#pragma once

#include "framework/object/vqScriptBase.h"

class Image;
namespace vqGui {
class AppTextComponent;
}

/// The badge on icons and menu buttons: a small number that can hide at 0, and change its picture above a limit.
class AppBatchComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppBatchComponent>& fields);

    void SetNumber(int value);
    int GetValue() const { return m_value; }

    void Show();
    void Hide();

protected:
    /// Shown again by its screen, it repeats its last value.
    void OnActivate() override;

private:
    Ref<Image> BATCH_IMAGE;
    Ref<vqGui::AppTextComponent> NUMBER_TEXT;
    Ref<Image> MAX_BATCH_IMAGE;
    bool AUTO_VISIBLE = true;
    bool ENABLE_MAX = false;
    int MAX_VALUE = 0;

    int m_value = 0;
    bool m_is_work = false;
};
