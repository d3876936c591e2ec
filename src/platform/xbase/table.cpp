// The Table: open/close, the record buffer with its states, field setters, events and the
// whole-table operations.

#include "platform/xbase/table.h"
#include "platform/xbase/tabledata.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <exception>
#include <cstring>
#include <vector>
#include <unistd.h>

namespace xbase {

using detail::TableData;
using detail::Tag;

// Handlers are called in the order they were added. Each entry pairs a handler with its Connection
// id so detach can find it.
template <typename Fn>
struct HandlerList
{
    std::vector<std::pair<Table::Connection, Fn>> items;
    // A copy, so handlers may detach themselves or others while being called.
    std::vector<Fn> snapshot() const
    {
        std::vector<Fn> out;
        out.reserve(items.size());
        for (const auto& [id, fn] : items)
            out.push_back(fn);
        return out;
    }
    // Erases the first entry with the id and reports whether one was found. detach relies on that
    // result to stop at the first list holding the id.
    bool remove(Table::Connection id)
    {
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (it->first == id) {
                items.erase(it);
                return true;
            }
        }
        return false;
    }
};

// All event lists of one Table share nextId, so an id is unique across every kind of event and
// detach can search all the lists. readOnlyMode is the switch set by setReadOnly on top of the
// file's own read-only flag; each open clears it.
struct Table::Events
{
    Connection nextId = 1;
    HandlerList<std::function<bool(Table&)>> beforePost;
    HandlerList<std::function<void(Table&)>> afterPost;
    HandlerList<std::function<void(Table&)>> afterScroll;
    HandlerList<std::function<void(Table&)>> stateChange;
    HandlerList<std::function<bool(Table&)>> beforeNavigate;
    HandlerList<std::function<void(Table&, int)>> dataChange;
    HandlerList<std::function<void(Table&)>> updateRecord;
    bool readOnlyMode = false;
    // Callbacks given before open, used by the next open (so its tags are built once).
    RecordCallback pendingRead;
    RecordCallback pendingWrite;
};

namespace {

// Stores a value given as text into one field of a decoded record buffer.
void storeText(const TableData& d, int index, char* buf, const QString& value)
{
    const FieldDef& f = d.fields[index];
    char* p = buf + d.offsets[size_t(index)];
    // The trimmed value serves numbers, dates and flags. The default branch stores the untrimmed
    // value, so character fields keep their leading spaces.
    const QString t = value.trimmed();
    switch (f.type) {
    case 'N':
    case 'F': {
        // Empty text stores a blank number of spaces, not zero.
        if (t.isEmpty()) {
            std::memset(p, ' ', size_t(f.width));
            return;
        }
        bool ok = false;
        QString number = t;
        // A comma is accepted as the decimal point, so "3,5" stores 3.5.
        number.replace(QLatin1Char(','), QLatin1Char('.'));
        const double v = number.toDouble(&ok);
        if (!ok)
            d.fail(QStringLiteral("\"%1\" is not a number (field %2)").arg(value, f.name));
        QByteArray out(f.width, ' ');
        // A value too long for the field is refused rather than cut. For example, 123.4 in width 4
        // with 1 decimal needs 5 characters.
        if (!detail::formatNumber(v, f.width, f.decimals, out.data()))
            d.fail(QStringLiteral("the value %1 does not fit field %2 (%3)").arg(t, f.name, detail::fieldTypeName(f)));
        std::memcpy(p, out.constData(), size_t(f.width));
        return;
    }
    case 'D': {
        QByteArray stored(8, ' ');
        if (!t.isEmpty()) {
            // MM/dd/yyyy is tried first, then M/d/yyyy. Eight digits are then taken as already
            // stored yyyyMMdd, without a check that they are a real day.
            QDate date = QDate::fromString(t, QStringLiteral("MM/dd/yyyy"));
            if (!date.isValid())
                date = QDate::fromString(t, QStringLiteral("M/d/yyyy"));
            if (date.isValid())
                stored = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
            else if (t.size() == 8 && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
                stored = t.toLatin1();
            else
                d.fail(QStringLiteral("\"%1\" is not a date (field %2)").arg(value, f.name));
        }
        // The whole field is cleared first, so bytes past the 8 date digits of a wider field are
        // spaces.
        std::memset(p, ' ', size_t(f.width));
        std::memcpy(p, stored.constData(), size_t(std::min(8, f.width)));
        return;
    }
    case 'L': {
        // Only the first character counts: "yes" or "t" store 'T', empty text or '?' store a
        // space, and anything else stores 'F'.
        const QChar c = t.isEmpty() ? QLatin1Char(' ') : t[0].toUpper();
        *p = (c == QLatin1Char('T') || c == QLatin1Char('Y')) ? 'T' : (c == QLatin1Char(' ') || c == QLatin1Char('?') ? ' ' : 'F');
        return;
    }
    default: {
        const QByteArray bytes = d.codePage->encode(value);
        // The encoded bytes are cut to the field width and padded with spaces.
        const int n = int(std::min<qsizetype>(bytes.size(), f.width));
        std::memcpy(p, bytes.constData(), size_t(n));
        std::memset(p + n, ' ', size_t(f.width - n));
        return;
    }
    }
}

// Copies at most width bytes and pads the rest with spaces. An empty view therefore blanks the
// whole field, which setBlank and setDate rely on.
void storeBytes(const TableData& d, int index, char* buf, QByteArrayView bytes)
{
    const FieldDef& f = d.fields[index];
    char* p = buf + d.offsets[size_t(index)];
    const int n = int(std::min<qsizetype>(bytes.size(), f.width));
    if (n > 0)   // an empty value may come without any storage
        std::memcpy(p, bytes.data(), size_t(n));
    std::memset(p + n, ' ', size_t(f.width - n));
}

// Builds the memo pointer that RecordView::text reads back. For versions 0x30 and 0x31 with width
// 4, block 258 becomes bytes 02 01 00 00. Otherwise it becomes decimal text right-justified to
// width, such as "       258" in width 10. Block 0 there becomes all spaces.
QByteArray memoPointer(const TableData& d, const FieldDef& f, quint32 block)
{
    if (f.width == 4 && (d.version == 0x30 || d.version == 0x31)) {
        QByteArray out(4, '\0');
        for (int i = 0; i < 4; ++i)
            out[i] = char((block >> (8 * i)) & 0xFF);
        return out;
    }
    if (block == 0)
        return QByteArray(f.width, ' ');
    return QByteArray::number(block).rightJustified(f.width, ' ');
}

// Lets appendRecords read a source record through RecordView's conversions by setting the view's
// members directly.
class SourceView : public RecordView
{
public:
    SourceView(const TableData* data, const char* buf, quint32 recNo)
    {
        m_data = data;
        m_buf = buf;
        m_recNo = recNo;
    }
};

} // namespace

Table::Table() : m_events(std::make_unique<Events>()) {}

Table::~Table()
{
    // Handlers may refer to objects already gone, so none is called from here, and a pending
    // edit is dropped rather than posted without its checks.
    m_events = std::make_unique<Events>();
    try {
        // A pending edit is cancelled before close, because close would otherwise try to post it.
        if (m_state == State::Edit || m_state == State::Insert)
            cancel();
        close();
    } catch (...) {
        // Closing never throws out of a destructor; the file stays as last written.
    }
}

void Table::requireOpen() const
{
    checkOpen();
}

void Table::requireWritable() const
{
    requireOpen();
    // Both the file opened read-only and the read-only switch of setReadOnly block writing.
    if (m_shared->readOnly || m_events->readOnlyMode)
        m_shared->fail(QStringLiteral("the table is open for reading only"));
}

void Table::requireBrowse(const char* what) const
{
    if (m_state == State::Edit || m_state == State::Insert)
        m_shared->fail(QStringLiteral("%1 is not possible while a record is being edited").arg(QLatin1String(what)));
}

void Table::setTags(const TagList& tags)
{
    // Duplicate names are compared without case and refused before anything is stored. When the
    // table is closed, the definitions are only kept and are compiled at the next open.
    for (int i = 0; i < tags.size(); ++i)
        for (int j = 0; j < i; ++j)
            if (tags[i].name.compare(tags[j].name, Qt::CaseInsensitive) == 0)
                throw Error(QStringLiteral("Index tag \"%1\" is defined twice").arg(tags[i].name));
    m_tagDefs = tags;
    if (!isOpen())
        return;
    // New tags are compiled and built in a local list. The installed tags are replaced only after
    // buildTags has run on the new list.
    std::vector<Tag> built;
    for (const TagDef& def : tags) {
        Tag t;
        t.def = def;
        try {
            t.expr = Expression::compile(def.expression, m_shared->fields, *m_shared->codePage);
        } catch (const Error& e) {
            m_shared->fail(QStringLiteral("index tag %1: %2").arg(def.name, e.message()));
        }
        if (t.expr.width() > kMaxKeyLength)
            m_shared->fail(QStringLiteral("index tag %1: the key \"%2\" is %3 characters long; a key may have at most %4")
                               .arg(def.name, def.expression)
                               .arg(t.expr.width())
                               .arg(kMaxKeyLength));
        built.push_back(std::move(t));
    }
    m_shared->buildTags(built);
    m_shared->tags = std::move(built);
    ++m_shared->tagsVersion;
    sync();
}

void Table::addTag(const TagDef& tag)
{
    // The whole list goes through setTags, so the duplicate check applies and every tag is
    // rebuilt.
    TagList list = m_tagDefs;
    list << tag;
    setTags(list);
}

void Table::reindex()
{
    requireOpen();
    m_shared->buildTags();
}

void Table::open(const QString& path, const OpenOptions& options)
{
    if (isOpen())
        close();
    auto data = std::make_shared<TableData>();
    data->flushAfterPost = options.flushAfterPost;
    data->load(path, options.readOnly);
    // The pending callbacks are moved into the data before setTags, so the tags are built once
    // with the read callback already in force.
    data->readCallback = std::move(m_events->pendingRead);
    data->writeCallback = std::move(m_events->pendingWrite);
    // A moved-from std::function has an unspecified state, so the pending callbacks are cleared
    // explicitly.
    m_events->pendingRead = nullptr;
    m_events->pendingWrite = nullptr;
    m_events->readOnlyMode = false;
    attach(data);
    try {
        setTags(m_tagDefs);
        if (!options.currentTag.isEmpty())
            setCurrentTag(options.currentTag);
    } catch (...) {
        detachData();   // the file closes with its data
        throw;
    }
    m_modified = false;
    // moveTo(0, +1) looks for the first record. If there is none, the table is empty and sits at
    // both ends.
    if (!moveTo(0, +1)) {
        clearPosition();
        m_eof = m_bof = true;
    }
    setState(State::Browse);
    afterMove();
}

void Table::close()
{
    if (!m_shared)
        return;
    // A pending edit is posted before closing; if a beforePost handler refuses it, the edit is
    // cancelled. If posting throws, the edit is cancelled, the table is marked closed and the
    // error is passed on.
    if (m_shared->open && (m_state == State::Edit || m_state == State::Insert)) {
        bool posted = false;
        try {
            posted = post();
        } catch (...) {
            cancel();
            m_shared->open = false;
            detachData();
            m_state = State::Closed;
            throw;
        }
        if (!posted)
            cancel();
    }
    if (m_shared->open) {
        if (m_shared->batchDepth > 0 && !m_shared->readOnly)
            m_shared->syncAll();   // the batch cannot reach the file once it is closed
        m_shared->open = false;
        if (m_shared->fd >= 0) {
            ::close(m_shared->fd);
            m_shared->fd = -1;
        }
        m_shared->memo.close();
        m_shared->records.release();
        m_shared->tags.clear();
    }
    detachData();
    setState(State::Closed);
}

bool Table::isReadOnly() const
{
    return m_shared && (m_shared->readOnly || m_events->readOnlyMode);
}

void Table::setReadOnly(bool readOnly)
{
    requireOpen();
    // The switch cannot lift the read-only state of the file itself. Turning read-only on posts
    // any pending edit first.
    if (!readOnly && m_shared->readOnly)
        m_shared->fail(QStringLiteral("the table was opened for reading only"));
    if (readOnly && (m_state == State::Edit || m_state == State::Insert))
        post();
    m_events->readOnlyMode = readOnly;
}

int Table::recordLength() const
{
    requireOpen();
    return m_shared->recordLength;
}

int Table::headerLength() const
{
    requireOpen();
    return m_shared->headerLength;
}

unsigned char Table::version() const
{
    requireOpen();
    return m_shared->version;
}

QDate Table::lastUpdate() const
{
    requireOpen();
    return m_shared->lastUpdate;
}

const CodePage& Table::codePage() const
{
    requireOpen();
    return *m_shared->codePage;
}

bool Table::hasMemo() const
{
    requireOpen();
    return m_shared->hasMemo;
}

void Table::setReadCallback(RecordCallback callback)
{
    // Before the table has data, the callback is kept for the next open.
    if (!m_shared) {
        m_events->pendingRead = std::move(callback);
        return;
    }
    m_shared->readCallback = std::move(callback);
    if (m_shared->open) {
        // Keys come from the records as the read callback returns them, so the tags are rebuilt.
        // The current record is then reloaded and reported as a whole-record change, field 0.
        m_shared->buildTags();
        if (m_state == State::Browse) {
            loadCurrent();
            if (!m_disabled)
                for (const auto& fn : m_events->dataChange.snapshot())
                    fn(*this, 0);
        }
    }
}

void Table::setWriteCallback(RecordCallback callback)
{
    if (!m_shared) {
        m_events->pendingWrite = std::move(callback);
        return;
    }
    m_shared->writeCallback = std::move(callback);
}

ScanCursor Table::scan() const
{
    requireOpen();
    return ScanCursor(m_shared);
}

// ---------------------------------------------------------------------------------------
// States and editing

void Table::setState(State state)
{
    // stateChange handlers run only when the state really changes.
    const bool changed = state != m_state;
    m_state = state;
    if (changed)
        for (const auto& fn : m_events->stateChange.snapshot())
            fn(*this);
}

void Table::append()
{
    requireWritable();
    // A pending edit is posted first; if that post is refused, nothing is appended.
    if ((m_state == State::Edit || m_state == State::Insert) && !post())
        return;
    // The record left behind is remembered so cancel can go back to it.
    m_insertReturn = m_recNo;
    clearPosition();
    m_eof = m_bof = false;
    m_modified = false;
    setState(State::Insert);
    if (!m_disabled)
        for (const auto& fn : m_events->dataChange.snapshot())
            fn(*this, 0);
}

void Table::edit()
{
    requireWritable();
    // Calling edit during an edit or insert does nothing.
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_recNo == 0)
        m_shared->fail(QStringLiteral("there is no current record to edit"));
    // The buffer is reloaded from the file, so changes start from the stored record.
    loadCurrent();
    m_modified = false;
    setState(State::Edit);
}

bool Table::post()
{
    requireOpen();
    if (m_state != State::Edit && m_state != State::Insert)
        return true;
    // A post started from inside a handler of this post returns false instead of nesting.
    if (m_inPost)
        return false;
    m_inPost = true;
    try {
        // updateRecord handlers run first so that they can put their values into the buffer.
        // beforePost handlers may then veto; a veto returns false and leaves the table in Edit or
        // Insert.
        for (const auto& fn : m_events->updateRecord.snapshot())
            fn(*this);
        for (const auto& fn : m_events->beforePost.snapshot()) {
            if (!fn(*this)) {
                m_inPost = false;
                return false;
            }
        }
        // Writability is checked again after the handlers, which may have called setReadOnly.
        requireWritable();
        TableData& d = *m_shared;
        if (m_state == State::Insert) {
            // The new record's number becomes the current position, and its keys are added under
            // that number.
            const quint32 rec = d.appendRecord(m_buffer.constData());
            d.appendKeys(rec, m_buffer.constData());
            setPosition(rec);
        } else {
            d.writeRecord(m_recNo, m_buffer.constData());
            d.updateKeys(m_recNo, m_buffer.constData());
            loadCurrent();
        }
        if (d.memo.isOpen() && d.syncEachWrite())
            d.memo.sync();
    } catch (...) {
        // On an error the state stays Edit or Insert, so the buffer keeps the unsaved values.
        m_inPost = false;
        throw;
    }
    m_inPost = false;
    m_modified = false;
    setState(State::Browse);
    for (const auto& fn : m_events->afterPost.snapshot())
        fn(*this);
    if (!m_disabled)
        for (const auto& fn : m_events->dataChange.snapshot())
            fn(*this, 0);
    return true;
}

void Table::cancel()
{
    if (m_state == State::Insert) {
        // After a cancelled insert the table goes back to the remembered record if it still
        // exists. Otherwise it has no current record and sits at the end.
        if (m_insertReturn > 0 && m_insertReturn <= m_shared->count) {
            setPosition(m_insertReturn);
        } else {
            clearPosition();
            m_eof = true;
        }
    } else if (m_state == State::Edit) {
        loadCurrent();
    } else {
        return;
    }
    m_modified = false;
    setState(State::Browse);
    if (!m_disabled)
        for (const auto& fn : m_events->dataChange.snapshot())
            fn(*this, 0);
}

void Table::clearBuffer()
{
    requireWritable();
    if (m_state == State::Browse)
        edit();
    // Every byte but the deletion flag becomes a space. fieldSet(-1) reports field number 0,
    // meaning the whole record.
    const char del = m_buffer[0];
    m_buffer.fill(' ');
    m_buffer[0] = del;
    m_modified = true;
    fieldSet(-1);
}

void Table::fieldSet(int index)
{
    // dataChange receives the 1-based field number, or 0 for the whole record.
    m_modified = true;
    if (!m_disabled)
        for (const auto& fn : m_events->dataChange.snapshot())
            fn(*this, index + 1);
}

char* Table::bufferField(int index)
{
    return m_buffer.data() + m_shared->offsets[size_t(index)];
}

void Table::writeField(int index, QByteArrayView bytes)
{
    storeBytes(*m_shared, index, m_buffer.data(), bytes);
    fieldSet(index);
}

namespace {

int beginSet(Table& t, FieldRef field, const std::function<int(FieldRef)>& resolveFn)
{
    // The field is resolved before edit() runs, so a bad field reference is reported before the
    // state changes.
    const int i = resolveFn(field);
    if (t.state() == Table::State::Browse)
        t.edit();
    return i;
}

} // namespace

void Table::setText(FieldRef field, const QString& value)
{
    requireWritable();
    const int i = beginSet(*this, field, [this](FieldRef f) { return resolve(f); });
    const FieldDef& f = m_shared->fields[i];
    if (f.type == 'M') {
        // The memo text goes to the memo file at once, and only its pointer waits in the buffer
        // for post. Without an open memo file the pointer is stored blank.
        const quint32 block = m_shared->memo.isOpen() ? m_shared->memo.write(m_shared->codePage->encode(value)) : 0;
        writeField(i, memoPointer(*m_shared, f, block));
        return;
    }
    storeText(*m_shared, i, m_buffer.data(), value);
    fieldSet(i);
}

void Table::setRawText(FieldRef field, const QString& value)
{
    requireWritable();
    const int i = beginSet(*this, field, [this](FieldRef f) { return resolve(f); });
    // The encoded text is stored without any type conversion, cut or padded to the field width.
    writeField(i, m_shared->codePage->encode(value));
}

void Table::setRawBytes(FieldRef field, const QByteArray& bytes)
{
    requireWritable();
    const int i = beginSet(*this, field, [this](FieldRef f) { return resolve(f); });
    writeField(i, bytes);
}

void Table::setDouble(FieldRef field, double value)
{
    requireWritable();
    const int i = beginSet(*this, field, [this](FieldRef f) { return resolve(f); });
    const FieldDef& f = m_shared->fields[i];
    switch (f.type) {
    case 'N':
    case 'F': {
        QByteArray out(f.width, ' ');
        if (!detail::formatNumber(value, f.width, f.decimals, out.data()))
            m_shared->fail(QStringLiteral("the value %1 does not fit field %2 (%3)")
                               .arg(QString::number(value, 'f', f.decimals), f.name, detail::fieldTypeName(f)));
        writeField(i, out);
        return;
    }
    case 'L':
        // For a logical field, any nonzero value stores 'T'.
        writeField(i, value != 0 ? "T" : "F");
        return;
    default:
        // Other types take the text with up to 15 significant digits, so 0.1 is stored as "0.1".
        setText(field, QString::number(value, 'g', 15));
        return;
    }
}

void Table::setInt(FieldRef field, qint64 value)
{
    requireWritable();
    const int i = resolve(field);
    const FieldDef& f = m_shared->fields[i];
    // Numeric and logical fields go through setDouble; other types get the decimal text.
    if (f.type == 'N' || f.type == 'F' || f.type == 'L') {
        setDouble(field, double(value));
        return;
    }
    setText(field, QString::number(value));
}

void Table::setBool(FieldRef field, bool value)
{
    requireWritable();
    const int i = resolve(field);
    const FieldDef& f = m_shared->fields[i];
    if (f.type == 'N' || f.type == 'F') {
        setDouble(field, value ? 1 : 0);
        return;
    }
    setText(field, value ? QStringLiteral("T") : QStringLiteral("F"));
}

void Table::setDate(FieldRef field, const QDate& value)
{
    requireWritable();
    const int i = beginSet(*this, field, [this](FieldRef f) { return resolve(f); });
    const FieldDef& f = m_shared->fields[i];
    if (f.type == 'D') {
        // An invalid date stores an empty value, which storeBytes turns into a blank date.
        writeField(i, value.isValid() ? value.toString(QStringLiteral("yyyyMMdd")).toLatin1() : QByteArray());
        return;
    }
    setText(field, value.isValid() ? value.toString(QStringLiteral("MM/dd/yyyy")) : QString());
}

void Table::setBlank(FieldRef field)
{
    requireWritable();
    const int i = beginSet(*this, field, [this](FieldRef f) { return resolve(f); });
    writeField(i, QByteArray());
}

void Table::setDeleted(bool deleted)
{
    requireWritable();
    // During an insert only the buffer changes. Otherwise the flag is written to the file at once,
    // even during an edit, and the buffer copy is kept in step so a later post writes the same
    // flag.
    if (m_state == State::Insert) {
        m_buffer[0] = deleted ? '*' : ' ';
        m_modified = true;
    } else {
        if (m_recNo == 0)
            m_shared->fail(QStringLiteral("there is no current record to delete"));
        m_shared->writeDeleted(m_recNo, deleted);
        m_buffer[0] = deleted ? '*' : ' ';
        m_shared->updateKeys(m_recNo, m_buffer.constData());   // keys may use deleted()
    }
    if (!m_disabled)
        for (const auto& fn : m_events->dataChange.snapshot())
            fn(*this, 0);
}

// ---------------------------------------------------------------------------------------
// Whole-table operations

void Table::pack()
{
    requireWritable();
    // Record numbers change, so the tags are rebuilt. The position then goes to the first record
    // in the current order, or to an empty state when no record is left.
    requireBrowse("Pack");
    m_shared->packFile();
    m_shared->buildTags();
    sync();
    if (!moveTo(bounds().first, +1)) {
        clearPosition();
        m_eof = m_bof = true;
    }
    afterMove();
}

void Table::zap()
{
    requireWritable();
    // After all records are removed, the table has no current record and sits at both ends.
    requireBrowse("Removing all records");
    m_shared->zapFile();
    m_shared->buildTags();
    sync();
    clearPosition();
    m_eof = m_bof = true;
    afterMove();
}

void Table::flush()
{
    requireOpen();
    // A read-only table has nothing to write, so flush returns at once.
    if (m_shared->readOnly)
        return;
    m_shared->syncAll();
}

bool Table::syncsEachPost() const
{
    return m_shared && m_shared->open && m_shared->syncEachWrite();
}

// Batches nest through batchDepth. The count of exceptions in flight is noted so the destructor
// can tell whether it runs during unwinding.
WriteBatch::WriteBatch(Table& table)
    : m_data(table.m_shared), m_exceptions(std::uncaught_exceptions())
{
    table.requireOpen();
    ++m_data->batchDepth;
}

WriteBatch::~WriteBatch() noexcept(false)
{
    // Only the outermost batch writes, and only while the table is open and writable.
    if (--m_data->batchDepth > 0 || !m_data->open || m_data->readOnly)
        return;
    try {
        m_data->syncAll();
    } catch (const Error&) {
        // A sync error is thrown only when no other exception has started since the batch began,
        // because throwing during unwinding would end the program through std::terminate.
        if (std::uncaught_exceptions() == m_exceptions)
            throw;
        // already leaving by another error: that one is reported
    }
}

void Table::rewriteAll()
{
    requireWritable();
    requireBrowse("Rewriting the records");
    TableData& d = *m_shared;
    QByteArray decoded(d.recordLength, Qt::Uninitialized);
    QByteArray all(d.records.size(), Qt::Uninitialized);
    // Every record is decoded and encoded again with the current write callback. The callback sees
    // the bytes after the deletion flag.
    for (quint32 r = 1; r <= d.count; ++r) {
        d.decode(r, decoded.data());
        char* out = all.data() + qsizetype(r - 1) * d.recordLength;
        std::memcpy(out, decoded.constData(), size_t(d.recordLength));
        if (d.writeCallback)
            d.writeCallback(out + 1, d.recordLength - 1);
    }
    // In place, record bytes first; the header count does not change.
    QByteArray stored = all;
    // The records are replaced with the same number of records, then the tags and the current
    // buffer are rebuilt from them.
    const quint32 n = d.count;
    d.records.truncate(0);
    d.count = 0;
    d.appendStored(stored.constData(), stored.size(), n);
    d.buildTags();
    loadCurrent();
    if (!m_disabled)
        for (const auto& fn : m_events->dataChange.snapshot())
            fn(*this, 0);
}

void Table::copyStructure(const QString& path) const
{
    requireOpen();
    FieldList list = m_shared->fields;
    // Types other than C, N, D, L and M are changed: F becomes N and any other type, such as 'I',
    // becomes C.
    for (FieldDef& f : list)
        if (f.type != 'C' && f.type != 'N' && f.type != 'D' && f.type != 'L' && f.type != 'M')
            f.type = f.type == 'F' ? 'N' : 'C';
    create(path, list);
}

namespace {

// Copies the records of src (read through srcRead) onto the end of dst, by the given mode.
void appendRecords(TableData& dst, const TableData& src, AppendMode mode, const RecordCallback& srcRead)
{
    // A raw copy moves the stored bytes unchanged, with no callbacks, and needs equal record
    // lengths.
    if (mode == AppendMode::Raw) {
        if (src.recordLength != dst.recordLength)
            dst.fail(QStringLiteral("%1 has records of %2 bytes, this table %3; they cannot be copied as they are")
                         .arg(QDir::toNativeSeparators(src.path))
                         .arg(src.recordLength)
                         .arg(dst.recordLength));
        dst.appendStored(src.records.constData(), src.records.size(), src.count);
        return;
    }
    // Field map: target index -> source index
    std::vector<int> map(size_t(dst.fields.size()), -1);
    // The map goes from target index to source index, by position or by lower-cased name. A -1
    // entry leaves that target field blank.
    for (int i = 0; i < dst.fields.size(); ++i) {
        if (mode == AppendMode::ByPosition)
            map[size_t(i)] = i < src.fields.size() ? i : -1;
        else
            map[size_t(i)] = src.nameIndex.value(dst.fields[i].name.toLower(), -1);
    }
    const bool sameCodePage = src.codePage == dst.codePage;
    QByteArray in(src.recordLength, Qt::Uninitialized);
    QByteArray out(dst.recordLength, Qt::Uninitialized);
    QByteArray stored;
    stored.reserve(qsizetype(src.count) * dst.recordLength);
    for (quint32 r = 1; r <= src.count; ++r) {
        std::memcpy(in.data(), src.raw(r), size_t(src.recordLength));
        // The source callback skips byte 0, and the deletion flag is carried over as '*' or a
        // space.
        if (srcRead)
            srcRead(in.data() + 1, src.recordLength - 1);
        const SourceView view(&src, in.constData(), r);
        out.fill(' ');
        out[0] = in[0] == '*' ? '*' : ' ';
        for (int i = 0; i < dst.fields.size(); ++i) {
            const int s = map[size_t(i)];
            if (s < 0)
                continue;
            const FieldDef& tf = dst.fields[i];
            const FieldDef& sf = src.fields[s];
            const char* sp = in.constData() + src.offsets[size_t(s)];
            char* tp = out.data() + dst.offsets[size_t(i)];
            // When either field is a memo, the value passes through its text, so memo contents are
            // copied into the target's memo file.
            if (tf.type == 'M' || sf.type == 'M') {
                const QString text = view.text(s + 1);
                if (tf.type == 'M') {
                    const quint32 block = dst.memo.isOpen() ? dst.memo.write(dst.codePage->encode(text)) : 0;
                    storeBytes(dst, i, out.data(), memoPointer(dst, tf, block));
                } else {
                    storeText(dst, i, out.data(), text);
                }
                continue;
            }
            const bool sameShape = tf.type == sf.type && tf.width == sf.width && tf.decimals == sf.decimals;
            // Fields of the same type, width and decimals are copied byte for byte. Character
            // fields are copied this way only when the code pages match.
            if (sameShape && (sameCodePage || tf.type != 'C')) {
                std::memcpy(tp, sp, size_t(tf.width));   // stored bytes unchanged
            } else if (tf.type == 'C' && sf.type == 'C' && sameCodePage) {
                storeBytes(dst, i, out.data(), QByteArrayView(sp, sf.width));
            } else if (tf.type == 'D' && sf.type == 'D' && tf.width >= 8 && sf.width >= 8) {
                std::memcpy(tp, sp, 8);
            } else {
                // Character text goes untrimmed so its leading spaces survive. Other types pass
                // their trimmed display form to storeText.
                QString value = sf.type == 'C' ? view.text(s + 1) : view.trimmed(s + 1);
                storeText(dst, i, out.data(), value);
            }
        }
        const qsizetype at = stored.size();
        stored.append(out);
        // Each finished record is encoded with the target's write callback. All records are then
        // appended together.
        if (dst.writeCallback)
            dst.writeCallback(stored.data() + at + 1, dst.recordLength - 1);
    }
    dst.appendStored(stored.constData(), stored.size(), src.count);
    if (dst.memo.isOpen())
        dst.memo.sync();
}

} // namespace

void Table::appendFrom(const QString& sourcePath, AppendMode mode, RecordCallback sourceRead)
{
    requireWritable();
    requireBrowse("Appending from another table");
    TableData src;
    // The source is opened read-only into a local TableData, which lives only for this call.
    src.load(sourcePath, true);
    appendRecords(*m_shared, src, mode, sourceRead);
    m_shared->buildTags();
    sync();
}

void Table::appendFrom(const Cursor& source, AppendMode mode)
{
    requireWritable();
    requireBrowse("Appending from another table");
    if (!source.isOpen())
        throw Error(QStringLiteral("The table to append from is not open"));
    const TableData& src = *source.m_shared;
    // A table cannot be appended to itself, since its records would grow while being read.
    if (&src == m_shared.get())
        m_shared->fail(QStringLiteral("a table cannot be appended to itself"));
    // The source's own read callback decodes its records, except in raw mode, which copies stored
    // bytes.
    appendRecords(*m_shared, src, mode, mode == AppendMode::Raw ? RecordCallback() : src.readCallback);
    m_shared->buildTags();
    sync();
}

QByteArray Table::rawRecord(quint32 recNo) const
{
    requireOpen();
    if (recNo < 1 || recNo > m_shared->count)
        m_shared->fail(QStringLiteral("there is no record %1").arg(recNo));
    // The bytes come from raw() directly; no read callback is applied here.
    return QByteArray(m_shared->raw(recNo), m_shared->recordLength);
}

QByteArray Table::rawField(quint32 recNo, int fieldNumber) const
{
    requireOpen();
    if (recNo < 1 || recNo > m_shared->count)
        m_shared->fail(QStringLiteral("there is no record %1").arg(recNo));
    if (fieldNumber < 1 || fieldNumber > m_shared->fields.size())
        m_shared->fail(QStringLiteral("there is no field number %1").arg(fieldNumber));
    const FieldDef& f = m_shared->fields[fieldNumber - 1];
    return QByteArray(m_shared->raw(recNo) + m_shared->offsets[size_t(fieldNumber - 1)], f.width);
}

// ---------------------------------------------------------------------------------------
// Events

bool Table::beforeMove()
{
    // With no event object there is nothing to ask, and the move is allowed.
    if (!m_events)
        return true;
    // updateRecord handlers run first, then any beforeNavigate handler may veto. A pending edit is
    // then posted, and a refused post also stops the move.
    if (m_state == State::Edit || m_state == State::Insert)
        for (const auto& fn : m_events->updateRecord.snapshot())
            fn(*this);
    for (const auto& fn : m_events->beforeNavigate.snapshot())
        if (!fn(*this))
            return false;
    if (m_state == State::Edit || m_state == State::Insert)
        return post();
    return true;
}

void Table::afterMove()
{
    // While controls are disabled, moves are only noted. enableControls replays a single afterMove
    // for all of them.
    if (m_disabled > 0) {
        m_movedWhileDisabled = true;
        return;
    }
    for (const auto& fn : m_events->afterScroll.snapshot())
        fn(*this);
    for (const auto& fn : m_events->dataChange.snapshot())
        fn(*this, 0);
}

Table::Connection Table::onBeforePost(std::function<bool(Table&)> handler)
{
    // Ids start at 1 and grow with each handler of any kind.
    const Connection id = m_events->nextId++;
    m_events->beforePost.items.emplace_back(id, std::move(handler));
    return id;
}

Table::Connection Table::onAfterPost(std::function<void(Table&)> handler)
{
    const Connection id = m_events->nextId++;
    m_events->afterPost.items.emplace_back(id, std::move(handler));
    return id;
}

Table::Connection Table::onAfterScroll(std::function<void(Table&)> handler)
{
    const Connection id = m_events->nextId++;
    m_events->afterScroll.items.emplace_back(id, std::move(handler));
    return id;
}

Table::Connection Table::onStateChange(std::function<void(Table&)> handler)
{
    const Connection id = m_events->nextId++;
    m_events->stateChange.items.emplace_back(id, std::move(handler));
    return id;
}

Table::Connection Table::onBeforeNavigate(std::function<bool(Table&)> handler)
{
    const Connection id = m_events->nextId++;
    m_events->beforeNavigate.items.emplace_back(id, std::move(handler));
    return id;
}

Table::Connection Table::onDataChange(std::function<void(Table&, int)> handler)
{
    const Connection id = m_events->nextId++;
    m_events->dataChange.items.emplace_back(id, std::move(handler));
    return id;
}

Table::Connection Table::onUpdateRecord(std::function<void(Table&)> handler)
{
    const Connection id = m_events->nextId++;
    m_events->updateRecord.items.emplace_back(id, std::move(handler));
    return id;
}

void Table::detach(Connection connection)
{
    Events& e = *m_events;
    // The search stops at the first list that held the id, and an unknown id changes nothing.
    e.beforePost.remove(connection) || e.afterPost.remove(connection) || e.afterScroll.remove(connection)
        || e.stateChange.remove(connection) || e.beforeNavigate.remove(connection) || e.dataChange.remove(connection)
        || e.updateRecord.remove(connection);
}

void Table::disableControls()
{
    // The calls nest, so every disableControls needs a matching enableControls.
    ++m_disabled;
}

void Table::enableControls()
{
    // An unmatched enableControls is ignored.
    if (m_disabled == 0)
        return;
    // Only the outermost enable replays a deferred move, and only while the table is open. Data
    // changes skipped while disabled are not replayed.
    if (--m_disabled == 0 && m_movedWhileDisabled) {
        m_movedWhileDisabled = false;
        if (isOpen())
            afterMove();
    }
}

} // namespace xbase
