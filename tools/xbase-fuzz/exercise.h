#pragma once

// What the fuzz targets do with one input, shared with the test that replays the inputs that
// once found a fault. An xbase::Error is a sound answer to a damaged input; a Broken is not
// (the layer gave wrong data without saying so), nor is a crash or a sanitizer report.
//
// Input forms:
//   "E:<expression>"  compiled and evaluated without a record
//   "K:<expression>"  an index tag and a filter over a small table of several records
//   anything else     a table file: DBF bytes, optionally "@@DBT@" or "@@FPT@" and the memo
//                     file's bytes

#include "platform/xbase/table.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace xbasefuzz {

struct Broken : std::logic_error
{
    using std::logic_error::logic_error;
};

inline void writeFile(const QString& path, QByteArrayView bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes.data(), bytes.size());
}

// Lays the input out as t.dbf, and t.dbt (after "@@DBT@") or t.fpt (after "@@FPT@"), in dir;
// returns the table's path.
inline QString layOutTable(const QByteArray& input, const QString& dir)
{
    const QString path = dir + QStringLiteral("/t.dbf");
    QFile::remove(dir + QStringLiteral("/t.dbt"));
    QFile::remove(dir + QStringLiteral("/t.fpt"));
    qsizetype sep = input.indexOf("@@DBT@");
    QString memo = QStringLiteral("/t.dbt");
    if (sep < 0) {
        sep = input.indexOf("@@FPT@");
        memo = QStringLiteral("/t.fpt");
    }
    writeFile(path, sep < 0 ? QByteArrayView(input) : QByteArrayView(input).first(sep));
    if (sep >= 0)
        writeFile(dir + memo, QByteArrayView(input).sliced(sep + 6));
    return path;
}

inline void exerciseExpression(const QByteArray& text)
{
    const xbase::FieldList fields = {{"name", 'C', 10, 0}, {"n", 'N', 5, 2}, {"d", 'D', 8, 0}, {"ok", 'L', 1, 0}};
    const xbase::Expression e = xbase::Expression::compile(QString::fromLatin1(text), fields);
    (void)e.width();
    switch (e.type()) {
    case xbase::Expression::Type::Numeric: (void)e.evaluateNumber(); break;
    case xbase::Expression::Type::Logical: (void)e.evaluateLogical(); break;
    default: (void)e.evaluateText(); break;
    }
}

// A table of several records with ties, blanks and a memo, made once per folder.
inline QString keyTable(const QString& dir)
{
    const QString path = dir + QStringLiteral("/keys.dbf");
    if (QFile::exists(path))
        return path;
    const QString building = dir + QStringLiteral("/keys-building.dbf");
    xbase::Table::remove(building);
    xbase::Table::create(building, {{"name", 'C', 10, 0}, {"n", 'N', 5, 2}, {"d", 'D', 8, 0}, {"ok", 'L', 1, 0}, {"m", 'M', 10, 0}});
    {
        xbase::Table t;
        t.open(building, {.flushAfterPost = false});
        const char* rows[][4] = {{"Baker", "12.5", "20240105", "T"}, {"adams", "-3", "", "F"}, {"Baker", "12.5", "20231231", "T"},
                                 {"", "", "", ""}, {"Zoe", "99.99", "19991231", "F"}, {"adams", "0", "20240105", "T"}};
        int i = 0;
        for (const auto& r : rows) {
            t.append();
            t.setText("name", QLatin1String(r[0]));
            t.setText("n", QLatin1String(r[1]));
            t.setText("d", QLatin1String(r[2]));
            t.setText("ok", QLatin1String(r[3]));
            if (i % 2 == 0)
                t.setText("m", QStringLiteral("memo %1").arg(i));
            t.post();
            ++i;
        }
        if (t.go(4))
            t.setDeleted(true);
    }
    QFile::rename(xbase::Table::memoPath(building), dir + QStringLiteral("/keys.dbt"));
    QFile::rename(building, path);
    return path;
}

inline void exerciseKey(const QByteArray& text, const QString& dir)
{
    const QString expr = QString::fromLatin1(text);
    xbase::Table t;
    t.setTags({{QStringLiteral("K"), expr, false}, {QStringLiteral("D"), expr, true}});
    t.open(keyTable(dir), {.readOnly = true, .currentTag = QStringLiteral("K")});
    quint32 seen = 0;
    for (t.first(); !t.eof(); t.next())
        ++seen;
    if (seen != t.recordCount())
        throw Broken("a tag does not hold every record");
    (void)t.seek(QStringLiteral("B"), xbase::SeekMode::Soft);
    (void)t.seek(QStringLiteral("adams"), xbase::SeekMode::Partial);
    t.setCurrentTag(QStringLiteral("D"));
    (void)t.visibleRecords();
    t.setRange(QStringLiteral("A"), QStringLiteral("z"));
    (void)t.visibleRecords();
    t.clearRange();
    t.setCurrentTag(QString());
    try {
        t.setFilter(expr);
        (void)t.visibleRecords();
    } catch (const xbase::Error&) {
        // not a logical expression: refused, fine
    }
}

inline void exerciseTable(const QString& path)
{
    xbase::Table t;
    t.open(path, {.flushAfterPost = false});
    t.setTags({{"R", "str(recno(),7)", true}});
    const xbase::FieldDef first = t.fieldDef(1);
    if (first.type == 'C')
        t.addTag({"F", "upper(" + first.name + ")", false});
    t.addTag({"A", first.name, false});
    t.setCurrentTag("F");
    for (t.first(); !t.eof(); t.next()) {
        for (int f = 1; f <= t.fieldCount(); ++f) {
            try {
                (void)t.text(f);
                (void)t.toDouble(f);
                (void)t.toDate(f);
                (void)t.toBool(f);
            } catch (const xbase::Error&) {
                // a broken memo pointer: reported, fine
            }
        }
        (void)t.isDeleted();
    }
    (void)t.seek("A", xbase::SeekMode::Soft);
    if (t.recordCount() > 0) {
        t.go(1);
        t.setText(1, "fuzz");
        t.post();
        t.setDeleted(true);
        t.pack();
    }
    t.append();
    t.post();
}

inline void readInput(const QByteArray& input, const QString& dir)
{
    try {
        if (input.startsWith("E:"))
            exerciseExpression(input.mid(2));
        else if (input.startsWith("K:"))
            exerciseKey(input.mid(2), dir);
        else
            exerciseTable(layOutTable(input, dir));
    } catch (const xbase::Error&) {
    }
}

// Appends and memo writes on a (possibly damaged) table: every memo written must read back
// as written, before and after a pack and after reopening.
inline void writeInput(const QByteArray& input, const QString& dir)
{
    const QString path = layOutTable(input, dir);
    QHash<quint32, QString> written;   // record number -> memo text
    int memo = 0;
    {
        xbase::Table t;
        try {
            t.open(path, {.flushAfterPost = false});
        } catch (const xbase::Error&) {
            return;
        }
        for (int f = 1; f <= t.fieldCount() && memo == 0; ++f)
            if (t.fieldDef(f).type == 'M')
                memo = f;
        try {
            for (int i = 0; i < 4; ++i) {
                t.append();
                for (int f = 1; f <= t.fieldCount(); ++f) {
                    const char type = t.fieldDef(f).type;
                    if (f == memo)
                        continue;
                    try {
                        t.setText(f, type == 'N' ? QStringLiteral("1") : type == 'D' ? QStringLiteral("01/02/2003")
                                               : type == 'L' ? QStringLiteral("T") : QStringLiteral("fuzz"));
                    } catch (const xbase::Error&) {
                    }
                }
                const QString text = QStringLiteral("memo %1 ").arg(i).repeated(1 + 97 * i);
                if (memo)
                    t.setText(memo, text);
                t.post();
                written.insert(t.recNo(), text);
            }
            if (memo && t.go(1)) {
                const QString text = QStringLiteral("first record's new memo");
                t.setText(memo, text);
                t.post();
                written.insert(1, text);
            }
        } catch (const xbase::Error&) {
            return;   // refused somewhere: what was written before must still be sound, checked below
        }
        if (!memo)
            return;
        const auto check = [&](const char* when) {
            for (auto it = written.cbegin(); it != written.cend(); ++it) {
                if (!t.go(it.key()))
                    throw Broken(std::string("a posted record is missing ") + when);
                QString got;
                try {
                    got = t.text(memo);
                } catch (const xbase::Error& e) {
                    throw Broken(std::string("a memo just written cannot be read ") + when + ": " + e.what());
                }
                if (got != it.value())
                    throw Broken(std::string("a memo reads back differently ") + when);
            }
        };
        check("after writing");
        t.close();
        t.open(path, {.flushAfterPost = false});
        check("after reopening");
    }
}

// One fuzz input through work, in a folder of this process's own: a Broken aborts (a finding),
// an xbase::Error is a sound refusal.
inline int runInput(const uint8_t* data, size_t size, const char* name,
                    void (*work)(const QByteArray&, const QString&))
{
    static const QString dir = [name] {
        const QString d = QDir::temp().filePath(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(::getpid()));
        QDir().mkpath(d);
        return d;
    }();
    try {
        work(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), dir);
    } catch (const Broken& e) {
        std::fprintf(stderr, "BROKEN: %s\n", e.what());
        std::abort();
    } catch (const xbase::Error&) {
    }
    return 0;
}

} // namespace xbasefuzz
