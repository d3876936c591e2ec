#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

class QCheckBox;
class TDmod;

namespace results {

inline const QString kNoResultsForWebText = QStringLiteral("There are no results for this show yet.");

// Reports > "Results as Web Page...": the days to put on the page and "Open when done".
class TResultsWebForm : public QDialog
{
    Q_OBJECT
public:
    TResultsWebForm(TDmod& dmod, const QStringList& days, QWidget* parent = nullptr);

    // How a finished page is shown; tests put a recorder here.
    static void setUrlOpener(std::function<bool(const QUrl&)> opener);

    void WriteButtonClick();
    QString writtenPage() const { return m_written; }

private:
    TDmod& m_dmod;
    QList<QCheckBox*> m_days;
    QCheckBox* m_open = nullptr;
    QString m_written;
};

// The command: the trial's results files opened, refused with kNoResultsForWebText when it has
// none, then the window.
void ResultsAsWebPageClick(TDmod& dmod, QWidget* parent = nullptr);

} // namespace results
