#pragma once

#include "platform/printing/canvas.h"
#include "platform/printing/labels.h"
#include "platform/printing/report.h"

#include <QStringList>
#include <functional>

// Documents the printing tests draw: small stand-ins for the real ones, built on
// the layer the way the program's documents are.

// Award rows: height, category, level, call name, breed, owner, state; `perLevel` dogs
// in each level of each height and category.
ReportData sampleAwardData(int perLevel = 1);
ReportLayout sampleAwardReport(const QColor& shading);

// A table of records for labels; expressions are evaluated by a callback here
// (the program's source evaluates them with the table layer).
class ListLabelSource : public LabelSource
{
public:
    ListLabelSource(QStringList columns, QList<QStringList> rows,
                    std::function<QString(const ListLabelSource&, const QString&)> evaluator = {});
    bool atEnd() const override { return m_row >= m_rows.size(); }
    void next() override { ++m_row; }
    QString field(const QString& name) const override;
    QString evaluate(const QString& expression) const override;
    int row() const { return m_row; }

private:
    QStringList m_columns;
    QList<QStringList> m_rows;
    std::function<QString(const ListLabelSource&, const QString&)> m_evaluator;
    int m_row = 0;
};

ListLabelSource sampleAddresses(int count);
LabelLayout sampleAddressLayout();
