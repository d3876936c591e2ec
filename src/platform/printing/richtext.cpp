/*
 * Builds rich text documents line by line and turns them into RTF, CRLF plain text or printed
 * pages. RichTextBuilder appends one paragraph per line() call, using the font, size, weight and
 * tab stops last set on it. toRtf walks the document's blocks and fragments, writing a control
 * word only when font, size or weight changes, and gathers the font table as it goes; saveRichText
 * picks RTF or plain text by file suffix. printRichText lays a wrapping copy of the document out
 * at 96 units per inch, cuts it into page-high bands and draws each band scaled onto the canvas,
 * with an optional header and page number.
 */
#include "platform/printing/richtext.h"

#include "platform/system/safefile.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <memory>

// The cursor starts at the end, so lines follow any existing content. m_first is set only for an
// empty document, whose one empty block the first line reuses instead of leaving a blank paragraph
// above it.
RichTextBuilder::RichTextBuilder(QTextDocument& document)
    : m_document(document), m_cursor(new QTextCursor(&document))
{
    m_cursor->movePosition(QTextCursor::End);
    m_first = document.isEmpty();
}

RichTextBuilder::~RichTextBuilder()
{
    delete m_cursor;
}

// Settings stay on the builder and are applied by each later line() call; text already written
// keeps its format.
RichTextBuilder& RichTextBuilder::font(const QString& family, double points, bool bold)
{
    m_family = family;
    m_points = points;
    m_bold = bold;
    return *this;
}

RichTextBuilder& RichTextBuilder::bold(bool on)
{
    m_bold = on;
    return *this;
}

RichTextBuilder& RichTextBuilder::size(double points)
{
    m_points = points;
    return *this;
}

RichTextBuilder& RichTextBuilder::tabStops(const QList<double>& points)
{
    m_tabs = points;
    return *this;
}

// Each line is a new block whose tab stops are the builder's point values times
// layoutUnitsPerPoint. The char format goes on the block and on the text, so an empty line still
// has its font's height.
RichTextBuilder& RichTextBuilder::line(const QString& text)
{
    QTextBlockFormat block;
    QList<QTextOption::Tab> tabs;
    for (double p : m_tabs)
        tabs.append(QTextOption::Tab(p * layoutUnitsPerPoint, QTextOption::LeftTab));
    block.setTabPositions(tabs);
    QTextCharFormat chars;
    chars.setFontFamilies({m_family});
    chars.setFontPointSize(m_points);
    chars.setFontWeight(m_bold ? QFont::Bold : QFont::Normal);
    if (m_first) {
        m_cursor->setBlockFormat(block);
        m_cursor->setBlockCharFormat(chars);
        m_first = false;
    } else {
        m_cursor->insertBlock(block, chars);
    }
    m_cursor->insertText(text, chars);
    return *this;
}

namespace {

// The first listed family, falling back to the document's default family when none is listed or
// the first is empty.
QString familyOf(const QTextCharFormat& format, const QTextDocument& document)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return document.defaultFont().family();
}

double pointsOf(const QTextCharFormat& format, const QTextDocument& document)
{
    const double p = format.fontPointSize();
    if (p > 0)
        return p;
    // A font sized in pixels reports no point size, hence the final fallback of 10 points.
    const double d = document.defaultFont().pointSizeF();
    return d > 0 ? d : 10;
}

// The Windows-1252 byte for a character, or '?' when it has none: what readers
// without Unicode show in place of \uN.
unsigned char ansiByte(char16_t c)
{
    // Bytes 0xA0 to 0xFF equal their code points; the 32-entry table holds the character for byte
    // 0x80 plus its index. Only characters from 0x80 up reach this function, so the table's zero
    // slots never match.
    if (c >= 0xA0 && c <= 0xFF)
        return static_cast<unsigned char>(c);
    static const char16_t high[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                      0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
                                      0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        if (high[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return '?';
}

void appendEscaped(QByteArray& out, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c == 0x2028) {
            out += "\\line ";
        } else if (c >= 0x20 && c < 0x80) {
            out += char(c);
        } else if (c < 0x20) {
            continue;
        } else {
            // \uN takes a signed 16-bit number. The fallback is written as \'hh: some
            // readers swallow the rest of a word after a literal fallback character.
            out += "\\u" + QByteArray::number(int(qint16(c))) + "\\'"
                   + QByteArray::number(ansiByte(c), 16).rightJustified(2, '0');
        }
    }
}

}

QByteArray toRtf(const QTextDocument& document)
{
    // Families in order of first use. Arial is entered first, so it is font 0, which \deff0 in the
    // header makes the default.
    QStringList fonts;
    const auto fontIndex = [&](const QString& family) {
        qsizetype i = fonts.indexOf(family);
        if (i < 0) {
            fonts.append(family);
            i = fonts.size() - 1;
        }
        return i;
    };
    fontIndex(QStringLiteral("Arial"));

    QByteArray body;
    // The body is built before the header because the font table only grows while fragments are
    // visited.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        body += "\\pard";
        for (const QTextOption::Tab& tab : block.blockFormat().tabPositions())
            body += "\\tx" + QByteArray::number(qRound(tab.position / layoutUnitsPerPoint * 20));
        const QTextCharFormat blockChars = block.charFormat();
        // -1 matches no real value, so the first fragment of every paragraph states font, size and
        // weight in full.
        int lastFont = -1;
        int lastSize = -1;
        int lastBold = -1;
        const auto setFormat = [&](const QTextCharFormat& format) {
            const int f = int(fontIndex(familyOf(format, document)));
            // \fs counts half-points: 10.5 points gives 21. Weights from DemiBold up count as
            // bold.
            const int size = qRound(pointsOf(format, document) * 2);
            const int bold = format.fontWeight() >= QFont::DemiBold ? 1 : 0;
            if (f != lastFont)
                body += "\\f" + QByteArray::number(f);
            if (size != lastSize)
                body += "\\fs" + QByteArray::number(size);
            if (bold != lastBold)
                body += bold ? "\\b" : "\\b0";
            // The space ends the last control word, so text starting with a letter or digit is not
            // read as part of it.
            body += ' ';
            lastFont = f;
            lastSize = size;
            lastBold = bold;
        };
        bool any = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            setFormat(fragment.charFormat());
            appendEscaped(body, fragment.text());
            any = true;
        }
        // An empty paragraph still gets its block's format, so a blank line keeps the size of its
        // font.
        if (!any)
            setFormat(blockChars);
        body += "\\par\r\n";
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        appendEscaped(out, fonts[i]);
        out += ";}";
    }
    out += "}\r\n\\viewkind4\r\n" + body + "}\r\n";
    return out;
}

QByteArray toPlainTextFile(const QTextDocument& document)
{
    // Line separators become newlines too, then every newline becomes CRLF and a final CRLF is
    // added: "a\nb" gives "a\r\nb\r\n", while an empty document gives no bytes at all.
    QString text = document.toPlainText();
    text.replace(QChar(0x2028), QLatin1Char('\n'));
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    if (!text.isEmpty() && !text.endsWith(QLatin1String("\r\n")))
        text += QLatin1String("\r\n");
    return text.toUtf8();
}

bool saveRichText(const QTextDocument& document, const QString& path, QString* error)
{
    // Only a .txt suffix, in any letter case, gives plain text; every other name, including one
    // with no suffix, gets RTF.
    const bool plain = QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
    return replaceFileContents(path, plain ? toPlainTextFile(document) : toRtf(document), error);
}

JobOutcome printRichText(QPrinter& printer, const QTextDocument& document, const RichPrintOptions& options,
                         const PrintServices& services)
{
    JobRequest request;
    request.title = options.title;
    request.askPrinter = options.askPrinter;
    request.orientation = options.orientation;
    request.fromPaperEdge = true;
    // Clearing the completed text leaves no message when the job finishes.
    request.texts.completed.clear();

    // Laid out at 96 per inch and drawn scaled, so fonts and tab stops keep their sizes.
    std::unique_ptr<QTextDocument> copy(document.clone());
    // A box shown without wrapping still prints within the margins: long lines go on below.
    QTextOption wrapping = copy->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    copy->setDefaultTextOption(wrapping);
    const auto draw = [&](Canvas& canvas) {
        // Canvas units are 1/300 inch and layout units 96 per inch: a 2550-wide page is 816 units,
        // and 25.4 mm margins left and right (96 units each) leave a body 624 wide.
        const double mm = 96.0 / 25.4;
        const double paperW = canvas.pageWidth() * 96.0 / 300;
        const double paperH = canvas.pageHeight() * 96.0 / 300;
        const QRectF body(options.margins.left() * mm, options.margins.top() * mm,
                          paperW - (options.margins.left() + options.margins.right()) * mm,
                          paperH - (options.margins.top() + options.margins.bottom()) * mm);
        copy->setPageSize(QSizeF(body.width(), body.height()));
        copy->setDocumentMargin(0);
        // The small subtraction keeps a document exactly two bodies high at two pages despite
        // rounding, and qMax gives an empty document one page.
        const int pages = qMax(1, int(std::ceil(copy->size().height() / body.height() - 1e-6)));
        QPainter* painter = canvas.painter();
        // Stops early when the canvas says so, and starts a new canvas page only between pages.
        for (int p = 0; p < pages && canvas.keepGoing(); ++p) {
            if (p > 0)
                canvas.newPage();
            // With no painter, only the header and page number reach the canvas.
            if (painter) {
                painter->save();
                // The scale turns 96-per-inch layout units into 1/300 inch, then by deviceFactorX
                // into the painter's own units.
                const double scale = canvas.deviceFactorX() * 300 / 96;
                painter->scale(scale, scale);
                // Moving up by p body heights brings page p's band of the laid-out document to the
                // body's top-left; the clip below is in document coordinates.
                painter->translate(body.left(), body.top() - p * body.height());
                const QRectF clip(0, p * body.height(), body.width(), body.height());
                painter->setClipRect(clip);
                QAbstractTextDocumentLayout::PaintContext context;
                // Half a unit short, so the first line of the next page is not also drawn (clipped away) here.
                context.clip = clip.adjusted(0, 0, 0, -0.5);
                copy->documentLayout()->draw(painter, context);
                painter->restore();
            }
            // The header font is set on each page, after the body is drawn, for both the header
            // and the page number.
            canvas.setFont(options.headerFont);
            // Both texts are right-aligned at the right margin, converted back to 1/300 inch; the
            // header's top sits two text heights above the top margin and the number's one text
            // height below the bottom margin.
            const double right = (paperW - options.margins.right() * mm) * 300 / 96;
            if (!options.header.isEmpty()) {
                const double y = (options.margins.top() * mm) * 300 / 96 - 2 * canvas.textHeight();
                canvas.textOut(right - canvas.textWidth(options.header), y, options.header);
            }
            if (options.pageNumbers) {
                const QString text = QStringLiteral("Page %1").arg(p + 1);
                const double y = (paperH - options.margins.bottom() * mm) * 300 / 96 + canvas.textHeight();
                canvas.textOut(right - canvas.textWidth(text), y, text);
            }
        }
    };
    return printDocument(printer, request, draw, services);
}
