/*
 * Works out how long a state's commands run, from the commands the asset holds.
 */
#include "anim/seq3d/App3DAnimationSequenceScriptable.h"

#include <algorithm>

#include "engine/scene/Fields.h"

REGISTER_TYPE(App3DAnimationSequenceScriptable);

void App3DAnimationSequenceScriptable::Describe(Fields<App3DAnimationSequenceScriptable>& fields) {
    fields.Add("SEQUENCES", &App3DAnimationSequenceScriptable::SEQUENCES);
    fields.Add("COMMANDS", &App3DAnimationSequenceScriptable::COMMANDS);
}

float App3DAnimationSequenceScriptable::GetLength() const {
    if (!SEQUENCES || SEQUENCES.Length() == 0) return 0;
    // The floor applies once there is a command: a single one at time 0 gives 0.01, while an empty
    // list gives 0.
    float length = 0.01f;
    for (const App3DAnimationSequenceCommand& command : SEQUENCES) {
        float end = command.BEGIN_TIME;
        // A shake at 1.2 lasting 0.5 ends at 1.7.
        if (command.COMMAND == eCommand::CameraShake)
            end += App3DAnimationSequenceCommand::Convert_CameraShake(command).time;
        length = std::max(length, end);
    }
    return length;
}
