#pragma once

#include "framework/object/vqScriptBase.h"

/// Where a production scene puts a character alone, or the main character and the partner of a pair.
class AppProductionCharacterLocation : public vqScriptBase {
public:
    static void Describe(Fields<AppProductionCharacterLocation>& fields);

    Ref<Transform> LocatorMain;
    Ref<Transform> LocatorPairMain;
    Ref<Transform> LocatorPairPartner;
};
