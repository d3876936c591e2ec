#pragma once

#include "data/clubfiles.h"
#include "platform/ui/dialogs.h"

namespace setup {

// The renaming of results and course-time files asks and warns through the Dialogs service.
inline data::ClubRenameAsk clubRenameDialogs()
{
    return {[](const QString& question) {
                return Dialogs::current().message(question, MessageIcon::Question,
                                                  {QStringLiteral("Yes"), QStringLiteral("No")})
                    == QStringLiteral("Yes");
            },
            [](const QString& warning) { Dialogs::current().warning(warning); }};
}

} // namespace setup
