/*
 * Runs the ribbon-label dialog in two stages. The constructor builds the first panel (explanation,
 * sample label and the one-or-two-labels choice) and a hidden second panel, with Print and Cancel
 * hidden. BeginClick opens and empties VRibbons, fills it from Results through fillRibbons with
 * course times looked up per level in SCTInfo, then swaps panels to show the record count, the
 * label-count panel and the start position. PrintClick prints VRibbons' rows on 5160 stock from
 * the chosen label. Print stays hidden until Begin has run, so printing always follows the fill;
 * the destructor closes VRibbons.
 */
#include "print/ribbonform.h"

#include "data/classkeys.h"
#include "data/dmod.h"
#include "platform/printing/labelwidgets.h"
#include "platform/printing/tablesources.h"
#include "platform/ui/guard.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/windowposition.h"
#include "print/labellayouts.h"
#include "print/lookupdialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace print {

namespace {

// A word-wrapped label; without a name its object name is left empty.
QLabel* text(const QString& caption, QWidget* parent, const QString& name = {})
{
    auto* l = new QLabel(caption, parent);
    l->setWordWrap(true);
    l->setObjectName(name);
    return l;
}

// The SCTInfo fields copied into the course times for each level, nine in all.
const char* const kCourseFields[] = {"yards",   "time8",    "time16",  "time8_2", "time16_2",
                                     "time8_3", "time16_3", "e_time8", "e_time16"};

} // namespace

TRibbonForm::TRibbonForm(TDmod& dmod, const RibbonClass& shown, QWidget* parent, data::LookupPrompts* prompts)
    : LabelWindow(parent), m_dmod(dmod), m_shown(shown), m_prompts(prompts)
{
    // With no prompts given, the form owns a DialogLookupPrompts and m_prompts points into it, so
    // the prompts live as long as the form.
    if (!m_prompts) {
        m_ownPrompts = std::make_unique<DialogLookupPrompts>();
        m_prompts = m_ownPrompts.get();
    }
    setObjectName(QStringLiteral("RibbonForm"));
    setWindowTitle(QStringLiteral("Placement and Qualifying Ribbon Labels"));
    auto* box = new QVBoxLayout(this);

    m_first = new QGroupBox(this);
    m_first->setObjectName(QStringLiteral("FirstPanel"));
    auto* first = new QVBoxLayout(m_first);
    first->addWidget(text(QStringLiteral("This will print Ribbon labels for your show. Labels will be printed in "
                                         "Placement order followed by other Q's."),
                          m_first));
    first->addWidget(text(QStringLiteral("Print Two Labels if you want to put a label on both the Placement Ribbon "
                                         "and the Qualifying Ribbon"),
                          m_first));
    first->addWidget(text(QStringLiteral("Avery Labels #  5160 or similiar (30 Labels Per Page)"), m_first));
    auto* sample = new QGroupBox(m_first);
    auto* sampleBox = new QVBoxLayout(sample);
    sampleBox->addWidget(text(QStringLiteral("06/05/2004   Club Name\nStandard (R) Lev-3  16\"   165 yds  SCT = 55\n"
                                             "Judge  Member ID   Place:\nCall Name  Run Time  Faults  Q"),
                              sample));
    first->addWidget(sample);
    auto* how = new QGroupBox(QStringLiteral("How Many Placement Labels?  "), m_first);
    auto* howBox = new QVBoxLayout(how);
    m_one = new QRadioButton(QStringLiteral("Print only One label for each Placement"), how);
    m_one->setObjectName(QStringLiteral("OnePerPlacement"));
    m_two = new QRadioButton(QStringLiteral("Print Two labels per Placement"), how);
    m_two->setObjectName(QStringLiteral("TwoPerPlacement"));
    // One label per placement is the default choice.
    m_one->setChecked(true);
    howBox->addWidget(m_one);
    howBox->addWidget(m_two);
    first->addWidget(how);
    box->addWidget(m_first);

    m_second = new QWidget(this);
    m_second->setObjectName(QStringLiteral("SecondPanel"));
    auto* second = new QVBoxLayout(m_second);
    second->setContentsMargins(0, 0, 0, 0);
    second->addWidget(text(QStringLiteral("Your Database contains "), m_second));
    m_records = text({}, m_second, QStringLiteral("RecordsLabel"));
    second->addWidget(m_records);
    second->addWidget(text(QStringLiteral("Insert the labels in your printer "), m_second));
    m_count = new LabelCountPanel(m_second);
    second->addWidget(m_count);
    second->addWidget(text(QStringLiteral("Select Label to start printing with"), m_second));
    m_start = new StartPositionButtons(plainLabelStock(5160), m_second);
    second->addWidget(m_start);
    box->addWidget(m_second);
    m_second->hide();

    auto* buttons = new QHBoxLayout;
    m_begin = new QPushButton(QStringLiteral("&Begin"), this);
    m_begin->setObjectName(QStringLiteral("BeginButton"));
    m_print = new QPushButton(QStringLiteral("Print "), this);
    m_print->setObjectName(QStringLiteral("PrintButton"));
    m_cancel = new QPushButton(QStringLiteral("Cancel "), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(m_begin);
    buttons->addWidget(m_print);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(close);
    box->addLayout(buttons);
    m_print->hide();
    m_cancel->hide();
    // Close and Cancel both end in CancelClick.
    connect(m_begin, &QPushButton::clicked, this, guarded([this] { BeginClick(); }));
    connect(m_print, &QPushButton::clicked, this, guarded([this] { PrintClick(); }));
    connect(m_cancel, &QPushButton::clicked, this, guarded([this] { CancelClick(); }));
    connect(close, &QPushButton::clicked, this, guarded([this] { CancelClick(); }));
    keepWindowPosition(this);
}

TRibbonForm::~TRibbonForm()
{
    // Closes the VRibbons table that BeginClick opens and fills.
    m_dmod.VRibbons.close();
}

void TRibbonForm::BeginClick()
{
    WaitCursor wait;
    m_dmod.OpenVRibbons();
    // Emptying before the fill keeps rows of an earlier run out of this one.
    m_dmod.VRibbons.zap();
    // An SCTInfo already open is used as it stands; it is opened for the shown trial only when
    // closed.
    if (!m_dmod.SCTInfo.isOpen())
        m_dmod.OpenSCTInfo(m_shown.trial);
    RibbonChoice choice{m_shown.oneLevel, m_shown.level, m_two->isChecked()};
    // Called per level; when FindSCT returns false no times are returned, otherwise each course
    // field is taken from the current SCTInfo row.
    const CourseTimes courseTimes = [this](const QString& level) -> std::optional<QHash<QString, QString>> {
        if (!data::FindSCT(m_dmod, *m_prompts, m_shown.day, m_shown.className, m_shown.run, level))
            return std::nullopt;
        // Found, or going on without: the row found, or blanks at the table's end.
        const xbase::Table& sct = m_dmod.SCTInfo;
        // At the table's end or on record 0 there is no row, so every field is given as an empty
        // string.
        const bool found = !sct.eof() && sct.recNo() != 0;
        QHash<QString, QString> times;
        for (const char* field : kCourseFields)
            times.insert(QString::fromLatin1(field), found ? sct.text(field) : QString());
        return times;
    };
    // Only the row count of the fill is kept; it drives the count shown and the label panel.
    m_rows = fillRibbons(m_dmod.Results, m_dmod.VRibbons, choice, courseTimes).rows;

    m_first->hide();
    m_begin->hide();
    // 42 rows read "42  Records".
    m_records->setText(QString::number(m_rows) + QStringLiteral("  Records"));
    m_count->setCount({m_rows, plainLabelStock(5160).perSheet()});
    m_start->setPosition(1);
    m_second->show();
    m_print->show();
    m_cancel->show();
    // The layout is activated first so the height needed with the second panel shown is known; the
    // window only grows, never shrinks.
    layout()->activate();
    resize(width(), qMax(height(), layout()->totalHeightForWidth(width())));
    m_print->setFocus();
}

void TRibbonForm::PrintClick()
{
    xbase::Table& ribbons = m_dmod.VRibbons;
    LabelLayout layout = ribbonLabelLayout(labelStock(5160));
    // The table is moved to its first row before the label source is built over it.
    ribbons.first();
    TableLabelSource source(ribbons);
    LabelRun run;
    run.startRow = m_start->row();
    run.startColumn = m_start->column();
    // Before each label, the class, yards and sct of VRibbons' current record are set into the
    // layout, and the label is always printed.
    run.beforePrint = [&ribbons](LabelLayout& l) {
        setRibbonClass(l, ribbons.text("class"), ribbons.text("yards"), ribbons.text("sct"));
        return BeforePrint::Print;
    };
    printSheets(layout, &source, run);
}

void TRibbonForm::CancelClick()
{
    // Any printing under way is aborted before the dialog is rejected.
    AbortClick();
    reject();
}

} // namespace print
