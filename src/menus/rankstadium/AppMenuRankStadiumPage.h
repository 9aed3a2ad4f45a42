#pragma once

#include <initializer_list>

#include "app/menu/AppScriptBaseMenuBase.h"

class AppButton;

/// A page that the home of the rank stadium or of a convention opens over itself, such as its ranking or its rewards:
/// hidden until it is shown, shown with the return button, and left by the back key once it is at rest. Its rows are
/// made from blueprints that it takes from the shared cache once.
class AppMenuRankStadiumPage : public AppScriptBaseMenuExtend {
public:
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;

protected:
    struct stPageButton {
        Ref<AppButton> button;
        int id = 0;
    };
    struct stRowTemplate {
        Ref<SceneObject>* object;
        const char* path;
    };

    /// Whether the page is at rest, so that the back key may leave it.
    virtual bool IsAtRest() const = 0;

    /// Registers those of the buttons that the blueprint has, as plain buttons of the page's group.
    static void RegistPageButtons(int group, std::initializer_list<stPageButton> buttons);
    /// Takes each row blueprint not yet held from the cache, kept hidden as the rows' template. False while one is
    /// missing.
    static bool TakeRowTemplates(std::initializer_list<stRowTemplate> templates);
    static void GiveBackRowTemplates(std::initializer_list<Ref<SceneObject>*> templates);
};
