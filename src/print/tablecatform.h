#pragma once

#include "print/catalogbuilder.h"
#include "print/classlistform.h"

#include <optional>

class QComboBox;
class QFrame;
class QPushButton;

namespace print {

// "Table Catalog": the judge's-table catalogue of the chosen classes of a day, or of one
// level of one class ("Select ONE &Level").
class TTableCatForm : public ClassListForm
{
    Q_OBJECT
public:
    TTableCatForm(TDmod& dmod, int trialNumber, QWidget* parent = nullptr, CatalogBuilder build = defaultCatalogBuilder());

    bool oneLevelMode() const { return m_oneLevelMode; }
    QComboBox* levelCombo() const { return m_levelCombo; }
    QFrame* levelPanel() const { return m_levelPanel; }

public slots:
    void PrintClick();
    void OneLevelClick();
    void CancelClick();

protected:
    void dayChanged(int day) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leaveLevelPanel();
    void endOneLevel();

    CatalogBuilder m_build;
    QPushButton* m_print;
    QPushButton* m_oneLevel;
    QPushButton* m_cancel;
    QFrame* m_levelPanel;
    QComboBox* m_levelCombo;
    bool m_oneLevelMode = false;
};

} // namespace print
