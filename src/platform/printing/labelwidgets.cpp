/*
 * Two widgets for label printing. A panel shows how many sheets a label count needs, with a
 * last-sheet line that appears only when the count asks for it. A grid of numbered, mutually
 * exclusive buttons chooses the position on the sheet to start printing at. Each widget keeps its
 * data as a member and rebuilds its display from it: the panel through refresh after every
 * setCount, the grid through setStock, which replaces every button.
 */
#include "platform/printing/labelwidgets.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LabelCountPanel::LabelCountPanel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    m_need = new QLabel(this);
    m_words = new QLabel(this);
    m_last = new QLabel(this);
    layout->addWidget(m_need, 0, 0);
    layout->addWidget(m_words, 0, 1);
    layout->addWidget(m_last, 1, 0, 1, 2);
    // The texts are filled at construction so the panel never shows blank labels.
    refresh();
}

void LabelCountPanel::setCount(const LabelCount& count)
{
    m_count = count;
    refresh();
}

QString LabelCountPanel::needText() const
{
    return m_prefix + QString::number(m_count.sheets());
}

QString LabelCountPanel::sheetWordsText() const
{
    return m_count.sheetWords();
}

bool LabelCountPanel::lastSheetShown() const
{
    return m_count.showLastSheet();
}

QString LabelCountPanel::lastSheetText() const
{
    if (!lastSheetShown())
        return QString();
    // The result is the last-sheet text, a space, then the label number followed directly by the
    // label word, with no space added between them.
    return m_count.lastSheetText() + QLatin1Char(' ') + QString::number(m_count.lastSheetLabels()) + m_count.labelWord();
}

void LabelCountPanel::refresh()
{
    m_need->setText(needText());
    m_words->setText(sheetWordsText());
    m_last->setText(lastSheetText());
    // Hiding the label, not only emptying it, lets the grid layout leave out its row.
    m_last->setVisible(lastSheetShown());
}

StartPositionButtons::StartPositionButtons(const LabelStock& stock, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    layout->addLayout(m_grid);
    m_caption = new QLabel(this);
    m_across = new QLabel(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_across);
    m_group->setExclusive(true);
    // idClicked reports the button's id, which is its position number from 1 to perSheet.
    connect(m_group, &QButtonGroup::idClicked, this, &StartPositionButtons::positionChanged);
    setStock(stock);
}

void StartPositionButtons::setStock(const LabelStock& stock)
{
    m_stock = stock;
    // Old buttons leave the group before deletion, so checkedId and button(k) never return a
    // deleted button.
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    // Button k goes to row (k-1)/across and column (k-1)%across; on a 3-across stock, button 5
    // lands at row 1, column 1, counting from 0.
    for (int k = 1; k <= stock.perSheet(); ++k) {
        auto* b = new QPushButton(QString::number(k), this);
        b->setCheckable(true);
        b->setMinimumHeight(b->sizeHint().height());   // a short window squeezed the numbers unreadable
        m_group->addButton(b, k);
        m_grid->addWidget(b, (k - 1) / stock.across, (k - 1) % stock.across);
    }
    m_caption->setText(stockCaption(stock));
    m_across->setText(acrossCaption(stock));
    // Buttons made while the window is laid out do not count at once: say the room they need.
    const int buttonHeight = m_group->button(1)->sizeHint().height() + qMax(0, m_grid->spacing());
    setMinimumHeight(stock.down * buttonHeight + 2 * m_caption->sizeHint().height() + 40);
    // Every new stock starts at position 1.
    setPosition(1);
}

int StartPositionButtons::position() const
{
    // checkedId is -1 when nothing is checked, and that reads as position 1.
    return qMax(1, m_group->checkedId());
}

void StartPositionButtons::setPosition(int position)
{
    // A position with no button is ignored and the current choice stays.
    if (QAbstractButton* b = m_group->button(position))
        b->setChecked(true);
}

QString StartPositionButtons::stockCaption(const LabelStock& stock)
{
    // Only the last space-separated word of the stock's name is shown.
    return QStringLiteral("Avery Labels #  ") + stock.name.section(QLatin1Char(' '), -1);
}

QString StartPositionButtons::acrossCaption(const LabelStock& stock)
{
    // For example, 3 across and 30 per sheet gives "3 - Across -- 30 labels per page".
    return QStringLiteral("%1 - Across -- %2 labels per page").arg(stock.across).arg(stock.perSheet());
}
