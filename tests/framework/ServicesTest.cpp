/*
 * Checks the framework's small services: ciphers and checksums against the openssl command or
 * known values, then arithmetic, speed rates, caches, layers, view port, materials and event
 * delegates against numbers worked out by hand. Several of them are singletons or keep global
 * state, so the tests use tags and names of their own. Where something is destroyed or loaded
 * asynchronously, the test runs the frame loop before it looks at the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Digest.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "framework/camera/vqViewPort.h"
#include "framework/gui/vqLayerManager.h"
#include "framework/object/vqResource.h"
#include "framework/object/vqSceneObjectCache.h"
#include "framework/util/vqCryptography.h"
#include "framework/util/vqMaterial.h"
#include "framework/util/vqMath.h"
#include "framework/util/vqRandom.h"
#include "framework/vqEngine.h"
#include "framework/vqEventDelegate.h"
#include "framework/vqSpeedRate.h"

using vqCryptography::vqAES;

namespace {

// Passes input and output through files in a temporary folder, so binary data survives the shell.
// It needs openssl on the path; a failed run is reported as a test failure and the function still
// returns what it can read, or nothing.
Bytes RunOpenSsl(const std::string& arguments, ByteView input) {
    const TemporaryFolder folder;
    EXPECT_TRUE(WriteFile(folder.GetPath() / "in", input));
    EXPECT_EQ(std::system(Format("cd {0} && openssl {1} <in >out", folder.GetPath().string(), arguments).c_str()), 0);
    return ReadFile(folder.GetPath() / "out").value_or("");
}

TEST(Ciphers, AgreeWithTheOpensslCommand) {
    const std::string key = "0123456789abcdef";
    const std::string iv = "fedcba9876543210";
    // The length is no multiple of the 16-byte block, so the padding matters: 21 bytes are filled
    // up with 11 to make 32.
    const std::string text = "twenty-one bytes long";
    const std::string arguments = Format("-K {0} -iv {1}", ToHex(key), ToHex(iv));

    const Bytes cbc = vqAES::Encrypt(text, key, iv, 128, 128, vqAES::ePadding::PKCS7, CipherMode::CBC);
    EXPECT_EQ(cbc, RunOpenSsl("enc -aes-128-cbc " + arguments, text));
    EXPECT_EQ(vqAES::Decrypt(cbc, key, iv, 128, 128, vqAES::ePadding::PKCS7, CipherMode::CBC), text);
    // The command adds no padding in CFB mode, so the 11 zero bytes that ePadding::Zeros appends
    // are put into its input by hand.
    EXPECT_EQ(vqAES::Encrypt(text, key, iv, 128, 128, vqAES::ePadding::Zeros, CipherMode::CFB),
              RunOpenSsl("enc -aes-128-cfb " + arguments, text + Bytes(11, '\0')));
    EXPECT_EQ(vqHash::vqMD5::ConvertToString(text), ToHex(RunOpenSsl("dgst -md5 -binary", text)));

    // PKCS7 filled the block with eleven bytes of value 11, while ANSI X9.23 expects zeros before
    // the final count, so the padding is rejected. The key below has 5 bytes where 128 bits need
    // 16.
    EXPECT_THROW(vqAES::Decrypt(cbc, key, iv, 128, 128, vqAES::ePadding::ANSIX923, CipherMode::CBC), CipherError);
    EXPECT_THROW(vqAES::Encrypt(text, "short", iv, 128, 128, vqAES::ePadding::PKCS7, CipherMode::CBC), CipherError);

    vqCryptography::vqCRC32 crc;
    crc.Update("1234");
    // Offset 2 and length 5 pick "56789", so the two updates together cover "123456789", whose
    // CRC-32 is the well-known check value.
    EXPECT_EQ(crc.Update("__56789", 2, 5), 0xcbf43926);
}

TEST(Numbers, KeepTheirQuirksAndDoNotOverflow) {
    using Generator = vqRandom::vqEngineGenerator;
    EXPECT_EQ(vqMath::Cos(90), 0);
    // Not the -1 that usual rounding gives. Callers get this result, so the test pins it down.
    EXPECT_EQ(vqMath::RoundToInt(-1.2f), 0);
    EXPECT_NEAR(vqMath::TimeDecay(1, 5), 2 / PI, 1e-3);
    EXPECT_EQ(Generator::Next(5, 5), 5);
    // The span up to the largest int must not wrap round to a negative result.
    EXPECT_GE(Generator::Range(1, std::numeric_limits<int>::max()), 1);
    EXPECT_THAT(Generator::Range(5000.0f, 6000.0f), testing::AllOf(testing::Ge(5000), testing::Le(6000)));
}

TEST(vqSpeedRate, CountsTheGlobalRateInEveryGroupAndTurnsFactorsPerFrameIntoFactorsForThisFrame) {
    using enum vqSpeedRate::eType;
    vqSpeedRate::SetRate(Player, 0.5f);
    vqSpeedRate::SetRate(All, 0.5f);
    EXPECT_EQ(vqSpeedRate::GetRate(Player), 0.25f);
    EXPECT_EQ(vqSpeedRate::GetRate(Enemy), 0.5f);
    // The group All is multiplied by the global rate like the others, so its 0.5 counts twice: 0.5
    // × 0.5 = 0.25. Enemy has no rate of its own and gets 1 × 0.5.
    EXPECT_EQ(vqSpeedRate::GetRate(All), 0.25f);

    // A frame twice as long as the target's.
    vqEngine::vqApplication::SetTargetFrameRate(30);
    Clock::SetTimeScale(2);
    FrameLoop::Run(1);
    // At 30 frames a second and time scale 2 the frame lasts 1/15 s, and Enemy's rate of 0.5 makes
    // that 1/30. With the flag set the time scale is left out: 1/30 × 0.5 = 1/60.
    EXPECT_FLOAT_EQ(vqSpeedRate::GetDeltaTime(Enemy), 1.0f / 30);
    EXPECT_FLOAT_EQ(vqSpeedRate::GetDeltaTime(Enemy, true), 1.0f / 60);
    // The factor is raised to the target's frame time over this frame's, here one half and hence
    // the square root, and then multiplied by Player's rate of 0.25.
    EXPECT_FLOAT_EQ(vqSpeedRate::GetFpsRate(0.9f, Player), std::sqrt(0.9f) * 0.25f);

    vqSpeedRate::Initialize();
    EXPECT_EQ(vqSpeedRate::GetRate(All), 1);
}

TEST(vqResource, ForgetsThePathThatEnteredFirstHoweverOftenItWasRead) {
    constexpr int TAG = 9;
    // Room for two paths under this tag. The second read of Ui does not renew its place, so Unlit
    // pushes out Ui and not Toon.
    vqResource::GetInstance().AddCacheDirectory({{TAG, 2}});
    for (const char* path : {"Shaders/Ui", "Shaders/Toon", "Shaders/Ui", "Shaders/Unlit"})
        vqResource::Load<Shader>(path, false, TAG);
    EXPECT_FALSE(vqResource::IsCache(TAG, "Shaders/Ui"));
    EXPECT_TRUE(vqResource::IsCache(TAG, "Shaders/Toon"));

    const auto owner = Make<Shared>();
    // The optional tells "never called back" from "called back with a null shader"; a failed load
    // must do the latter and log a fault that names the path.
    std::optional<Ref<Shader>> answer;
    vqResource::LoadAsync<Shader>("Shaders/None", Bind(owner, [&](Ref<Shader> shader) { answer = shader; }));
    FrameLoop::Run(2);
    EXPECT_EQ(answer, std::optional(Ref<Shader>()));
    EXPECT_THAT(Log::TakeFaults(), testing::ElementsAre(testing::HasSubstr("Shaders/None")));
}

TEST(vqSceneObjectCache, DestroysTheFirstToMakeRoom) {
    vqSceneObjectCache::GetInstance().AddCacheDirectory({{3, 2}});
    const Ref<SceneObject> objects[] = {SceneObject::Create(), SceneObject::Create(), SceneObject::Create()};
    for (const Ref<SceneObject> object : objects) vqSceneObjectCache::Regist(3, "row", object);
    // Directory 4 was never added, so nothing is stored and no handle is given out.
    EXPECT_EQ(vqSceneObjectCache::Regist(4, "row", objects[0]), vqSceneObjectCache::NO_HANDLE);
    EXPECT_EQ(vqSceneObjectCache::GetSceneObject(3, "row"), objects[1]);

    vqSceneObjectCache::Delete();
    FrameLoop::Run(1);
    // The first object went to make room for the third, and Delete() destroyed the third. The
    // second had been handed out by GetSceneObject, and Delete() leaves it alone.
    EXPECT_THAT(objects, testing::ElementsAre(nullptr, testing::IsTrue(), nullptr));
}

TEST(vqLayerManager, KeepsACanvasActiveWhileItHoldsAnything) {
    vqGui::vqLayerManager& layers = vqGui::vqLayerManager::GetInstance();
    const Ref<SceneObject> panel = SceneObject::Create("Panel");
    // The order 7.9 is cut down to 7, not rounded. The canvas is looked up by the layer's name,
    // under "vqLayer/".
    const int64_t handle = layers.Regist("Front", 7.9f, panel, nullptr);
    const Ref<SceneObject> canvas = SceneObject::Find("vqLayer/Front");
    EXPECT_EQ(panel->GetParent(), canvas);
    EXPECT_EQ(canvas->GetComponent<Canvas>()->sorting_order, 7);
    EXPECT_EQ(RectTransform::Of(canvas)->GetRect().Size(), (Vector2{1920, 1080}));

    layers.Delete(handle);
    FrameLoop::Run(1);
    EXPECT_FALSE(panel);
    // The emptied canvas is switched off but not destroyed, so it can still be asked.
    EXPECT_FALSE(canvas->IsActive());
}

TEST(vqViewPort, LetterboxesTheAspectThatFitsBest) {
    // The screen's ratio is 1.25: the square is 0.25 away from it and 16:9 about 0.53, so the
    // square wins. It takes 800 of the 1000 pixels in width, which leaves a bar of 0.1 on either
    // side.
    const vqViewPort view_port({{.ASPECT = {1920, 1080}}, {.ASPECT = {1000, 1000}}}, {1000, 800});
    EXPECT_NEAR(view_port.GetRect().x, 0.1f, 1e-6);
    EXPECT_EQ(view_port.GetRect().height, 1);
}

TEST(vqMaterial, ChangesOnlyTheRenderersOwnMatchingCopies) {
    const Ref<Material> shared = Material::Create(Shader::Find("Unlit"));
    const Ref<SceneObject> object = SceneObject::Create();
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    // "Unl" matches the material and sets 0.5; "Other" matches nothing, so 0.1 is never applied.
    vqMaterial::SetMaterialAlpha(vqMaterial::eType::Model, object, 0.5f, "Unl");
    vqMaterial::SetMaterialAlpha(vqMaterial::eType::Model, object, 0.1f, "Other");

    // Cloned before the original goes, to show that the changed material outlives the object it
    // was made for.
    const Ref<SceneObject> copy = Clone(object);
    Destroy(object);
    FrameLoop::Run(1);
    EXPECT_EQ(vqMaterial::GetMaterialAlpha(vqMaterial::eType::Model, copy), 0.5f);
    EXPECT_EQ(shared->GetColor("_Color").a, 1);
}

struct Bell : Component {
    // Gives the names by which a delegate finds the methods and by which a parameter reads the
    // field.
    static void Describe(Fields<Bell>& fields) {
        fields.Add("STROKES", &Bell::STROKES);
        fields.Method("Ring", &Bell::Ring);
        fields.Method("Strike", &Bell::Strike);
    }

    void Ring() { ++rung; }
    // The second argument is an output: it receives the new total, which the delegate has to carry
    // back into its parameter.
    void Strike(int times, int& total) { total = rung += times; }

    int STROKES = 10;
    int rung = 0;
};

TEST(vqEventDelegate, CallsByNameWithArgumentsAndDropsOneShots) {
    const Ref<Bell> bell = SceneObject::Create()->AddComponent<Bell>();
    vqEventDelegate::List list;
    EXPECT_EQ(vqEventDelegate::Add(list, Bind(bell, &Bell::Ring), true)->ToString(), "Bell/Ring");
    // The same target and method are already in the list, so this adds no second call.
    vqEventDelegate::Add(list, vqEventDelegate(bell, "Ring"));

    vqEventDelegate strike(bell, "Strike");
    strike.PARAMETERS = {Make<vqEventDelegate::Parameter>(bell, "STROKES"), Make<vqEventDelegate::Parameter>()};
    vqEventDelegate::Add(list, strike);
    vqEventDelegate::Execute(list);
    vqEventDelegate::Execute(list);
    // The first pass rings once and strikes 10, which makes 11. The one-shot is then gone, and the
    // second pass strikes 10 more, which makes 21. The local delegate sees the result because its
    // parameters are shared with the entry in the list.
    EXPECT_EQ(std::any_cast<int>(strike.PARAMETERS[1]->Getvalue()), 21);

    // Text cannot become the int that Strike takes. Execute still returns true, since the method
    // was found, but the method is not run and the count stays at 21.
    strike.PARAMETERS[0]->Setvalue(std::string("no number"));
    EXPECT_TRUE(strike.Execute());
    EXPECT_EQ(bell->rung, 21);
    EXPECT_FALSE(vqEventDelegate(bell, "Unknown").Execute());
}

} // namespace
