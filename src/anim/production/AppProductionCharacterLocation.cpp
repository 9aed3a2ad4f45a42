/*
 * Registers the component type and lists its three transforms by name; it does no placing itself,
 * so users read the fields directly.
 */
#include "anim/production/AppProductionCharacterLocation.h"

#include "engine/scene/Fields.h"

REGISTER_TYPE(AppProductionCharacterLocation);

void AppProductionCharacterLocation::Describe(Fields<AppProductionCharacterLocation>& fields) {
    fields.Add("LocatorMain", &AppProductionCharacterLocation::LocatorMain);
    fields.Add("LocatorPairMain", &AppProductionCharacterLocation::LocatorPairMain);
    fields.Add("LocatorPairPartner", &AppProductionCharacterLocation::LocatorPairPartner);
}
