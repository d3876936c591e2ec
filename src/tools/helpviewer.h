#pragma once

#include <QDialog>
#include <QList>

class QTextBrowser;

// Help texts are HTML files in the help/ folder of the program folder, named after the
// topic: helpFilePath("gatekeys") is help/gatekeys.html, found whatever its letter case.
QString helpFilePath(const QString& topic);

// The help texts the program opens; each is installed as help/<name>.html.
// GettingStarted is the user's guide: its first page, linking every other page of help/.
enum class HelpTopic { GateKeys, BackupOrTransferShow, TextLists, HitCalculation, GettingStarted };
QString helpTopicName(HelpTopic topic);
// Every topic, so that a test can check each one is installed.
QList<HelpTopic> helpTopics();

// Shows the help text of topic in the help viewer, or a message naming the missing file.
void showHelp(HelpTopic topic, QWidget* parent = nullptr);

// The help viewer: the text, with Print and Close.
class THelpForm : public QDialog
{
    Q_OBJECT
public:
    THelpForm(const QString& path, QWidget* parent = nullptr);

    QTextBrowser* browser() const { return m_browser; }

private:
    void PrintClick();

    QTextBrowser* m_browser = nullptr;
};
