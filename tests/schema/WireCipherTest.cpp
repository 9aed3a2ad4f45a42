/*
 * Compares the wire cipher with the openssl command on the same key and text, then tries its edge
 * cases.
 */
#include "schema/WireCipher.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/ClientSettings.h"
#include "base/Format.h"

TEST(WireCipher, AgreesWithTheOpensslCommand) {
    const std::string text = R"({"result_code":"S0000"})";
    const TemporaryFolder folder;
    // The text has 23 bytes, so 9 zero bytes fill it to two blocks; openssl adds no padding in CFB
    // mode.
    ASSERT_TRUE(WriteFile(folder.GetPath() / "plain", text + std::string(32 - text.size(), '\0')));

    std::string key;
    // The command takes its key in hex, while the setting holds plain characters.
    for (const char c : ClientSettings::Get().Text("network.cipher_key")) key += FormatNumber(int(c), "X2");
    const std::string command = Format("openssl enc -aes-128-cfb -a -A -K {0} -iv {1} -in {2}/plain -out {2}/body", key,
                                       ClientSettings::Get().Text("network.cipher_iv"), folder.GetPath().string());
    ASSERT_EQ(std::system(command.c_str()), 0);

    const std::string body = ReadFile(folder.GetPath() / "body").value();
    EXPECT_EQ(WireCipher::FromSettings().EncodeBody(text), body);
    // Decoding puts up with the line end and drops the zero bytes.
    EXPECT_EQ(WireCipher::FromSettings().DecodeBody(body + "\n"), text);
}

TEST(WireCipher, WholeBlocksGetNoPaddingAndBrokenBodiesAreRefused) {
    const WireCipher cipher = WireCipher::FromSettings();
    EXPECT_EQ(cipher.Encrypt(std::string(16, 'a')).size(), 16u);
    EXPECT_EQ(cipher.EncodeBody(""), "");
    // QUJD is sound base64 but gives three bytes, which make no whole block.
    for (const char* body : {"<html>", "QUJD", "QQ=Q", "====", "QUJ"})
        EXPECT_EQ(cipher.DecodeBody(body), std::nullopt) << body;
}
