#pragma once

#include "app/menu/AppScriptBaseMenuBase.h"

/// A page that the rank stadium's home opens over itself, such as its ranking or its rewards: hidden until it is
/// shown, shown with the return button, and left by the back key once it is at rest.
class AppMenuRankStadiumPage : public AppScriptBaseMenuExtend {
public:
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;

protected:
    /// Whether the page is at rest, so that the back key may leave it.
    virtual bool IsAtRest() const = 0;
};
