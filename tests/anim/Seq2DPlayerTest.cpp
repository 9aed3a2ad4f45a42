/*
 * Builds small animations in code, plays them on the sample sequence and checks how the player
 * fires, undoes and times their commands. A test adds animations to the loaded asset first, then
 * takes a holder, whose player finds them there, and finally steps the player or jumps its clock.
 * Trigger commands carry a number that the fixture's callback writes to `marks`, so the order of
 * firing can be read from that list. Other tests follow single objects, their clips and requests,
 * and the cache that lends out players and controllers.
 */
#include <cmath>
#include <set>

#include "anim/SampleProduction.h"
#include "anim/seq2d/App2DObjectAnimation.h"
#include "anim/seq2d/App3DObject.h"
#include "anim/seq2d/AppRootObjectCache.h"
#include "engine/ui/RectTransform.h"
#include "framework/object/vqResource.h"
#include "support/UiTest.h"

namespace {

using namespace App2DAnimSeq;

constexpr const char* PANEL = "2D/SampleRevealPanel";
constexpr const char* CARD = "2D/SampleRevealPanel/Card_Anim";
constexpr const char* STAR = "2D/SampleRevealPanel/Card/Star_Anim";
constexpr const char* TITLE = "2D/SampleRevealPanel/Card/Title/Title";
constexpr const char* LANTERN = "3D/SampleLantern";
// One step of the player when Execution gets no time: three of them make 0.1 s. Lengths below are
// often a command's time plus this.
constexpr float FRAME = AppRootObject::DEFAULT_COMMAND_TIME;

/// The sample sequence, taken through a holder, with animations of the test's own added before it is set up.
class Seq2DPlayer : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The holder in Take loads the same path, so what a test adds to this asset is what the
        // player plays. Changes must be made before Take.
        root = vqResource::Load<App2DAnimSeqRootObjectScriptable>(SampleProduction::SEQUENCE);
    }

    /// A new animation of the sequence; commands are added to what it returns.
    Ref<App2DAnimSeqCommandScriptable> AddAnimation(std::string name, bool is_loop = false) {
        auto animation = std::make_shared<AppAnimationParam>();
        animation->name = std::move(name);
        animation->is_loop = is_loop;
        animation->command = CreateAsset<App2DAnimSeqCommandScriptable>();
        root->AddAnimation(animation);
        return animation->command;
    }

    // The command returned is the record in the list itself, not a copy, so a caller can fill in
    // its other parameters afterwards.
    static CommandRef Add(const Ref<App2DAnimSeqCommandScriptable>& list, eCmdId id, float time,
                          std::string object = {}) {
        CommandRef command = list->GetCommand(list->Add());
        command->id = id;
        command->time = time;
        command->prm_s[static_cast<int>(eCmdStrIdx::Object)] = std::move(object);
        return command;
    }

    /// A trigger that notes `mark` when it fires.
    static CommandRef AddMark(const Ref<App2DAnimSeqCommandScriptable>& list, float time, int mark) {
        CommandRef command = Add(list, eCmdId::TriggerFunc, time);
        // The callback set in Take reads the mark back from this same slot.
        command->prm_i[1] = mark;
        return command;
    }

    /// Takes a player and sets it up, with the marks of every animation noted in `marks`.
    std::shared_ptr<App2DAnimSeqObjectBase> Take(bool create_back_parent = false) {
        auto holder = Make<App2DAnimSeqObjectBase>();
        holder->Create(SampleProduction::SEQUENCE);
        driver.WaitUntil([&] { return holder->IsLoaded(); }, "the sequence");
        holder->Initialize(create_back_parent);
        // Only animations present by now get the callback; one added after Take would play without
        // noting its marks. A test can put its own function in place of this one by setting index
        // 0 again.
        for (const auto& animation : root->animation) {
            holder->SetCommandTriggerFunc(animation->name, 0,
                                          Bind(owner, [this](AppRootObject&, float time, const CommandRef& command) {
                                              marks.push_back(command->prm_i[1]);
                                              // This is the player's clock when the callback ran,
                                              // which need not be the command's own time.
                                              mark_times.push_back(time);
                                          }));
        }
        return holder;
    }

    static void Step(AppRootObject& player, int frames) {
        for (int i = 0; i < frames; ++i) player.Execution();
    }

    static Vector3 ScaleOf(const AppRootObject& player, std::string_view name) {
        // The name must belong to an object of the sequence, since the result is used unchecked.
        return player.GetNameToObject(name)->GetScaleObject(name);
    }

    Ref<App2DAnimSeqRootObjectScriptable> root;
    std::vector<int> marks;
    std::vector<float> mark_times;
};

TEST_F(Seq2DPlayer, ObjectsAreFoundByTheHashesOfTheirPaths) {
    const auto holder = Take(true);
    AppRootObject& player = *holder->GetRootObject();

    const auto panel = player.GetNameToObject(PANEL);
    ASSERT_TRUE(panel && panel->Is2DObject() && !panel->Is2DAnimObject());
    EXPECT_FALSE(panel->IsActive()) << "set up hidden";
    EXPECT_TRUE(player.IsBack2DObject(PANEL));
    EXPECT_TRUE(player.GetNameToObject(CARD)->Is2DAnimObject());
    EXPECT_TRUE(player.GetNameToObject(STAR)->Is2DAnimObject());
    // The title is reached as an image, by a path that ends in its graphic's name.
    EXPECT_NE(player.GetNameToImageParam(TITLE), nullptr);
    EXPECT_NE(player.GetNameToImageParam("2D/SampleRevealPanel/Card/Card"), nullptr) << "a graphic on the part";
    EXPECT_EQ(player.GetNameToObject("2D/SampleRevealPanel/Card"), nullptr) << "a path without its graphic's name";
    // The leading "2D" or "3D" is part of the name: alone it finds nothing, and with the wrong one
    // the panel is not found either.
    EXPECT_EQ(player.GetNameToObject("2D"), nullptr);
    EXPECT_EQ(player.GetNameToObject("3D/SampleRevealPanel"), nullptr);
    // The holder's lookup takes the bare panel name, without the "2D/" that the player's needs.
    EXPECT_EQ(holder->GetNameTo2DObject("SampleRevealPanel")->GetName(), "SampleRevealPanel");
    EXPECT_EQ(player.GetParentObject2DFront()->GetName(), "2DFrontObjectRoot_SampleReveal");
}

TEST_F(Seq2DPlayer, CommandsFireOnceInArrayOrderWhenTheClockReachesThem) {
    const auto list = AddAnimation("Order");
    // The array is deliberately out of time order: 1 stands before 2 but is due later.
    AddMark(list, 0.1f, 1);
    AddMark(list, 0.05f, 2);
    AddMark(list, 0.1f, 3);
    // Past the 32nd, each command still has a fired mark of its own.
    for (int k = 3; k < 40; ++k) AddMark(list, 0.2f, 100 + k);
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();

    ASSERT_TRUE(player.Play("Order"));
    Step(player, 2); // 0.067 s
    EXPECT_EQ(marks, std::vector<int>({2}));
    // Commands due in the same step fire in array order, so 1 comes before 3.
    Step(player, 1); // 0.1 s
    EXPECT_EQ(marks, std::vector<int>({2, 1, 3}));
    Step(player, 10);
    // Three marks and the 37 from the loop, the last of which is 100 + 39.
    ASSERT_EQ(marks.size(), 40u);
    EXPECT_EQ(marks.back(), 139);
    // An animation that does not loop stops by itself at its end, and that one pass counts as a
    // loop.
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetLoopCount(), 1);

    marks.clear();
    // Play forgets which commands have fired. Without that, the second run would note nothing.
    ASSERT_TRUE(player.Play("Order")) << "a new play fires everything again";
    Step(player, 10);
    EXPECT_EQ(marks.size(), 40u);
}

TEST_F(Seq2DPlayer, ALoopingAnimationWrapsWithoutFiringAgain) {
    const auto list = AddAnimation("Loop", true);
    AddMark(list, 0, 1);
    AddMark(list, 0.2f, 2);
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();

    ASSERT_TRUE(player.Play("Loop"));
    // The length is the last command's time plus one frame, about 0.233 s.
    EXPECT_NEAR(player.GetAnimationLength(), 0.2f + FRAME, 1e-6);
    while (player.GetLoopCount() < 3) Step(player, 1);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_LT(player.GetAnimationTime(), player.GetAnimationLength());
    // After three wraps each command has still fired only once: a wrap moves the clock back but
    // keeps the fired marks, which only a new Play drops.
    EXPECT_EQ(marks, std::vector<int>({1, 2}));
}

TEST_F(Seq2DPlayer, ALoopOfNoLengthStaysAtItsStart) {
    // No command list is given, so the length is 0 and there is nothing for the clock to run
    // through.
    auto bare = std::make_shared<AppAnimationParam>();
    bare->name = "Bare";
    bare->is_loop = true;
    root->AddAnimation(bare);
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();

    ASSERT_TRUE(player.Play("Bare"));
    Step(player, 3);
    EXPECT_EQ(player.GetAnimationTime(), 0);
    // Each step counts as a full loop, and the clock stays at 0 instead of growing.
    EXPECT_EQ(player.GetLoopCount(), 3);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(Seq2DPlayer, AClipSpanEndsAtTheNextStopOfItsObject) {
    // On its own the clip would run until 0.6 s. The Deactive of the same object at 0.3 s cuts it
    // there, so the later end is that of the Deactive, 0.3 s plus a frame.
    const auto spans = AddAnimation("Spans");
    Add(spans, eCmdId::StartAnim, 0, CARD)->prm_s[1] = "Open"; // A clip of 0.6 s.
    Add(spans, eCmdId::Deactive, 0.3f, CARD);
    AddAnimation("Empty");
    auto bare = std::make_shared<AppAnimationParam>();
    bare->name = "Bare";
    root->AddAnimation(bare);
    const auto holder = Take();
    const AppRootObject& player = *holder->GetRootObject();

    EXPECT_NEAR(player.GetAnimationLength("Spans"), 0.3f + FRAME, 1e-6);
    EXPECT_NEAR(player.GetCommandEndTime("Spans", spans->GetCommand(0).get()), 0.3f, 1e-6);
    // The end of a clip gets no extra frame, unlike the end of a plain command.
    EXPECT_NEAR(player.GetAnimationLength("Main"), 0.3f + 2, 1e-6) << "the star's spin of 2 s, from 0.3 s";
    // A list without commands still lasts one frame, while an animation without a list has no
    // length at all.
    EXPECT_NEAR(player.GetAnimationLength("Empty"), FRAME, 1e-9);
    EXPECT_EQ(player.GetAnimationLength("Bare"), 0);
}

TEST_F(Seq2DPlayer, AClipStartsAtItsLatenessFromAFrameOn) {
    const auto list = AddAnimation("Late");
    Add(list, eCmdId::StartAnim, 0.1f, CARD)->prm_s[1] = "Open";
    Add(list, eCmdId::StartAnim, 0.1f, STAR)->prm_s[1] = "Spin";
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();

    ASSERT_TRUE(player.Play("Late"));
    // A lateness below one frame is dropped: 0.12 - 0.1 = 0.02 s is less than 0.033 s, so the clip
    // starts at 0.
    player.Execution(0.12f); // 0.02 s late
    EXPECT_EQ(player.GetNameToObject(CARD)->GetAnimationTime(), 0);
    // Played again so that the commands, which have already fired, can fire once more with a
    // greater lateness.
    ASSERT_TRUE(player.Play("Late"));
    player.Execution(0.15f); // 0.05 s late
    EXPECT_NEAR(player.GetNameToObject(CARD)->GetAnimationTime(), 0.05f, 1e-6);
}

TEST_F(Seq2DPlayer, AJumpBackUndoesWhatItPasses) {
    const auto list = AddAnimation("Undo");
    Add(list, eCmdId::Active, 0, PANEL);
    Add(list, eCmdId::StartAnim, 0.1f, CARD)->prm_s[1] = "Open";
    // The vector slots go by kind: 0 for position, 1 for rotation and 2 for scale.
    Add(list, eCmdId::SetScale, 0.2f, TITLE)->prm_v[2] = {2, 2, 1};
    Add(list, eCmdId::SetScale, 0.3f, PANEL)->prm_v[2] = {3, 3, 1};
    Add(list, eCmdId::SetRotation, 0.3f, PANEL)->prm_v[1] = {0, 0, 30};
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();
    const auto panel = player.GetNameToObject(PANEL);

    ASSERT_TRUE(player.Play("Undo"));
    // The clip from 0.1 s lasts 0.6 s, so the animation is 0.7 s long and 0.5 s lies inside it,
    // past every command.
    player.Sampling(0.5f);
    EXPECT_TRUE(panel->IsActive());
    EXPECT_EQ(ScaleOf(player, TITLE), Vector3(2, 2, 1));
    EXPECT_EQ(ScaleOf(player, PANEL), Vector3(3, 3, 1));

    player.Sampling(0.25f); // Back past the panel's scale and turn: to their values before.
    EXPECT_EQ(ScaleOf(player, PANEL), Vector3::ONE);
    EXPECT_EQ(panel->GetRotation(), Quaternion::IDENTITY);
    EXPECT_EQ(ScaleOf(player, TITLE), Vector3(2, 2, 1)) << "a command before the target stays";
    EXPECT_NEAR(player.GetNameToObject(CARD)->GetAnimationTime(), 0.15f, 1e-5) << "the clip replays from 0.15 s";

    // 0.15 s is before the title's command at 0.2 s but after the clip's start at 0.1 s.
    player.Sampling(0.15f); // Back past the title's scale, which is an image of the panel.
    EXPECT_EQ(ScaleOf(player, TITLE), Vector3::ONE);
    EXPECT_EQ(ScaleOf(player, PANEL), Vector3::ONE);

    // A time below zero is held at 0. Only commands later than the target are undone, so those at
    // exactly 0 stay in force.
    player.Sampling(-1);
    EXPECT_EQ(player.GetAnimationTime(), 0);
    EXPECT_TRUE(panel->IsActive()) << "the Active at 0 is not passed";
    // A time past the end is held at the length. The commands undone above are due again and fire
    // a second time on the way.
    player.Sampling(100);
    EXPECT_FLOAT_EQ(player.GetAnimationTime(), player.GetAnimationLength());
    EXPECT_EQ(ScaleOf(player, PANEL), Vector3(3, 3, 1)) << "a jump forward fires what it passes";
}

TEST_F(Seq2DPlayer, AJumpBackStopsOnlyTheSoundsMarkedForIt) {
    const auto list = AddAnimation("Sounds");
    const CommandRef named = AddMark(list, 0.1f, 1);
    named->prm_s[0] = PANEL;
    const CommandRef unnamed = AddMark(list, 0.1f, 2);
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();
    // Replaces the callback from Take. Each command records two sounds, one flagged for Revert and
    // one not, so the counts after the jump show which was stopped.
    player.SetCommandTriggerFunc("Sounds", 0, Bind(owner, [](AppRootObject& self, float, const CommandRef& cmd) {
                                     self.AddPlayingAudio(cmd, 1000 + cmd->prm_i[1], {eClearFlag::Revert});
                                     self.AddPlayingAudio(cmd, 2000 + cmd->prm_i[1], {});
                                 }));

    ASSERT_TRUE(player.Play("Sounds"));
    player.Sampling(0.2f);
    // Goes back past 0.1 s and so passes both triggers, but only the one that names an object is
    // undone.
    player.Sampling(0);
    EXPECT_EQ(player.GetAudioList().CountOf(named), 1) << "the one without the mark plays on";
    EXPECT_EQ(player.GetAudioList().CountOf(unnamed), 2) << "a trigger without an object has nothing to undo";
}

TEST_F(Seq2DPlayer, AnEffectCommandRecordsItsEffectUntilTheNextPlay) {
    const auto list = AddAnimation("Glow");
    const CommandRef glow = Add(list, eCmdId::Effect, 0, PANEL);
    glow->prm_s[4] = "Effect/UI/ChargeGlow";
    glow->prm_f[0] = 0.5f;
    const CommandRef kept = Add(list, eCmdId::Effect, 0, LANTERN);
    kept->prm_s[4] = "Effect/UI/ChargeGlow";
    // This flag exempts the effect from the clearing that the next Play does.
    kept->SetFlag(eCmdFlag::DontClearOnPlay, true);
    const CommandRef nowhere = Add(list, eCmdId::Effect, 0, "2D/Nowhere");
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();

    ASSERT_TRUE(player.Play("Glow"));
    player.Execution();
    EXPECT_EQ(player.GetEffectList().CountOf(glow), 1);
    EXPECT_EQ(player.GetEffectList().CountOf(kept), 1);
    EXPECT_EQ(player.GetEffectList().CountOf(nowhere), 0) << "without its object an effect has no place";
    // No step follows before the counts are read, so the clearing is done by Play itself and not
    // by the first frame.
    ASSERT_TRUE(player.Play("Glow"));
    EXPECT_EQ(player.GetEffectList().CountOf(glow), 0);
    EXPECT_EQ(player.GetEffectList().CountOf(kept), 1);
}

TEST_F(Seq2DPlayer, AnEffectDeleteTakesTheEffectsOfItsPath) {
    const auto list = AddAnimation("Effects");
    // Triggers stand in for effect commands here: their callback records a handle under the
    // command, and the delete compares the path in its slot 4.
    const CommandRef spark = AddMark(list, 0, 1);
    spark->prm_s[4] = "Effects/Spark";
    const CommandRef smoke = AddMark(list, 0, 2);
    smoke->prm_s[4] = "Effects/Smoke";
    // The delete names no object; the path alone picks the effects to remove.
    Add(list, eCmdId::EffectDelete, 0.1f)->prm_s[4] = "Effects/Spark";
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();
    player.SetCommandTriggerFunc("Effects", 0, Bind(owner, [](AppRootObject& self, float, const CommandRef& cmd) {
                                     self.AddPlayingEffect(cmd, cmd->prm_i[1], {});
                                 }));

    ASSERT_TRUE(player.Play("Effects"));
    // Four steps reach 0.133 s, past the delete at 0.1 s.
    Step(player, 4);
    EXPECT_EQ(player.GetEffectList().CountOf(spark), 0);
    EXPECT_EQ(player.GetEffectList().CountOf(smoke), 1);
}

TEST_F(Seq2DPlayer, AnImageStyleChangesAndGoesBackToItsFirst) {
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();
    const Ref<Graphic> star = player.GetNameToImage("2D/SampleRevealPanel/Card/Star/Star");
    ASSERT_NE(star, nullptr);
    // Read before anything plays, since this is the colour that the jump back must restore.
    const Color first = star->color;
    holder->PlayAnimation("Main");
    // The style command of "Main" lies between 0.9 s and 1.1 s, so the two jumps cross it once
    // forward and once back.
    player.Sampling(1.1f);
    EXPECT_NE(star->color, first);
    player.Sampling(0.9f);
    EXPECT_EQ(star->color, first);
}

TEST_F(Seq2DPlayer, ASkipFiresWhatRemainsAndTheNextStepEnds) {
    const auto list = AddAnimation("Skip");
    AddMark(list, 0.1f, 1);
    AddMark(list, 0.4f, 2);
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();

    // PlayAnimation on the holder also takes the first step, so the clock already stands at one
    // frame when the skip comes. Play on the player leaves it at 0.
    holder->PlayAnimation("Skip");
    holder->Skip();
    EXPECT_EQ(marks, std::vector<int>({1, 2}));
    EXPECT_EQ(mark_times, std::vector<float>({FRAME, FRAME})) << "callbacks see the clock from before the jump";
    // The skip moves the clock to the end but does not finish the play. The next Execution notices
    // the end, stops and counts the loop.
    EXPECT_TRUE(player.IsPlaying());
    holder->Execution();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetLoopCount(), 1);
}

TEST_F(Seq2DPlayer, ANegativeSpeedHoldsTheClock) {
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();
    holder->PlayAnimation("Main");
    player.SetSpeedRate(-2);
    // Speeds below zero become 0, so the clock cannot run backwards. The play is held, not ended.
    EXPECT_EQ(player.GetSpeedRate(), 0);
    const float time = player.GetAnimationTime();
    Step(player, 5);
    EXPECT_EQ(player.GetAnimationTime(), time);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(Seq2DPlayer, AnUnknownAnimationKeepsThePreviousOne) {
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();
    holder->PlayAnimation("Main");
    Step(player, 3);
    EXPECT_FALSE(player.Play("Nowhere"));
    // The failed call still stops the running animation and rewinds its clock; only the name of
    // the old one remains.
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetCurrentAnimationName(), "Main");
    EXPECT_EQ(player.GetAnimationTime(), 0);
}

TEST_F(Seq2DPlayer, ACallbackThatPlaysAgainOwnsTheNewPlay) {
    const auto list = AddAnimation("Again");
    AddMark(list, 0, 1);
    AddMark(list, 0, 2);
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();
    int replays = 0;
    player.SetCommandTriggerFunc("Again", 0, Bind(owner, [&](AppRootObject& self, float, const CommandRef& cmd) {
                                     marks.push_back(cmd->prm_i[1]);
                                     // Only the first call replays; without the counter each new
                                     // play would start another from its first command.
                                     if (replays++ == 0) self.Play("Again");
                                 }));

    ASSERT_TRUE(player.Play("Again"));
    // The callback of 1 starts a new play, and the old pass then gives up before 2. The next step
    // fires 1 and 2 of the new play, which makes 1, 1, 2.
    player.Execution();
    player.Execution();
    EXPECT_EQ(marks, std::vector<int>({1, 1, 2})) << "the new play fires its own first command";
}

TEST_F(Seq2DPlayer, AStoppedPlayerStillStepsItsClips) {
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();
    holder->PlayAnimation("Main");
    while (player.IsPlaying()) player.Execution();
    const auto star = player.GetNameToObject(STAR);
    const float before = star->GetAnimationTime();
    // The player's own clock has stopped, but Execution still moves the clips of its objects
    // forward.
    Step(player, 3);
    EXPECT_GT(star->GetAnimationTime(), before) << "the star keeps spinning while the production waits";
}

TEST_F(Seq2DPlayer, AClipPartWrapsOnceAndSamplesWithinItsLength) {
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();
    // The cast is unchecked and relies on this path naming a part with clips of its own.
    const auto star = std::static_pointer_cast<App2DObjectAnimation>(player.GetNameToObject(STAR));
    const auto card = player.GetNameToObject(CARD);

    card->Play("Open", 5);
    EXPECT_FLOAT_EQ(card->GetAnimationTime(), 0.6f) << "sampled at once, within the clip";
    // Playing the clip that is already current starts it over at the given time; it does not carry
    // on from 0.6 s.
    card->Play("Open", 0);
    card->Execution(0.1f);
    EXPECT_FLOAT_EQ(card->GetAnimationTime(), 0.1f) << "from the start";
    star->Play("Spin", 1.5f);
    star->Execution(5); // A loop of 2 s: 6.5 wraps once to 4.5, which holds at the end.
    EXPECT_FLOAT_EQ(star->GetAnimationTime(), 2);
    star->Reset();
    EXPECT_FALSE(star->IsActive()) << "a reset part is left hidden";
}

TEST_F(Seq2DPlayer, A3DObjectPlaysItsOwnClipsAndMovesInFull) {
    const auto list = AddAnimation("Move");
    Add(list, eCmdId::SetPosition, 0, LANTERN)->prm_v[0] = {1, 2, 3};
    // With this flag, showing the object also moves it from the front 3D root to the back one, as
    // the last check reads.
    Add(list, eCmdId::Active, 0.1f, LANTERN)->SetFlag(eCmdFlag::Active_3D_Back, true);
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();
    const auto lantern = player.GetNameTo3DObject(LANTERN);
    ASSERT_NE(lantern, nullptr);
    EXPECT_EQ(lantern->GetParentObject(), player.GetParentObject3DFront());
    EXPECT_TRUE(lantern->bone_list.ContainsKey("Lamp"));
    // Like the 2D panel, the lantern is hidden until a command or a play shows it.
    EXPECT_FALSE(lantern->IsActive());

    lantern->Play("Nowhere", 0);
    EXPECT_TRUE(lantern->IsActive()) << "shown, though it has no such clip";
    EXPECT_TRUE(lantern->cur_anim_name.empty());
    EXPECT_FLOAT_EQ(lantern->GetAnimationLength("LanternSway"), 2);
    lantern->Play("LanternSway", 0.5f);
    // 0.5 + 2 = 2.5 s, less one length of 2 s, is 0.5 s again.
    lantern->Execution(2); // A loop of 2 s wraps once.
    EXPECT_NEAR(lantern->time, 0.5f, 1e-5);

    ASSERT_TRUE(player.Play("Move"));
    Step(player, 4);
    // Only z is divided by the stretch scale; x and y arrive as the command gave them.
    EXPECT_EQ(lantern->GetPosition(), Vector3(1, 2, 3 / AppHierarchy::GetStrechObjectScale()));
    EXPECT_EQ(lantern->GetParentObject(), player.GetParentObject3DBack());
}

TEST_F(Seq2DPlayer, AResetRequestRewindsBeforeTheRequestedPlay) {
    const auto holder = Take();
    AppRootObject& player = *holder->GetRootObject();
    const auto card = player.GetNameToObject(CARD);
    card->Play("Close", 0.4f);
    // The two requests are handled together in CheckRequest, the reset first. In the other order
    // the rewind would come after the play and could spoil its start at 0.2 s.
    card->request->SetResetAnimation("Close");
    card->request->SetPlayAnimation("Open", 0.2f);
    card->CheckRequest(player);
    EXPECT_EQ(card->cur_anim_name, "Open");
    EXPECT_NEAR(card->GetAnimationTime(), 0.2f, 1e-6);
    EXPECT_TRUE(card->is_play);
    // Handled requests are cleared, so the next check does not play "Open" again.
    EXPECT_FALSE(card->request->IsRequest());
}

TEST_F(Seq2DPlayer, EmptySoundLabelsGiveNoLabel) {
    const Array<std::string> labels({"", "", "", "", ""});
    EXPECT_EQ(AppRootObject::GetSoundLabel(labels, 4), "");
    // Labels are counted from slot 1. A count of 3 covers slots 1 to 3 and leaves only "se_b"; a
    // count of 9 is cut to 4 and brings in "se_d". Empty slots are passed over.
    const Array<std::string> some({"", "", "se_b", "", "se_d"});
    // The label is drawn at random, so both must turn up over the 40 draws. If the two are equally
    // likely, the chance of missing one is about 1 in 5 × 10^11.
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(AppRootObject::GetSoundLabel(some, 3), "se_b");
        drawn.insert(AppRootObject::GetSoundLabel(some, 9)); // No more than four count.
    }
    EXPECT_EQ(drawn, std::set<std::string>({"se_b", "se_d"}));
}

TEST_F(Seq2DPlayer, HoldersOfOnePathSharePlayersInTurn) {
    const auto first = Take();
    const auto second = Take();
    AppRootObject* first_player = first->GetRootObject();
    // Two holders in use at the same time do not share a player, though their path is the same.
    ASSERT_NE(first_player, second->GetRootObject());
    first->SetCommandTriggerFunc(
        "Main", 1, Bind(owner, [this](AppRootObject&, float, const CommandRef&) { marks.push_back(-1); }));
    first->Dispose();
    second->Dispose();
    EXPECT_EQ(first->GetRootObject(), nullptr) << "a holder lets go of the player it gave back";

    const auto third = Make<App2DAnimSeqObjectBase>();
    third->Create(SampleProduction::SEQUENCE);
    // Players given back are lent out again in the order of their return, so the third holder gets
    // the first one's.
    EXPECT_EQ(third->GetRootObject(), first_player);
    // The reused player is already loaded, so the third holder has no loading to wait for.
    EXPECT_TRUE(third->IsLoaded());
    first->PlayAnimation("Main");
    EXPECT_FALSE(third->IsPlaying()) << "the old holder cannot reach it";
    // Giving a player back strips its callbacks; otherwise the function set above for "Main" would
    // run for the new holder.
    EXPECT_EQ(first_player->GetCommandTrigger("Main")->func_list.Length(), 0) << "the old callbacks went";

    AppRootObjectCache::ClearCache();
    // Clearing the cache also takes the player from a holder that is still using it, so
    // GetRootObject can turn null between two calls.
    EXPECT_EQ(third->GetRootObject(), nullptr);
    EXPECT_EQ(AppRootObjectCache::GetCachedCount(SampleProduction::SEQUENCE), 0);
    const auto fourth = Make<App2DAnimSeqObjectBase>();
    fourth->Create(SampleProduction::SEQUENCE);
    EXPECT_FALSE(fourth->IsLoaded()) << "a new player loads again";
}

// Adds nothing to the base; it only gives the cache a second type to be asked for.
class OtherProduction : public AppProductionSectionControllerBase {};

TEST_F(Seq2DPlayer, TheCacheKeepsOneControllerOfTheKindAskedFor) {
    const auto first = AppRootObjectCache::GetController<SampleProduction>();
    // Asking again for the same type gives back the same controller, with whatever state it has.
    EXPECT_EQ(AppRootObjectCache::GetController<SampleProduction>(), first);
    first->Initialize();
    EXPECT_TRUE(first->HasTask());
    const auto other = AppRootObjectCache::GetController<OtherProduction>();
    // The two types are unrelated to each other, so the pointers are compared as pointers to their
    // common base.
    EXPECT_NE(other.get(), static_cast<AppProductionSectionControllerBase*>(first.get()));
    EXPECT_FALSE(first->HasTask()) << "the first was disposed";
}

} // namespace
