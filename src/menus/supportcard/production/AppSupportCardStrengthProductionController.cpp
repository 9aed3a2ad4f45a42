/*
 * Sets up the loading and main sections of the strengthening production, then runs the base
 * initialisation.
 */
#include "menus/supportcard/production/AppSupportCardStrengthProductionController.h"

void AppSupportCardStrengthProductionController::Initialize() {
    MakeSections<AppSupportCardStrengthProductionSectionLoading, AppSupportCardStrengthProductionSectionMain>();
    AppProductionSectionControllerBase::Initialize();
}
