/*
 * Checks the data side of the sequences without a screen: editing of the asset's lists, the fixed
 * rules for commands, the list of playing effects and sounds, and the requests made to an object.
 * Assets and records are built in memory, changed through their own methods and read back. Only
 * the playing list tests share state, a vector that collects the deleted handles and has to be
 * cleared before each group of checks.
 */
#include <gtest/gtest.h>

#include "anim/seq2d/AppObjectRequest.h"
#include "anim/seq2d/AppPlayingList.h"
#include "engine/scene/Asset.h"

namespace {

using namespace App2DAnimSeq;

std::vector<std::string> NamesOf(const App2DAnimSeqRootObjectScriptable& root) {
    std::vector<std::string> names;
    for (const auto& each : root.animation) names.push_back(each->name);
    return names;
}

std::shared_ptr<AppAnimationParam> Named(std::string name) {
    auto animation = std::make_shared<AppAnimationParam>();
    animation->name = std::move(name);
    return animation;
}

TEST(Seq2DAsset, EditingKeepsOrderAndIgnoresPlacesOutside) {
    const auto root = CreateAsset<App2DAnimSeqRootObjectScriptable>();
    // A null animation is refused with -1 and takes no place, as the list of three below confirms.
    EXPECT_EQ(root->AddAnimation(nullptr), -1);
    for (const char* name : {"A", "B", "C"}) root->AddAnimation(Named(name));
    // None of these three changes anything: the first cannot go up, the last cannot go down, and
    // index 3 lies just past the end.
    root->UpAnimation(0);
    root->DownAnimation(2);
    root->DelAnimation(3);
    EXPECT_EQ(NamesOf(*root), std::vector<std::string>({"A", "B", "C"}));
    // Moving "A" down gives B, A, C; moving the entry at 2 up then gives B, C, A.
    root->DownAnimation(0);
    root->UpAnimation(2);
    EXPECT_EQ(NamesOf(*root), std::vector<std::string>({"B", "C", "A"}));
    root->DelAnimation(1);
    EXPECT_EQ(NamesOf(*root), std::vector<std::string>({"B", "A"}));
    EXPECT_EQ(root->GetAnimationIndex("A"), 1);
    EXPECT_EQ(root->GetAnimation(-1), nullptr);
    EXPECT_EQ(root->GetAnimation(2), nullptr);
    EXPECT_EQ(root->AddObject2D(), 0);
    // The count itself is one past the last valid index, so nothing is deleted.
    root->DelObject2D(root->Object2DNum());
    EXPECT_EQ(root->Object2DNum(), 1);
}

TEST(Seq2DAsset, GeneratedNamesCountInOnePass) {
    const struct {
        std::vector<std::string> present;
        std::string made;
    } cases[] = {
        {{}, "Test_Animation00"},
        {{"Test_Animation00", "Test_Animation01"}, "Test_Animation02"},
        {{"Test_Animation01", "Test_Animation00"}, "Test_Animation01"},
        {{"Main", "Test_Animation00x"}, "Test_Animation00"},
    };
    // The number rises only when the pass meets the name it would make at that moment. With 01
    // listed before 00, the pass goes by 01 while still at 0, then meets 00 and rises to 1, so the
    // result is "Test_Animation01". Only whole names match, so "Test_Animation00x" does not raise
    // it.
    for (const auto& each : cases) {
        const auto root = CreateAsset<App2DAnimSeqRootObjectScriptable>();
        for (const std::string& name : each.present) root->AddAnimation(Named(name));
        EXPECT_EQ(root->GetAnimation(root->AddAnimation())->name, each.made);
    }
}

TEST(Seq2DAsset, ACommandIsClearedCopiedAndFlaggedByFixedRules) {
    AppCommandParam cleared;
    EXPECT_EQ(cleared.Vec(eCmdVecIdx::Scl), Vector3::ONE);
    EXPECT_EQ(cleared.Vec(eCmdVecIdx::Pos), Vector3::ZERO);
    EXPECT_EQ(cleared.Vec(eCmdVecIdx::Extr), Vector3::ZERO);
    // The flag number wraps at 32 bits: 33 sets bit 1, which gives the value 2.
    cleared.SetFlag(33, true);
    EXPECT_TRUE(cleared.CheckFlag(1));
    EXPECT_EQ(cleared.flag, 2);

    AppCommandParam short_one;
    short_one.id = eCmdId::SE;
    // The source has only three strings, while the copy holds an old one in slot 4. Lengthening
    // the source first lets the copy overwrite every slot, so nothing old remains.
    short_one.prm_s = Array<std::string>({"2D/A", "se_a", "se_b"});
    AppCommandParam copy;
    copy.prm_s[4] = "old";
    copy.Copy(&short_one);
    EXPECT_EQ(short_one.prm_s.Length(), CMD_PRM_S_COUNT) << "the source is lengthened first";
    EXPECT_EQ(copy.id, eCmdId::SE);
    EXPECT_EQ(copy.Str(eCmdStrIdx::Label2), "se_b");
    EXPECT_EQ(copy.Str(eCmdStrIdx::Path), "");

    AppCommandParam broken;
    // One null array stops the whole copy, not just that array, so the id keeps its earlier value
    // too.
    broken.prm_v = nullptr;
    copy.Copy(&broken);
    EXPECT_EQ(copy.id, eCmdId::SE) << "a source without an array copies nothing";
}

TEST(Seq2DAsset, ACommandListSharesItsRecords) {
    const auto list = CreateAsset<App2DAnimSeqCommandScriptable>();
    list->command = nullptr;
    EXPECT_EQ(list->Add(nullptr), -1);
    EXPECT_EQ(list->Add(std::make_shared<AppCommandParam>()), 0) << "a missing array starts anew";
    EXPECT_EQ(list->GetCommand(-1), nullptr);
    EXPECT_EQ(list->GetCommand(list->CommandNum()), nullptr);
    const auto copy = CreateAsset<App2DAnimSeqCommandScriptable>();
    copy->Copy(list.Get());
    // These are pointers to the same record: a change to a command through one list shows in the
    // other.
    EXPECT_EQ(copy->GetCommand(0), list->GetCommand(0));
}

/// The effects or sounds that the list deleted, in order.
std::vector<int> deleted;

// A plain function cannot capture a local vector, so the handles go into one at namespace level.
void Delete(int handle) {
    deleted.push_back(handle);
}

TEST(Seq2DPlayingList, EachClearTakesOnlyWhatIsFlaggedForIt) {
    const CommandRef first = std::make_shared<AppCommandParam>();
    const CommandRef second = std::make_shared<AppCommandParam>();
    AppAudioList list(&Delete);
    // Handle 1 carries no flag and outlives each flagged clear below; only DeleteAll takes it.
    list.Add(first, 1, {});
    list.Add(first, 2, {eClearFlag::OnPlay, eClearFlag::OnSkip});
    list.Add(first, 3, {eClearFlag::Revert});
    list.Add(second, 4, {eClearFlag::Revert, eClearFlag::OnPlay});
    list.Add(second, 5, {eClearFlag::OnPlay});

    deleted.clear();
    // Taking the flag off 5 leaves 4 as the only handle that ClearOnPlay can still find once the
    // skip has removed 2.
    list.ChangeClearFlag(5, eClearFlag::OnPlay, false);
    list.ClearOnSkip();
    EXPECT_EQ(deleted, std::vector<int>({2}));
    list.ClearOnPlay();
    EXPECT_EQ(deleted, std::vector<int>({2, 4})) << "2 went already, and 5 was let off";
    // Revert goes by command as well as by flag: of the handles of `first`, 3 has the flag and 1
    // does not. A command that the list does not know changes nothing.
    list.ClearRevertFromCommand(first);
    EXPECT_EQ(deleted, std::vector<int>({2, 4, 3}));
    list.ClearRevertFromCommand(std::make_shared<AppCommandParam>());
    EXPECT_EQ(list.CountOf(first), 1);

    list.Add(first, 6, {});
    deleted.clear();
    // What is left is 1 and 6 under `first` and 5 under `second`. Each command's handles go from
    // the last to the first, hence 6, 1, 5.
    list.DeleteAll([&](const CommandRef& command) { return command == first || command == second; });
    EXPECT_EQ(deleted, std::vector<int>({6, 1, 5})) << "by command, the last handle first";
    EXPECT_EQ(list.CountOf(first), 0);

    list.Add(second, 7, {eClearFlag::OnPlay});
    deleted.clear();
    list.Clear();
    // The second clear finds nothing left, so 7 is deleted just once.
    list.ClearOnPlay();
    EXPECT_EQ(deleted, std::vector<int>({7}));
}

TEST(Seq2DRequest, ValuesCopyWithoutBitsAndLayersExcludeEachOther) {
    AppObjectRequest request;
    EXPECT_EQ(request.scl, Vector3::ONE);
    request.SetLayer2D(true);
    // The later call wins: asking for the back layer withdraws the request for the front.
    request.SetLayer2D(false);
    EXPECT_FALSE(request.IsRequest(eRequestType::Layer_2DFront));
    EXPECT_TRUE(request.IsRequest(eRequestType::Layer_2DBack));
    request.SetResetAnimation("Open");
    request.SetResetAnimation("Open");
    // The same name asked for twice is kept twice; the list does not merge duplicates.
    EXPECT_EQ(request.reset_animations.GetCount(), 2);
    EXPECT_TRUE(request.IsRequest(8 + 32));

    AppObjectRequest other;
    other.SetPosition({1, 2, 3});
    // The values are overwritten even where the source requested nothing, so the position returns
    // to zero. The request bits are left alone, so Position stays requested and AnimReset does not
    // come across.
    other.Copy(&request);
    EXPECT_EQ(other.pos, Vector3::ZERO);
    EXPECT_EQ(other.reset_animations.GetCount(), 2);
    EXPECT_TRUE(other.IsRequest(eRequestType::Position)) << "its own bits stay";
    EXPECT_FALSE(other.IsRequest(eRequestType::AnimReset));
}

} // namespace
