#pragma once

#include "framework/object/vqScriptBase.h"

/// Components that mark the parts of a debug menu in a blueprint. In the game they do nothing.
namespace vqDebugMenu {

class vqDebugMenuComponent : public Component {};
class vqDebugMenuTabComponent : public Component {};

class vqDebugMenuItemBaseComponent : public vqScriptBase {};
class vqDebugMenuItemButtonComponent : public vqDebugMenuItemBaseComponent {};
class vqDebugMenuItemCheckBoxComponent : public vqDebugMenuItemBaseComponent {};
class vqDebugMenuItemInputComponent : public vqDebugMenuItemBaseComponent {};
class vqDebugMenuItemLabelComponent : public vqDebugMenuItemBaseComponent {};
class vqDebugMenuItemListBoxComponent : public vqDebugMenuItemBaseComponent {};
class vqDebugMenuItemSliderComponent : public vqDebugMenuItemBaseComponent {};

} // namespace vqDebugMenu
