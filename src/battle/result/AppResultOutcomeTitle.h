#pragma once

#include "framework/object/vqScriptBase.h"

class SceneObject;

/// The heading of a solo result: whether the player won or lost, in the words of the fight's own end.
class AppResultOutcomeTitle : public vqScriptBase {
public:
    static void Describe(Fields<AppResultOutcomeTitle>& fields);

    Ref<SceneObject> WIN;
    Ref<SceneObject> LOSE;

protected:
    /// The battle's judges still stand while its result shows, and have said who won.
    void OnActivate() override;
};
