/*
 * Checks that print::DialogLookupPrompts shows lookup failures and questions as message boxes,
 * with ScriptedDialogs supplying each answer and recording each request for inspection.
 */
#include "print/lookupdialogs.h"

#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

using Height = data::LookupPrompts::HeightAnswer;
using CourseTime = data::LookupPrompts::CourseTimeAnswer;

TEST(LookupDialogs, FailuresAreInformationBoxes)
{
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("In Get_Judge -- Judge not found;    ABORTING "));
    print::DialogLookupPrompts prompts;
    prompts.inform(QStringLiteral("In Get_Judge -- Judge not found;    ABORTING "));
    ASSERT_EQ(1, dialogs.messages().size());
    // A failure gets an information icon and sets no buttons or title of its own.
    EXPECT_EQ(MessageIcon::Information, dialogs.messages()[0].icon);
    EXPECT_TRUE(dialogs.messages()[0].buttons.isEmpty());
    EXPECT_TRUE(dialogs.messages()[0].title.isEmpty());
}

TEST(LookupDialogs, QuestionsOfferTheirTwoAnswers)
{
    ScriptedDialogs dialogs;
    // Answers are queued in order, one per box, so each question is asked twice in order to reach
    // both of its answers.
    dialogs.expectMessage("height?", "Ignore").expectMessage("height?", "Abort");
    dialogs.expectMessage("time?", "Continue").expectMessage("time?", "Abort");
    print::DialogLookupPrompts prompts;
    EXPECT_EQ(Height::Ignore, prompts.askHeight("height?"));
    EXPECT_EQ(Height::Abort, prompts.askHeight("height?"));
    EXPECT_EQ(CourseTime::Continue, prompts.askCourseTime("time?"));
    EXPECT_EQ(CourseTime::Abort, prompts.askCourseTime("time?"));

    ASSERT_EQ(4, dialogs.messages().size());
    // The height box lists Abort first and the course-time box lists it second, so the escape
    // indices 0 and 1 both land on Abort.
    EXPECT_EQ(QStringList({"Abort", "Ignore"}), dialogs.messages()[0].buttons);
    EXPECT_EQ(QStringList({"Continue", "Abort"}), dialogs.messages()[2].buttons);
    // Closing either box stops: Esc stands for Abort.
    EXPECT_EQ(0, dialogs.messages()[0].escapeButton);
    EXPECT_EQ(1, dialogs.messages()[2].escapeButton);
    for (const MessageRequest& m : dialogs.messages())
        EXPECT_EQ(MessageIcon::Question, m.icon);
}
