#include "reply_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tvnserver {
namespace {

TEST(ReplyScript, MalformedScriptsAreRefusedWithTheReason) {
    struct Case {
        const char* script;
        const char* reason;
    } cases[] = {
        {"", "no ANSWER"},
        {"REPLY 300\n\n", "REPLY before the first ANSWER"},
        {"ANSWER twice\nREPLY 300\n\n", "expected ANSWER once|always [close]"},
        {"ANSWER once\n", "an ANSWER without REPLY"},
        {"ANSWER once\nREPLY 300\nName:x\n", "reply 300 has no empty line after its headers"},
        {"ANSWER once\nREPLY 203 10\n\nshort", "reply 203 has fewer body bytes than it says"},
        {"ANSWER once\nREPLY 203 -1\n\n", "bad body size -1"},
        {"ANSWER always\nREPLY 300\n\nANSWER once\nREPLY 300\n\n",
         "an \"always\" answer must be the last one"},
        {"ANSWER once\nREPLY 203 @missing.bin\n\n", "cannot read /nowhere/missing.bin"},
        {"ANSWER once\nREPLY 300\n\nstray\n", "unexpected line at byte 23"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseReplyScript(c.script, "/nowhere", error)) << c.script;
        EXPECT_EQ(error, c.reason) << c.script;
    }
}

TEST(ReplyScript, BodyFromAFileAndDefaultsOnlyWhereTheScriptIsSilent) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    std::ofstream(folder / "scripted-body.bin", std::ios::binary) << "BODY";
    std::string error;
    auto answers =
        ParseReplyScript("ANSWER once close\nREPLY 203 @scripted-body.bin\nResponse-To:9\n\n",
                         folder.string(), error);
    std::filesystem::remove(folder / "scripted-body.bin");
    ASSERT_TRUE(answers) << error;
    ASSERT_EQ(answers->size(), 1u);
    EXPECT_TRUE((*answers)[0].close);
    EXPECT_EQ(ScriptedBytes((*answers)[0].replies[0],
                            {{"Response-To", "1"}, {"Client-Cookie", "Fetch Files"}}),
              "203\r\nClient-Cookie:Fetch Files\r\nResponse-To:9\r\nContent-Length:4\r\n\r\nBODY");
}

}  // namespace
}  // namespace tvnserver
