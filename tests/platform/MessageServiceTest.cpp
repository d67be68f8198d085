/*
 * Checks that a RecordingMessageService, once installed, answers msgAsk first from its scripted
 * answers and then with answers that make msgAsk true and msgInfo return Ok, while recording each
 * message's text, icon, title and answer.
 */
#include "platform/MessageService.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MessageService, RecordingServiceAnswersFromItsScriptThenByButtons)
{
    auto rec = std::make_shared<RecordingMessageService>();
    // install returns the service it replaces, which is put back at the end so other tests keep
    // theirs.
    auto previous = MessageService::install(rec);
    rec->answerNext(MsgAnswer::No);
    EXPECT_FALSE(msgAsk("Desea salir del Programa"));
    EXPECT_TRUE(msgAsk("Desea salir del Programa"));
    EXPECT_EQ(msgInfo("El cliente se ingresó con éxito"), MsgAnswer::Ok);
    ASSERT_EQ(rec->records().size(), 3u);
    EXPECT_EQ(rec->records()[0].answer, MsgAnswer::No);
    EXPECT_EQ(rec->records()[2].icon, MsgIcon::Information);
    EXPECT_EQ(rec->records()[2].title, "Dravona");
    EXPECT_EQ(rec->texts().last(), QString::fromUtf8("El cliente se ingresó con éxito"));
    MessageService::install(previous);
}
