/*
 * Pure stepping functions in which StepIndex does the wrapping for both the rule and the time.
 */
#include "menus/training/RuleSteps.h"

#include "base/Enum.h"

namespace RuleSteps {

using AppDataConst::eBtlRule;
using AppDataConst::eItemRule;

// The second modulo handles negative steps: value 0, count 4, step -1 gives -1, then 3. The count
// must not be 0.
int StepIndex(int value, int count, int step) {
    return (((value + step) % count) + count) % count;
}

eBtlRule StepRule(eBtlRule rule, int step) {
    constexpr int first = ToInt(eBtlRule::StockScore);
    constexpr int count = ToInt(eBtlRule::Score) - first + 1;
    const int value = ToInt(rule);
    // Only the range from StockScore to Score is stepped through.
    if (value < first || value >= first + count) return rule;
    return static_cast<eBtlRule>(first + StepIndex(value - first, count, step));
}

int StepTime(std::span<const int> times, int time, int step) {
    if (times.empty()) return time;
    // Position 0 stands unless the time is found.
    int position = 0;
    for (int i = 0; i < std::ssize(times); ++i) {
        if (times[i] == time) position = i;
    }
    return times[StepIndex(position, static_cast<int>(times.size()), step)];
}

eItemRule ToggleItems(eItemRule rule) {
    return rule == eItemRule::None ? eItemRule::Rule1 : eItemRule::None;
}

} // namespace RuleSteps
