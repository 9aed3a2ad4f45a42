#pragma once

/// The rules of training alone, as the settings file keeps them. The rule screens edit the hand-over state's rules,
/// which reach the file only when the player decides.
namespace SingleTrainingRules {

/// The saved rules into the hand-over state's; what they do not cover stays as it is.
void InitRuleParam();

/// The hand-over state's rules become the saved ones, and the file is written.
void SaveRuleParam();

} // namespace SingleTrainingRules
