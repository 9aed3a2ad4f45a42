/*
 * Walks a numbered chain of attack animations and totals its steps and hits. Calculate handles one
 * step: it finds the animation through StepName, adds that step's hits to the caller's count, then
 * calls itself for the step that the combo event leads to. The walk ends at an end event, at a
 * missing animation or past the step limit. The counts are added to and never reset here, so the
 * caller must start with the totals it wants to build on.
 */
#include "battle/fighter/combat/AppComboChain.h"

#include <algorithm>
#include <optional>

#include "anim/seq3d/App3DAnimationComponent.h"
#include "base/Format.h"

namespace AppComboChain {

namespace {

using vqAnimationEngine::App3DAnimationComponent;
using eComboEventType = stSeqParam_ComboEvent::eComboEventType;

// From step 3, a next of 2 becomes 4 and one of 250 becomes 100. The lower bound keeps an event
// that names its own or an earlier step from sending the walk round in circles.
int NextStep(int next_num, int currentnum) {
    return std::clamp(next_num, currentnum + 1, STEP_LIMIT);
}

} // namespace

std::string StepName(std::string_view pattern, int num) {
    std::string name = Format(pattern, num);
    // Only the first step itself: "AttackHard10" is the tenth.
    if (name == "AttackHard1") return "AttackHard";
    if (name == "AttackHardAir1") return "AttackHardAir";
    return name;
}

void Calculate(const App3DAnimationComponent& anim, std::string_view pattern, int currentnum, stCount& count, bool next,
               const PartnerHits& partner) {
    if (currentnum > STEP_LIMIT) return;
    const std::string name = StepName(pattern, currentnum);
    // A missing animation is the normal end of a chain whose last step has no combo event.
    if (!anim.HasExistAnim(name)) return;

    const vqAnimationEngine::App3DAnimationSequence::Commands commands = anim.GetSequence(name);
    // Answers the first command of a kind, so a second combo event in the same sequence has no
    // effect on the walk.
    const auto find = [&commands](eCommand kind) -> const App3DAnimationSequenceCommand* {
        if (!commands) return nullptr;
        for (const App3DAnimationSequenceCommand& command : commands) {
            if (command.COMMAND == kind) return &command;
        }
        return nullptr;
    };

    // The flag is only ever raised, so one step with the command marks the whole chain.
    if (!count.inbc && find(eCommand::StartBC_SP)) count.inbc = true;

    int hits = anim.GetHitCount(name);
    // Each partner request adds its own hits, so a step whose own animation never hits can still
    // count as a hitting step.
    if (partner && commands) {
        for (const App3DAnimationSequenceCommand& command : commands) {
            if (command.COMMAND != eCommand::RequestPartner) continue;
            hits += partner(App3DAnimationSequenceCommand::Convert_RequestPartner(command));
        }
    }
    // A step counts once however often it hits: steps with 1, 0 and 4 hits give a combo count of 2
    // and a hit count of 5.
    if (hits >= 1) count.combo_count += 1;
    count.hit_count += hits;

    if (!next) return;
    const App3DAnimationSequenceCommand* event = find(eCommand::ComboEvent);
    // Without an event the chain simply tries the next number.
    if (!event) {
        Calculate(anim, pattern, currentnum + 1, count, true, partner);
        return;
    }
    const stSeqParam_ComboEvent combo = App3DAnimationSequenceCommand::Convert_ComboEvent(*event);
    switch (combo.eventtype) {
        case eComboEventType::None:
        case eComboEventType::End: return;
        case eComboEventType::RandSelect: {
            if (!combo.RandAct || !combo.RandRate) return;
            // Each branch is walked with counters of its own; the longest one counts, the first of equals.
            std::optional<stCount> longest;
            // The two lists are read in pairs, so entries beyond the shorter one are ignored.
            const int branches = std::min(combo.RandAct.Length(), combo.RandRate.Length());
            for (int k = 0; k < branches; ++k) {
                // A branch with rate 0 is left out, even if it would be the longest.
                if (combo.RandRate[k] == 0) continue;
                stCount branch;
                Calculate(anim, pattern, NextStep(combo.RandAct[k], currentnum), branch, true, partner);
                // Length is measured in hitting steps, not hits: a branch of 3 steps and 3 hits
                // beats one of 2 steps and 9 hits, and then 3 and 3 are added.
                if (!longest || branch.combo_count > longest->combo_count) longest = branch;
            }
            if (longest) {
                count.combo_count += longest->combo_count;
                count.hit_count += longest->hit_count;
                count.inbc = count.inbc || longest->inbc;
            }
            return;
        }
        default: Calculate(anim, pattern, NextStep(combo.NextNum, currentnum), count, true, partner); return;
    }
}

} // namespace AppComboChain
