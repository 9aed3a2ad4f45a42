/*
 * Registers the debug menu's marker components as types, one line for each concrete class; the
 * shared item base, vqDebugMenuItemBaseComponent, gets no entry.
 */
#include "framework/gui/vqDebugMenu.h"

REGISTER_TYPE(vqDebugMenu::vqDebugMenuComponent);
REGISTER_TYPE(vqDebugMenu::vqDebugMenuTabComponent);
REGISTER_TYPE(vqDebugMenu::vqDebugMenuItemButtonComponent);
REGISTER_TYPE(vqDebugMenu::vqDebugMenuItemCheckBoxComponent);
REGISTER_TYPE(vqDebugMenu::vqDebugMenuItemInputComponent);
REGISTER_TYPE(vqDebugMenu::vqDebugMenuItemLabelComponent);
REGISTER_TYPE(vqDebugMenu::vqDebugMenuItemListBoxComponent);
REGISTER_TYPE(vqDebugMenu::vqDebugMenuItemSliderComponent);
