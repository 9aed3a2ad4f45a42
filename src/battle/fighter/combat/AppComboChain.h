#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "anim/seq3d/App3DAnimationSequenceCommand.h"

namespace vqAnimationEngine {
class App3DAnimationComponent;
}

/// How long an attack chain is: it walks a family's numbered animations as their combo events lead from one to the
/// next, and counts the steps that hit and their hits.
namespace AppComboChain {

/// Steps with at least one hit, all hits, and whether some step opens the special's cinematic.
struct stCount {
    int combo_count = 0;
    int hit_count = 0;
    bool inbc = false;
};

/// The hits a tag partner adds for one of the leader's partner requests.
using PartnerHits = std::function<int(const stSeqParam_RequestPartner&)>;

/// The highest step number a combo event may lead to.
constexpr int STEP_LIMIT = 100;

/// `pattern` with `num` in its "{0}". A first smash step has no number ("AttackHard", "AttackHardAir").
std::string StepName(std::string_view pattern, int num);

/// Adds the chain from step `currentnum` on to `count`; with `next` false only that step. `partner` may be empty.
void Calculate(const vqAnimationEngine::App3DAnimationComponent& anim, std::string_view pattern, int currentnum,
               stCount& count, bool next, const PartnerHits& partner);

} // namespace AppComboChain
