#pragma once

#include "print/labelstocks.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;

namespace print {

// "Label Printer Calibration": how far the printer puts each stock's labels off, measured
// on a printed calibration page and stored for every label window.
class TLabelOffsetForm : public QDialog
{
    Q_OBJECT
public:
    explicit TLabelOffsetForm(QWidget* parent = nullptr);

    int stockNumber() const;
    LabelOffset shownOffset() const;
    bool changed() const;
    QComboBox* stockBox() const { return m_stock; }
    QDoubleSpinBox* rightBox() const { return m_right; }
    QDoubleSpinBox* downBox() const { return m_down; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* closeButton() const { return m_close; }

    static QString hintText();

public slots:
    void PrintCalibrationClick();
    void SaveClick();
    void CloseClick();

    void reject() override;

private:
    void showStock();
    void keepShown();
    bool mayClose();

    QHash<int, LabelOffset> m_stored;
    QHash<int, LabelOffset> m_edited;
    QComboBox* m_stock;
    QDoubleSpinBox* m_right;
    QDoubleSpinBox* m_down;
    QPushButton* m_print;
    QPushButton* m_save;
    QPushButton* m_close;
    bool m_showing = false;
};

} // namespace print
