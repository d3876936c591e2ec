#pragma once

#include "print/catalogbuilder.h"

#include <QDate>
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class TDmod;

namespace print {

// "Preview Table Catalog - No Results": the table catalogue of one day on screen.
class TrbTablePreviewForm : public QDialog
{
    Q_OBJECT
public:
    TrbTablePreviewForm(TDmod& dmod, int trialNumber, QWidget* parent = nullptr, CatalogBuilder build = defaultCatalogBuilder());

    int chosenDay() const;
    QGroupBox* dayGroup() const { return m_dayGroup; }

public slots:
    void PreviewClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activate();

    TDmod& m_dmod;
    int m_trial;
    CatalogBuilder m_build;
    QGroupBox* m_dayGroup;
    QButtonGroup* m_days;
    QStringList m_headings;
    bool m_activated = false;
};

} // namespace print
