/*
 * Builds the printed award reports over vhitrep and the three small dialogs that fill vhitrep and
 * preview it. Each dialog hides its controls behind a wait label and calls a results picker
 * (standard, games or perfect score) that leaves the chosen rows in vhitrep. It then hands a
 * layout plus hitReportData to the preview. awardLayout turns a list of Column into header
 * captions and detail cells laid side by side from the left margin, and categoryGroup adds a
 * shaded break per height and category. The standard form picks again whenever it is shown and
 * filters vhitrep by place, so its destructor clears that filter.
 */
#include "results/hitreports.h"

#include "data/classkeys.h"
#include "data/dmod.h"
#include "platform/printing/reportpreview.h"
#include "platform/printing/tablesources.h"
#include "platform/system/gendefs.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/progress.h"
#include "platform/ui/windowposition.h"
#include "results/hitawards.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace results {

namespace {

// Printable width in millimetres: a Letter page (215.9) less two 12.7 margins, i.e. 190.5. Every
// full-width element uses it, and the column widths of each layout must add up to no more than
// this.
constexpr double kWidth = 215.9 - 2 * 12.7;

// One report column: a caption, a width in millimetres, how to compute the cell from the current
// row, and an alignment that applies to both the caption and the cell.
struct Column
{
    const char* title;
    double width;
    std::function<QString(const ReportContext&)> value;
    int align = Qt::AlignLeft;
};

QString plain(const ReportContext& c, const char* field)
{
    // Fields are read by name from the current row and trimmed, so padded fixed-width values print
    // without trailing blanks.
    return c.value(QLatin1String(field)).trimmed();
}

// Column makers for fields shared by several layouts; the width parameter lets the perfect-score
// layout narrow them to make room for its extra columns.
Column callName(double width = 32)
{
    return {"Call Name", width, [](const ReportContext& c) { return plain(c, "call_name"); }};
}
Column breed(double width = 40) { return {"Breed", width, [](const ReportContext& c) { return plain(c, "breed"); }}; }
Column owner(double width = 44) { return {"Owner", width, [](const ReportContext& c) { return plain(c, "owner"); }}; }
Column state() { return {"St", 9, [](const ReportContext& c) { return plain(c, "state"); }}; }
Column points() { return {"Points", 14, [](const ReportContext& c) { return plain(c, "points"); }, Qt::AlignRight}; }
// Four decimals as stored, so close ranks stay distinguishable.
Column percent() { return {"Percent", 20, [](const ReportContext& c) { return plain(c, "percent"); }, Qt::AlignRight}; }

QString heightAndCategory(const ReportContext& c)
{
    // For example, height "16" and a category that categoryWord renders as Regular give 16"
    // Regular, the text of the group header.
    return plain(c, "height") + "\" " + categoryWord(plain(c, "htcat"));
}

// Page header (club and dates, then the title), a column line, the detail row and a page number.
ReportLayout awardLayout(const QString& header, const QString& title, const QList<Column>& columns)
{
    ReportLayout r;
    r.name = title;
    r.pageHeader.height = 22;
    r.pageHeader.add(ReportElement::label({0, 0, kWidth, 5}, header, PrintFont::arial(10, true), Qt::AlignHCenter));
    r.pageHeader.add(ReportElement::label({0, 6, kWidth, 7}, title, PrintFont::arial(14, true), Qt::AlignHCenter));
    // Captions and cells are placed left to right from x = 0, each inset 1 mm on both sides of its
    // column. The running x is reset before the detail pass so both rows line up. For the standard
    // layout the widths 17+32+40+44+9+14+20 come to 176 mm, inside kWidth.
    double x = 0;
    for (const Column& col : columns) {
        r.pageHeader.add(ReportElement::label({x + 1, 16, col.width - 2, 5}, QLatin1String(col.title),
                                              PrintFont::arial(9, true), col.align));
        x += col.width;
    }
    // A rule under the captions, at the bottom of the 22 mm header band.
    r.pageHeader.add(ReportElement::hline(0, 21.5, kWidth, 3));

    r.detail.height = 6;
    x = 0;
    for (const Column& col : columns) {
        r.detail.add(ReportElement::computed({x + 1, 0.8, col.width - 2, 5}, col.value, PrintFont::arial(9), col.align));
        x += col.width;
    }
    // A thinner rule at the bottom of each 6 mm detail row separates one dog from the next.
    r.detail.add(ReportElement::hline(0, 6, kWidth, 1));

    r.pageFooter.height = 8;
    // The page number comes from the context at print time, so it is computed rather than a fixed
    // label.
    r.pageFooter.add(ReportElement::computed({0, 2, kWidth, 5},
                                             [](const ReportContext& c) { return "Page " + QString::number(c.page); },
                                             PrintFont::arial(8), Qt::AlignHCenter));
    return r;
}

// A shaded group header per height and category ("16\" Regular").
ReportGroup categoryGroup(const QColor& shading)
{
    ReportGroup g;
    // The key joins htsrt and htcat, so a new shaded header starts when either changes, while the
    // visible header text uses the height field instead.
    g.key = [](const ReportContext& c) { return plain(c, "htsrt") + plain(c, "htcat"); };
    g.keepTogether = true;
    g.header.height = 9;
    ReportElement bar = ReportElement::box({0, 1.5, kWidth, 6.5}, shading, true);
    g.header.add(bar);
    g.header.add(ReportElement::computed({2, 2.3, kWidth - 4, 5}, heightAndCategory, PrintFont::arial(11, true),
                                         Qt::AlignLeft));
    return g;
}

} // namespace

QString hitReportHeader(TDmod& dmod)
{
    // Dates stay empty when ShowDates is not open or has no row for the trial's key, leaving just
    // the club name followed by " - ".
    QString dates;
    if (dmod.ShowDates.isOpen()) {
        xbase::ScanCursor row = dmod.ShowDates.scan();
        // The scan is switched to the SHOWNUM order before seeking, so the trial's showDatesKey is
        // matched against that index.
        row.setCurrentTag(QStringLiteral("SHOWNUM"));
        if (row.seek(dmod.Trial().showDatesKey()))
            dates = data::TrialDatesText(row);
    }
    return GenDefs().clubName() + QStringLiteral(" - ") + dates;
}

ReportLayout hitStandardLayout(const QString& header, const QString& title, const QColor& shading)
{
    // The standard report leads with the dog's level, printed as "Level " plus the lev field.
    ReportLayout r = awardLayout(header, title,
                                 {{"Level", 17, [](const ReportContext& c) { return "Level " + plain(c, "lev"); }},
                                  callName(), breed(), owner(), state(), points(), percent()});
    r.groups = {categoryGroup(shading)};
    return r;
}

ReportLayout hitGamesLayout(const QString& header, const QColor& shading)
{
    // Place is centred; the other columns and the height-category grouping match the standard
    // report, for the same 176 mm total.
    ReportLayout r = awardLayout(header, QStringLiteral("High In Games Awards"),
                                 {{"Place", 17, [](const ReportContext& c) { return plain(c, "place"); }, Qt::AlignHCenter},
                                  callName(), breed(), owner(), state(), points(), percent()});
    r.groups = {categoryGroup(shading)};
    return r;
}

ReportLayout hitPerfectLayout(const QString& header, const QString& title, const QColor& shading)
{
    // Two extra columns (category and member-dog ID) are paid for by narrower call name, breed and
    // owner columns: 20+20+28+32+40+9+14+20 = 183 mm, still inside kWidth. No category group is
    // set, so the category is shown on each row instead.
    ReportLayout r = awardLayout(header, title,
                                 {{"Category", 20, [](const ReportContext& c) { return categoryWord(plain(c, "htcat")); }},
                                  {"MemDogID", 20, [](const ReportContext& c) { return plain(c, "mem_dog_id"); }},
                                  callName(28), breed(32), owner(40), state(), points(), percent()});
    // The shading under the title line.
    r.pageHeader.elements.prepend(ReportElement::box({0, 5.5, kWidth, 8.5}, shading, false));
    return r;
}

ReportData hitReportData(TDmod& dmod)
{
    // The reports see vhitrep as it stands, with its current order, filter and position, so
    // callers set the filter and call first() before previewing.
    return reportDataFromTable(dmod.vhitrep);
}

} // namespace results

namespace {

// Each form shows this label, hidden at first, in place of its controls while the picker runs.
QLabel* waitLabel(QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("Obtaining Data - Please Be Patient !!!"), parent);
    l->setObjectName(QStringLiteral("WaitLabel"));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->hide();
    return l;
}

void preview(const ReportLayout& layout, TDmod& dmod, QWidget* parent)
{
    // Every award report previews on the application printer, fitted to page width, with its print
    // dialogs parented to the calling form.
    showReportPreview(layout, results::hitReportData(dmod), applicationPrinter(), PrintServices::fromDialogs(parent),
                      PreviewZoom::toPageWidth(), parent);
}

} // namespace

// ---------------------------------------------------------------------------

THiStdForm::THiStdForm(TDmod& dmod, QWidget* parent) : QDialog(parent), m_dmod(dmod)
{
    setWindowTitle(QStringLiteral("High Standard Reports"));
    m_wait = waitLabel(this);
    m_controls = new QWidget(this);
    auto* question = new QLabel(QStringLiteral("Which Standard Report?"));
    QFont f = question->font();
    f.setBold(true);
    question->setFont(f);
    m_high = new QPushButton(QStringLiteral("&High"));
    m_high->setObjectName(QStringLiteral("HighButton"));
    m_reserve = new QPushButton(QStringLiteral("&Reserve "));
    m_reserve->setObjectName(QStringLiteral("ReserveButton"));
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("CloseButton"));
    // Auto-default is turned off so that pressing Enter in the dialog does not click one of these
    // buttons.
    for (QPushButton* b : {m_high, m_reserve, close})
        b->setAutoDefault(false);
    connect(m_high, &QPushButton::clicked, this, guarded([this] { HighButtonClick(); }));
    connect(m_reserve, &QPushButton::clicked, this, guarded([this] { ReserveButtonClick(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QHBoxLayout;
    // Builds a caption-over-button stack, used for the two placing columns.
    const auto column = [](const QString& caption, QPushButton* button) {
        auto* c = new QVBoxLayout;
        c->addWidget(new QLabel(caption), 0, Qt::AlignHCenter);
        c->addWidget(button);
        return c;
    };
    grid->addLayout(column(QStringLiteral("First Placers"), m_high));
    grid->addLayout(column(QStringLiteral("Second Placers"), m_reserve));
    auto* inner = new QVBoxLayout(m_controls);
    inner->addWidget(question, 0, Qt::AlignHCenter);
    inner->addLayout(grid);
    inner->addWidget(close, 0, Qt::AlignHCenter);
    // The wait label and the controls share the dialog's layout and are shown one at a time.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_wait);
    layout->addWidget(m_controls);
    keepWindowPosition(this);
}

THiStdForm::~THiStdForm()
{
    // report() leaves a place filter on vhitrep. It is cleared here, but only while the table is
    // still open, so later users of the table see every row.
    if (m_dmod.vhitrep.isOpen())
        m_dmod.vhitrep.clearFilter();
}

void THiStdForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Picking runs on every show rather than once in the constructor, so the awards reflect any
    // results changed since the dialog was last visible.
    runGuarded([this] { pick(); });
}

void THiStdForm::pick()
{
    // The controls are hidden and the wait label is shown, with its text echoed to the status
    // line, while pickStandardAwards runs. Afterwards the controls come back and High takes focus.
    m_controls->hide();
    m_wait->show();
    showStatusText(m_wait, m_wait->text());
    results::pickStandardAwards(m_dmod);
    m_wait->hide();
    m_controls->show();
    m_high->setFocus();
}

void THiStdForm::report(int place, const QString& title, const QColor& shading)
{
    xbase::Table& rep = m_dmod.vhitrep;
    // The filter is cleared and the cursor moved to the first row before filtering. The second
    // first() then lands on the first row of the chosen place: 1 for High, 2 for Reserve.
    rep.clearFilter();
    rep.first();
    rep.setFilter(QStringLiteral("place=%1").arg(place));
    rep.first();
    preview(results::hitStandardLayout(results::hitReportHeader(m_dmod), title, shading), m_dmod, this);
    // Picked again once the preview has closed, as on every activation.
    pick();
}

void THiStdForm::HighButtonClick()
{
    report(1, QStringLiteral("High In Standard Awards"), results::kHighShading);
}

void THiStdForm::ReserveButtonClick()
{
    report(2, QStringLiteral("Reserve High In Standard Awards"), results::kReserveShading);
}

// ---------------------------------------------------------------------------

THiGamesForm::THiGamesForm(TDmod& dmod, QWidget* parent) : QDialog(parent), m_dmod(dmod)
{
    setWindowTitle(QStringLiteral("High Games Reports"));
    m_wait = waitLabel(this);
    m_controls = new QWidget(this);
    auto* caption = new QLabel(QStringLiteral("How many &placings?"));
    m_places = new QSpinBox;
    m_places->setObjectName(QStringLiteral("PlacesEdit"));
    // Between 1 and 10 placings, 5 by default; the value goes straight to pickGamesAwards.
    m_places->setRange(1, 10);
    m_places->setValue(5);
    caption->setBuddy(m_places);
    m_get = new QPushButton(QStringLiteral("&Get Data"));
    m_get->setObjectName(QStringLiteral("GetDataButton"));
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("CloseButton"));
    for (QPushButton* b : {m_get, close})
        b->setAutoDefault(false);
    connect(m_get, &QPushButton::clicked, this, guarded([this] { GetDataButtonClick(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(m_places);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_get);
    buttons->addWidget(close);
    auto* inner = new QVBoxLayout(m_controls);
    inner->addLayout(row);
    inner->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_wait);
    layout->addWidget(m_controls);
    m_places->setFocus();
    keepWindowPosition(this);
}

void THiGamesForm::GetDataButtonClick()
{
    m_controls->hide();
    // The wait label is not hidden again here, because the dialog is accepted and closed after the
    // preview.
    showStatusText(m_wait, m_wait->text());
    m_wait->show();
    results::pickGamesAwards(m_dmod, m_places->value());
    // vhitrep is rewound so the report starts from its first row.
    m_dmod.vhitrep.first();
    preview(results::hitGamesLayout(results::hitReportHeader(m_dmod), results::kGamesShading), m_dmod, this);
    accept();
}

// ---------------------------------------------------------------------------

THiPerfectForm::THiPerfectForm(TDmod& dmod, QWidget* parent) : QDialog(parent), m_dmod(dmod)
{
    setWindowTitle(QStringLiteral("High Perfect Score Report"));
    m_wait = waitLabel(this);
    m_controls = new QWidget(this);
    auto* caption = new QLabel(QStringLiteral("&Specify the Perfect Score for the Weekend"));
    // The perfect score is free text, 200 by default; it is checked only when Get Data is pressed.
    m_score = new QLineEdit(QStringLiteral("200"));
    m_score->setObjectName(QStringLiteral("ScoreEdit"));
    m_score->setMaximumWidth(80);
    caption->setBuddy(m_score);
    m_get = new QPushButton(QStringLiteral("&Get Data"));
    m_get->setObjectName(QStringLiteral("GetDataButton"));
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("CloseButton"));
    for (QPushButton* b : {m_get, close})
        b->setAutoDefault(false);
    connect(m_get, &QPushButton::clicked, this, guarded([this] { GetDataButtonClick(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* values = new QGroupBox(QStringLiteral("Point Values for Each Class"));
    auto* list = new QVBoxLayout(values);
    // These lines are captions for the reader only; the score typed above is what
    // pickPerfectScores uses.
    for (const char* line : {"Standard  =  25 points", "Jackpot  =  25 points", "Snooker  =  25 points",
                             "Wildcard =  20 points", "Jumpers =  20 points", "FullHouse =  20 points",
                             "Colors  =  15 points",
                             "Nationals  =  3 Standard Runs and 1 Run of each Game for a Perfect Score of 200 pts "})
        list->addWidget(new QLabel(QLatin1String(line)));

    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(m_score);
    row->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_get);
    buttons->addWidget(close);
    buttons->addStretch(1);
    auto* inner = new QVBoxLayout(m_controls);
    inner->addLayout(row);
    inner->addLayout(buttons);
    inner->addWidget(values);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_wait);
    layout->addWidget(m_controls);
    m_score->setFocus();
    keepWindowPosition(this);
}

void THiPerfectForm::GetDataButtonClick()
{
    // An unreadable score shows the refusal text, then focuses and selects the field so it can be
    // retyped; nothing is picked.
    const std::optional<int> score = results::readPerfectScore(m_score->text());
    if (!score) {
        Dialogs::current().warning(results::perfectScoreRefusalText(m_score->text()));
        m_score->setFocus();
        m_score->selectAll();
        return;
    }
    m_controls->hide();
    showStatusText(m_wait, m_wait->text());
    m_wait->show();
    // When no dog reaches the score, a message is shown and the controls return so another score
    // can be tried. Otherwise the report is previewed and the dialog closes.
    const int found = results::pickPerfectScores(m_dmod, *score);
    m_wait->hide();
    if (found == 0) {
        Dialogs::current().message(results::noPerfectScoreText(*score));
        m_controls->show();
        m_score->setFocus();
        return;
    }
    preview(results::hitPerfectLayout(results::hitReportHeader(m_dmod), results::perfectScoreTitle(*score),
                                      results::kPerfectShading),
            m_dmod, this);
    accept();
}
