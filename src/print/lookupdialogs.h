#pragma once

#include "data/lookupprompts.h"

// The program's answer to the look-ups' questions: message boxes through
// Dialogs::current(), so window tests script them like any other box.
namespace print {

class DialogLookupPrompts : public data::LookupPrompts
{
public:
    void inform(const QString& text) override;          // information, OK
    HeightAnswer askHeight(const QString& text) override;             // question, Abort / Ignore
    CourseTimeAnswer askCourseTime(const QString& text) override;     // question, Continue / Abort
};

} // namespace print
