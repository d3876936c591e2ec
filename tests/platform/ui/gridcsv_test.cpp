#include "platform/ui/gridcsv.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

// Any table view: the columns shown in their order, hidden ones and hidden rows left out,
// check boxes as Y, the deleted mark last when asked for.
TEST(GridCsv, WritesTheViewAsShown)
{
    QStandardItemModel model(3, 4);
    model.setHorizontalHeaderLabels({"ID", "Name", "Secret", "Paid"});
    const char* cells[3][2] = {{"1", "Ann"}, {"2", "Zo\u00EB, jr."}, {"3", "Cy"}};
    for (int r = 0; r < 3; ++r) {
        model.setItem(r, 0, new QStandardItem(QString::fromUtf8(cells[r][0])));
        model.setItem(r, 1, new QStandardItem(QString::fromUtf8(cells[r][1])));
        model.setItem(r, 2, new QStandardItem("x"));
        auto* paid = new QStandardItem;
        paid->setCheckable(true);
        paid->setCheckState(r == 1 ? Qt::Checked : Qt::Unchecked);
        model.setItem(r, 3, paid);
    }
    QTableView view;
    view.setModel(&model);
    view.horizontalHeader()->moveSection(1, 0);   // Name first
    view.setColumnHidden(2, true);
    view.setRowHidden(2, true);

    EXPECT_EQ(gridRecords(view), (csv::Records{{"Name", "ID", "Paid"}, {"Ann", "1", ""}, {QString::fromUtf8("Zo\u00EB, jr."), "2", "Y"}}));
    EXPECT_EQ(gridRecords(view, [](int row) { return row == 0; }),
              (csv::Records{{"Name", "ID", "Paid", "Deleted"}, {"Ann", "1", "", "Y"}, {QString::fromUtf8("Zo\u00EB, jr."), "2", "Y", ""}}));
}
