/*
 * Supplies the application's message, input, file, folder and print dialogs through a replaceable
 * Dialogs object: Dialogs::current returns whatever was installed with setCurrent, or else one
 * static QtDialogs. The base-class helpers pack their arguments into request structs and call the
 * virtual show functions. QtDialogs implements these with Qt widgets parented to the active modal
 * widget or the active window. Free helpers convert stored message text and filter strings, add
 * default extensions and keep one shared printer for the application's lifetime.
 */
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Not owned; the destructor of the object it points to resets it to null.
Dialogs* g_current = nullptr;

QtDialogs& qtDialogs()
{
    // Created on first use, so a default exists even when setCurrent is never called.
    static QtDialogs dialogs;
    return dialogs;
}

QWidget* dialogParent()
{
    // A modal dialog is preferred so the new box stacks above it; the result may be null when no
    // window is active.
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

QPixmap iconPixmap(MessageIcon icon, QWidget* widget)
{
    QStyle::StandardPixmap which;
    switch (icon) {
    case MessageIcon::Stop: which = QStyle::SP_MessageBoxCritical; break;
    case MessageIcon::Information: which = QStyle::SP_MessageBoxInformation; break;
    case MessageIcon::Question: which = QStyle::SP_MessageBoxQuestion; break;
    case MessageIcon::Exclamation: which = QStyle::SP_MessageBoxWarning; break;
    // Any other MessageIcon value gives a null pixmap, and addIcon then adds no label.
    default: return {};
    }
    // Sized with the style's message-box icon metric, so it matches the style's own message boxes.
    const int size = widget->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, widget);
    return widget->style()->standardIcon(which, nullptr, widget).pixmap(size, size);
}

void addIcon(QHBoxLayout* row, MessageIcon icon, QWidget* dialog)
{
    QPixmap pixmap = iconPixmap(icon, dialog);
    if (pixmap.isNull())
        return;
    auto* label = new QLabel(dialog);
    label->setPixmap(pixmap);
    label->setAlignment(Qt::AlignTop);
    row->addWidget(label);
}

} // namespace

Dialogs::~Dialogs()
{
    // The pointer is cleared only when this object is the one installed, so destroying another
    // instance leaves the current one in place.
    if (g_current == this)
        g_current = nullptr;
}

Dialogs& Dialogs::current()
{
    return g_current ? *g_current : qtDialogs();
}

void Dialogs::setCurrent(Dialogs* dialogs)
{
    g_current = dialogs;
}

QString Dialogs::message(const QString& text, MessageIcon icon, const QStringList& buttons, const QString& title)
{
    MessageRequest request;
    request.title = title;
    request.icon = icon;
    request.text = text;
    request.buttons = buttons;
    // Goes through the virtual showMessage, so an installed replacement receives the call.
    return showMessage(request);
}

std::optional<QString> Dialogs::input(const QString& title, const QString& prompt,
                                      const QString& defaultText, bool questionIcon)
{
    InputRequest request;
    request.title = title;
    request.prompt = prompt;
    request.defaultText = defaultText;
    request.questionIcon = questionIcon;
    return showInput(request);
}

std::optional<QString> Dialogs::chooseFolder(const QString& title, const QString& initialFolder)
{
    FolderRequest request;
    request.title = title;
    request.initialFolder = initialFolder;
    return showFolder(request);
}

void Dialogs::information(const QString& text, const QString& title)
{
    // No buttons, so the implementation shows a single OK.
    message(text, MessageIcon::Information, {}, title);
}

void Dialogs::warning(const QString& text, const QString& title)
{
    message(text, MessageIcon::Exclamation, {}, title);
}

void Dialogs::error(const QString& text, const QString& title)
{
    message(text, MessageIcon::Stop, {}, title);
}

QPrinter& applicationPrinter()
{
    // Kept as a heap pointer, deleted by the routine qAddPostRoutine runs while QCoreApplication
    // is being destroyed.
    static QPrinter* printer = nullptr;
    if (!printer) {
        printer = new QPrinter(QPrinter::HighResolution);
        // The paper is set only when the printer is created; changes made later through dialogs
        // stay on the shared printer.
        useLetterUnlessPrinterPaper(*printer);
        // Released with the application, while the print system is still there.
        qAddPostRoutine([] {
            delete printer;
            printer = nullptr;
        });
    }
    return *printer;
}

void useLetterUnlessPrinterPaper(QPrinter& printer)
{
    // PDF output or a printer with no valid paper size gets Letter; otherwise the printer keeps
    // its own paper.
    if (printer.outputFormat() == QPrinter::PdfFormat || !printer.pageLayout().pageSize().isValid())
        printer.setPageSize(QPageSize(QPageSize::Letter));
}

QString messageDisplayText(const QString& storedText)
{
    QString text = storedText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // This replace handles the four characters backslash, r, backslash, n written literally in
    // stored text. Example: "Line one;Line two" and "Line one\r\nLine two" both show as two lines.
    text.replace(QLatin1String("\\r\\n"), QLatin1String("\n"));
    text.replace(QLatin1Char(';'), QLatin1Char('\n'));
    return text;
}

QStringList qtNameFilters(const QString& vclFilter)
{
    QStringList result;
    const QStringList parts = vclFilter.split(QLatin1Char('|'));
    // Matches a trailing parenthesised group such as " (*.txt)", which is removed so the
    // description does not carry two pattern lists.
    static const QRegularExpression trailingGroup(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    // Parts come in description and pattern pairs, and a final unpaired part is ignored. Example:
    // "Text files (*.txt)|*.txt" becomes "Text files (*.txt *.TXT)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(trailingGroup);
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            // Each pattern is listed as given, in lower case and in upper case, without
            // duplicates, so the filter finds files however their names are cased.
            for (const QString& form : {pattern, pattern.toLower(), pattern.toUpper()})
                if (!patterns.contains(form))
                    patterns.append(form);
        }
        result.append(description.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    // An empty filter, or one without a full pair, still gives the dialog one filter.
    if (result.isEmpty())
        result.append(QStringLiteral("All files (*)"));
    return result;
}

QString withDefaultExtension(const QString& path, const QString& ext)
{
    // Example: "report" with "csv" gives "report.csv"; "report.txt", an empty path or an empty
    // extension is returned unchanged.
    if (ext.isEmpty() || path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + ext;
}

QString QtDialogs::showMessage(const MessageRequest& request)
{
    // Only the buttons shown default to OK; request.buttons stays as given and decides what a
    // close without a click returns.
    QStringList captions = request.buttons;
    if (captions.isEmpty())
        captions.append(QStringLiteral("OK"));

    QDialog box(dialogParent());
    box.setWindowTitle(request.title.isEmpty() ? QApplication::applicationName() : request.title);
    auto* layout = new QVBoxLayout(&box);
    auto* row = new QHBoxLayout;
    addIcon(row, request.icon, &box);
    auto* label = new QLabel(messageDisplayText(request.text), &box);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(label, 1);
    layout->addLayout(row);

    // Our own row of buttons: the captions keep the order the caller gave.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QString answer;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], &box);
        // With auto-default off, Enter activates only the button marked default rather than
        // whichever button has the focus.
        button->setAutoDefault(false);
        button->setDefault(i == request.defaultButton);
        // answer is captured by reference; it stays valid because exec() runs to completion inside
        // this function.
        QObject::connect(button, &QPushButton::clicked, &box, [&box, &answer, caption = captions[i]] {
            answer = caption;
            box.accept();
        });
        buttons->addWidget(button);
        if (i == request.defaultButton)
            button->setFocus();
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    // SetFixedSize keeps the dialog at its layout's size hint and stops it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (box.exec() == QDialog::Accepted)
        return answer;
    // Closed without a click, by Esc or the title bar: the escape button's caption if its index is
    // in range, otherwise "OK" for a box with only the default button, else an empty string.
    if (request.escapeButton >= 0 && request.escapeButton < captions.size())
        return captions[request.escapeButton];
    return request.buttons.isEmpty() ? captions.first() : QString();
}

std::optional<QString> QtDialogs::showInput(const InputRequest& request)
{
    QDialog box(dialogParent());
    box.setWindowTitle(request.title);
    auto* layout = new QVBoxLayout(&box);
    auto* row = new QHBoxLayout;
    if (request.questionIcon)
        addIcon(row, MessageIcon::Question, &box);
    auto* column = new QVBoxLayout;
    auto* prompt = new QLabel(request.prompt, &box);
    prompt->setTextFormat(Qt::PlainText);
    auto* edit = new QLineEdit(request.defaultText, &box);
    edit->setMinimumWidth(260);
    // Selected so that typing replaces the default text.
    edit->selectAll();
    column->addWidget(prompt);
    column->addWidget(edit);
    row->addLayout(column, 1);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(buttons);
    edit->setFocus();
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    // The text is returned even when it is empty; only Cancel or closing the dialog gives nullopt.
    return edit->text();
}

namespace {

std::optional<QString> runFileDialog(const FileRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(dialogParent(), request.title, request.initialFolder);
    dialog.setAcceptMode(mode);
    // mustExist matters only when opening; saving always allows a new name.
    if (mode == QFileDialog::AcceptOpen)
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    else
        dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setNameFilters(qtNameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.fileName.isEmpty()) {
        const QFileInfo proposed(request.fileName);
        // An absolute proposed name starts the dialog in its own folder instead of initialFolder;
        // a relative name is selected in initialFolder.
        if (proposed.isAbsolute()) {
            dialog.setDirectory(proposed.absolutePath());
            dialog.selectFile(proposed.fileName());
        } else {
            dialog.selectFile(request.fileName);
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The default extension is appended when the chosen name has no suffix.
    return withDefaultExtension(dialog.selectedFiles().first(), request.defaultExtension);
}

} // namespace

std::optional<QString> QtDialogs::showOpenFile(const FileRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::showSaveFile(const FileRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<QString> QtDialogs::showFolder(const FolderRequest& request)
{
    const QString folder = QFileDialog::getExistingDirectory(dialogParent(), request.title, request.initialFolder);
    // An empty result from getExistingDirectory becomes nullopt.
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

bool QtDialogs::showPrint(QPrinter& printer, const PrintRequest& request)
{
    // Set to one copy before the dialog opens, so an earlier job's count does not carry over.
    if (request.clearCopies)
        printer.setCopyCount(1);
    QPrintDialog dialog(&printer, dialogParent());
    // A toPage of 0 or less means no page range: the range controls keep their defaults.
    if (request.toPage > 0) {
        dialog.setMinMax(request.fromPage, request.toPage);
        dialog.setFromTo(request.fromPage, request.toPage);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogs::showPrinterSetup(QPrinter& printer)
{
    // Choosing the printer and its paper, without printing anything.
    QPrintDialog dialog(&printer, dialogParent());
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    // Every accept-role button in the dialog's button boxes is relabelled OK.
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                button->setText(QStringLiteral("OK"));
    return dialog.exec() == QDialog::Accepted;
}
