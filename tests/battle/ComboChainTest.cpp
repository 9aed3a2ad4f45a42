/*
 * Builds small animation lists in memory and checks how many steps and hits the combo chain counts
 * in them. Load turns the described steps into the assets an animation component reads, and Walk
 * runs the calculation from step 1 over a name pattern such as Attack{0}. The tests vary the hits,
 * the combo events that redirect or end the chain, and the partner requests, then compare the
 * resulting counts. Load has to come before Walk, as Walk uses the component that Load creates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/seq3d/App3DAnimationComponent.h"
#include "anim/seq3d/App3DAnimationListComponent.h"
#include "battle/fighter/combat/AppComboChain.h"
#include "support/DrivenTest.h"

using vqAnimationEngine::App3DAnimationComponent;
using vqAnimationEngine::App3DAnimationListScriptable;
using Command = App3DAnimationSequenceCommand;
using eComboEventType = stSeqParam_ComboEvent::eComboEventType;

namespace {

/// One numbered attack: its hits and the commands beside its hit boxes.
struct Step {
    // The full state name, number included; the walk finds a step by matching it against the name
    // made from the pattern.
    std::string name;
    int hits = 1;
    std::vector<Command> commands;
};

// The type goes into the first integer parameter and the next step's number into the second. With
// next left at 0 the event names no later step, and the walk goes on to the following one.
Command ComboEvent(eComboEventType type, int next = 0) {
    Command command;
    command.COMMAND = eCommand::ComboEvent;
    command.i_prm1 = static_cast<int>(type);
    command.i_prm2 = next;
    return command;
}

Command Kind(eCommand kind) {
    Command command;
    command.COMMAND = kind;
    return command;
}

/// A model whose animation list holds the given steps.
class ComboChainTest : public DrivenTest {
protected:
    // Meant to be called once per test, since it adds new components to the same model.
    void Load(const std::vector<Step>& steps) {
        const Ref<App3DAnimationListScriptable> list = CreateAsset<App3DAnimationListScriptable>();
        std::vector<std::string> states;
        std::vector<bool> loops;
        std::vector<Ref<Clip>> clips;
        std::vector<Ref<App3DAnimationSequenceScriptable>> sequences;
        std::vector<int> hits;
        // The five lists are parallel: entry i of each describes the same step, so each pass adds
        // exactly one to all of them. A step without commands still gets an empty sequence.
        for (const Step& step : steps) {
            const Ref<Clip> clip = CreateAsset<Clip>();
            clip->length = 0.5f;
            const Ref<App3DAnimationSequenceScriptable> commands = CreateAsset<App3DAnimationSequenceScriptable>();
            commands->SEQUENCES = Array<Command>(step.commands);
            states.push_back(step.name);
            loops.push_back(false);
            clips.push_back(clip);
            sequences.push_back(commands);
            hits.push_back(step.hits);
        }
        list->STATE = Array<std::string>(states);
        list->LOOPS = Array<bool>(loops);
        list->ANIMATIONS = Array<Ref<Clip>>(clips);
        list->SEQUENCES = Array<Ref<App3DAnimationSequenceScriptable>>(sequences);
        list->HIT_COUNT = Array<int>(hits);
        model->AddComponent<Animator>();
        // The list is in place on the model before the animation component is added and told to
        // set up its own.
        model->AddComponent<App3DAnimationListComponent>()->SetAnimationList(list);
        component = model->AddComponent<App3DAnimationComponent>();
        component->SetAnimationList();
    }

    // Each walk fills a fresh count, so two patterns can be measured on one model. Without a
    // partner callback, a chain is counted by its own hits.
    AppComboChain::stCount Walk(std::string_view pattern, const AppComboChain::PartnerHits& partner = {}) {
        AppComboChain::stCount count;
        AppComboChain::Calculate(*component, pattern, 1, count, true, partner);
        return count;
    }

    Ref<SceneObject> model = SceneObject::Create("model");
    Ref<App3DAnimationComponent> component;
};

} // namespace

TEST_F(ComboChainTest, AChainCountsItsStepsThatHitAndAllTheirHits) {
    Load({{"Attack1", 2}, {"Attack2", 1}, {"Attack3", 3}, {"AttackAir1", 0}, {"AttackAir2", 2}});
    // The ground chain gives 2 + 1 + 3 = 6 hits in three steps. In the air chain the first step
    // has no hits but doesn't stop the walk, so the second is still counted. A pattern that
    // matches no state gives zero.
    const AppComboChain::stCount ground = Walk("Attack{0}");
    EXPECT_EQ(3, ground.combo_count);
    EXPECT_EQ(6, ground.hit_count);
    const AppComboChain::stCount air = Walk("AttackAir{0}");
    EXPECT_EQ(1, air.combo_count) << "a step without hits adds no step";
    EXPECT_EQ(2, air.hit_count);
    EXPECT_EQ(0, Walk("AttackSpec{0}").combo_count);
}

TEST_F(ComboChainTest, CombosEventsLeadTheWalk) {
    Load({{"Attack1", 1, {ComboEvent(eComboEventType::InputAttack, 3)}},
          {"Attack2", 5},
          {"Attack3", 1, {ComboEvent(eComboEventType::End)}},
          {"Attack4", 1},
          {"AttackSpec1", 1, {ComboEvent(eComboEventType::InputAttack, 0), Kind(eCommand::StartBC_SP)}},
          {"AttackSpec2", 1}});
    // Had the walk gone through Attack2, its 5 hits would show in the total; Attack4 isn't reached
    // because of the end event. In the special chain the next number 0 is below 2, so the walk
    // takes step 2.
    const AppComboChain::stCount ground = Walk("Attack{0}");
    EXPECT_EQ(2, ground.combo_count) << "1 skips to 3, which ends the chain";
    EXPECT_EQ(2, ground.hit_count);
    const AppComboChain::stCount special = Walk("AttackSpec{0}");
    EXPECT_EQ(2, special.combo_count) << "a next number below the next step goes to the next step";
    EXPECT_TRUE(special.inbc);
    EXPECT_FALSE(ground.inbc);
}

TEST_F(ComboChainTest, ARandomSelectionCountsItsLongestBranch) {
    // The longest branch is the one with the most steps, not the most hits. Going 1, 2 makes two
    // steps with 1 + 4 = 5 hits, while 1, 3, 4 makes three steps with 3 hits, and the latter is
    // expected.
    Command select = ComboEvent(eComboEventType::RandSelect);
    select.i_prm2 = 2; // a branch to step 2, which ends at once
    select.i_prm3 = 3; // one to step 3, which runs on to 4
    select.i_prm4 = 5; // one that may never be drawn
    select.f_prm2 = 0.5f;
    select.f_prm3 = 0.5f;
    Load({{"Attack1", 1, {select}},
          {"Attack2", 4, {ComboEvent(eComboEventType::End)}},
          {"Attack3", 1},
          {"Attack4", 1, {ComboEvent(eComboEventType::End)}},
          {"Attack5", 1},
          {"Attack6", 1}});
    const AppComboChain::stCount count = Walk("Attack{0}");
    EXPECT_EQ(3, count.combo_count);
    EXPECT_EQ(3, count.hit_count);
}

TEST_F(ComboChainTest, TheFirstSmashHasNoNumberButTheTenthDoes) {
    // Only the AttackHard patterns drop the number, and only for step 1; from step 2 on it is
    // filled in as usual.
    EXPECT_EQ("AttackHard", AppComboChain::StepName("AttackHard{0}", 1));
    EXPECT_EQ("AttackHardAir", AppComboChain::StepName("AttackHardAir{0}", 1));
    EXPECT_EQ("AttackHard10", AppComboChain::StepName("AttackHard{0}", 10));
    EXPECT_EQ("AttackSpec1", AppComboChain::StepName("AttackSpec{0}", 1));
    // The first state is stored without its number, so the walk finds both steps only if it uses
    // the same naming.
    Load({{"AttackHard", 2}, {"AttackHard2", 1}});
    EXPECT_EQ(2, Walk("AttackHard{0}").combo_count);
}

TEST_F(ComboChainTest, APartnerCalledByAStepAddsItsHits) {
    Command request = Kind(eCommand::RequestPartner);
    Load({{"AttackSpec1", 1, {request, request}}});
    // The callback is asked once per request, and both requests count: the step's own hit plus 2 +
    // 2 makes 5. The partner's hits add no steps to the chain.
    const AppComboChain::stCount count = Walk("AttackSpec{0}", [](const stSeqParam_RequestPartner&) { return 2; });
    EXPECT_EQ(1, count.combo_count);
    EXPECT_EQ(5, count.hit_count);
}
