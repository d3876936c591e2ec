/*
 * Answers the look-up prompts with message boxes from Dialogs::current(). The caption of the
 * button pressed is turned into the answer enum.
 */
#include "print/lookupdialogs.h"

#include "platform/ui/dialogs.h"

namespace print {

void DialogLookupPrompts::inform(const QString& text)
{
    Dialogs::current().message(text, MessageIcon::Information);
}

DialogLookupPrompts::HeightAnswer DialogLookupPrompts::askHeight(const QString& text)
{
    // Closing the box is no answer to go on with: it abandons like Abort.
    const QString answer = Dialogs::current().message(
        {.icon = MessageIcon::Question, .text = text, .buttons = {QStringLiteral("Abort"), QStringLiteral("Ignore")},
         .escapeButton = 0});
    // Any answer other than "Ignore" gives Abort, including Escape, which maps to button 0.
    return answer == QLatin1String("Ignore") ? HeightAnswer::Ignore : HeightAnswer::Abort;
}

DialogLookupPrompts::CourseTimeAnswer DialogLookupPrompts::askCourseTime(const QString& text)
{
    // Escape maps to button 1, Abort. Any answer other than "Continue" gives Abort.
    const QString answer = Dialogs::current().message(
        {.icon = MessageIcon::Question, .text = text, .buttons = {QStringLiteral("Continue"), QStringLiteral("Abort")},
         .escapeButton = 1});
    return answer == QLatin1String("Continue") ? CourseTimeAnswer::Continue : CourseTimeAnswer::Abort;
}

} // namespace print
