#pragma once

#include <QString>

// How the class key look-ups and the catalogue and scribe builds speak to the user. The
// data layer shows nothing itself: the program hands in an implementation that puts up
// message boxes (print/lookupdialogs.h), tests a recording double. Texts come as stored,
// ";" standing for a line break.
namespace data {

class LookupPrompts
{
public:
    virtual ~LookupPrompts() = default;

    // An information box with OK: a look-up that failed and stops its caller.
    virtual void inform(const QString& text) = 0;

    // A jump height missing from the ring's height order: Abort abandons the caller's whole
    // operation, Ignore files the dog under height position "9".
    enum class HeightAnswer { Abort, Ignore };
    virtual HeightAnswer askHeight(const QString& text) = 0;

    // A course time missing: Continue goes on without it, Abort stops the caller.
    enum class CourseTimeAnswer { Continue, Abort };
    virtual CourseTimeAnswer askCourseTime(const QString& text) = 0;
};

} // namespace data
