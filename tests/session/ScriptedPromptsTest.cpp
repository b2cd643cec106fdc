// The scripted prompts must fail loudly: a test that forgets a prompt may not pass silently.
#include "ScriptedPrompts.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace zq::test {
namespace {

TEST(ScriptedPrompts, UnexpectedPromptFailsWithItsDetailsAndIsAnsweredSafely) {
    ScriptedPrompts prompts;
    Answer answer = Answer::Yes;
    // The failure message must carry the caption and text, so a test that forgot the prompt can be
    // traced.
    EXPECT_NONFATAL_FAILURE(
        answer = prompts.askYesNoCancel(QStringLiteral("cap"), QStringLiteral("really?")),
        "unexpected question [caption \"cap\", text \"really?\"]");
    // An unexpected question gets Cancel.
    EXPECT_EQ(answer, Answer::Cancel);

    prompts.expectMessage();
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.filter = QStringLiteral("f|*.f||");
    // Starts holding a value, so the check below proves chooseFile returned nullopt.
    std::optional<ChosenFile> chosen = ChosenFile{};
    // The save dialog does not match the queued message, so it fails without consuming it.
    EXPECT_NONFATAL_FAILURE(chosen = prompts.chooseFile(request),
                            "unexpected save dialog [filter \"f|*.f||\"");
    EXPECT_EQ(chosen, std::nullopt);
    EXPECT_EQ(prompts.pending(), 1u); // the message is still expected
    prompts.showMessage(QStringLiteral("m"));
    EXPECT_TRUE(prompts.allConsumed());

    // Every prompt is logged in call order, expected or not: the question, the dialog, then the
    // message.
    ASSERT_EQ(prompts.log().size(), 3u);
    EXPECT_FALSE(prompts.log()[0].expected);
    EXPECT_FALSE(prompts.log()[1].expected);
    EXPECT_TRUE(prompts.log()[2].expected);
}

TEST(ScriptedPrompts, WrongTextAndLeftoversFail) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("right"));
            prompts.showMessage(QStringLiteral("wrong"));
        },
        "the script expected \"right\"");
    // The leftover is reported only when `prompts` goes out of scope at the block's end, which is
    // why it lives inside the macro.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            prompts.expectOpenFile(std::nullopt);
        },
        "scripted open dialog was never asked for");
}

TEST(ScriptedPrompts, FileDialogsAnswerThePathAndItsName) {
    ScriptedPrompts prompts;
    prompts.expectOpenFile(QStringLiteral("/a/b/c.dat")).expectSaveFile(std::nullopt);
    FileDialogRequest open;
    const auto chosen = prompts.chooseFile(open);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, QStringLiteral("/a/b/c.dat"));
    // fileName is the last component of the scripted path.
    EXPECT_EQ(chosen->fileName, QStringLiteral("c.dat"));
    FileDialogRequest save;
    save.kind = FileDialogRequest::Kind::Save;
    EXPECT_EQ(prompts.chooseFile(save), std::nullopt);
    EXPECT_EQ(prompts.log(PromptKind::SaveFile).size(), 1u);
}

} // namespace
} // namespace zq::test
