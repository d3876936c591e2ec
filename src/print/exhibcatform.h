#pragma once

#include "print/catalogbuilder.h"
#include "print/classlistform.h"

namespace print {

// "Exhibitor Catalog": the running order of the chosen classes of a day, for the rings.
class TExhibCatForm : public ClassListForm
{
    Q_OBJECT
public:
    TExhibCatForm(TDmod& dmod, int trialNumber, QWidget* parent = nullptr, CatalogBuilder build = defaultCatalogBuilder());

public slots:
    void PrintClick();
    void CancelClick();

private:
    CatalogBuilder m_build;
};

} // namespace print
