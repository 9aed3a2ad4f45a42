/*
 * Registers the concrete UI components; the template vqPlacedGraphic gets no entry.
 */
#include "framework/gui/vqComponents.h"

REGISTER_TYPE(vqGui::vqRootComponent);
REGISTER_TYPE(vqGui::vqObjectComponent);
REGISTER_TYPE(vqGui::vqImageComponent);
REGISTER_TYPE(vqGui::vqTextComponent);
