#pragma once

#include <QString>

// The tool tip of a command whose window is still to be built: the menu items and buttons
// stay visible but disabled, and say what they wait for.
inline QString notAvailableYet(const QString& pending)
{
    return QStringLiteral("Not available yet: ") + pending + QStringLiteral(" still to come");
}
