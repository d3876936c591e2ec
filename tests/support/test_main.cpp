#include "support/recordingtransport.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs with a QApplication so window tests and plain tests share one main.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No test may start the desktop's mail program.
    UnexpectedSendTransport noMail;
    MailTransport::setCurrent(&noMail);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
