/*
 * Starts the program in a fixed order. It sets the application's name, version and desktop file
 * name, then runs a single-instance check that ends a second copy with exit code 0 before any
 * table is touched. It then makes the program folders current, creates the data module and shows
 * the main window. The check for AGX's member and dog files is queued for when the event loop
 * starts, and the loop's result is the exit code.
 */
#include "app/startup.h"

#include "app/mainform.h"
#include "data/agxfiles.h"
#include "data/dmod.h"
#include "platform/system/programfolders.h"
#include "platform/system/singleinstance.h"
#include "platform/system/version.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"

#include <QApplication>
#include <QTimer>

void preferXcbPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

std::unique_ptr<TDmod> createDataModule(const ProgramFolders& folders)
{
    auto dmod = std::make_unique<TDmod>(folders);
    runGuarded([&] { dmod->DmodCreate(); });
    return dmod;
}

void reportMissingAgxTables(const ProgramFolders& folders)
{
    const QStringList missing = data::missingAgxTables(folders);
    if (!missing.isEmpty())
        Dialogs::current().warning(data::missingAgxTablesMessage(missing, folders.agxdata()),
                                   QStringLiteral("AGX Files Missing"));
}

int runVelmora(QApplication& app)
{
    app.setApplicationName(kProgramTitle);
    app.setApplicationVersion(kProgramVersion);
    // Desktops match the window to velmora.desktop and its icon by this name.
    app.setDesktopFileName(QStringLiteral("velmora"));

    // Checked before any table is opened, so a second copy touches nothing.
    SingleInstance instance(kProgramTitle);
    if (!instance.start())
        return 0;

    ProgramFolders::setCurrent(ProgramFolders(ProgramFolders::defaultRoot()));
    // dmod is declared before form, so it is destroyed after the window that holds its pointer.
    const std::unique_ptr<TDmod> dmod = createDataModule(ProgramFolders::current());

    TMainForm form(dmod.get());
    QObject::connect(&instance, &SingleInstance::activationRequested, &form, &TMainForm::bringToFront);
    form.show();
    // A zero timeout runs the check from inside app.exec(), after the window has been shown, so
    // the warning appears over it.
    QTimer::singleShot(0, &form, [] { reportMissingAgxTables(ProgramFolders::current()); });
    return app.exec();
}
