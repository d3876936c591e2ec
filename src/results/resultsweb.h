#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDmod;

// The trial's results as one web page the club can post: club, dates and judges, then per
// class and level group in running order every dog's place, Q/NQ, time, faults or points,
// armband, call name, breed and handler; scratched (deleted) rows left out. A CSV of the same
// rows goes beside it.
namespace results {

struct WebRow
{
    QString level, height, place, qnq, time, score, armband, callName, breed, handler;
    int placingRun = 0;   // rows placed against each other (level, category, class height) share it
};

struct WebClass
{
    QString day;       // "1" .. "4"
    QDate date;
    QString title;     // as the class list shows it
    QString judge;
    QList<WebRow> rows;
};

struct WebResults
{
    int trialNumber = 0;
    QString clubName, clubId;
    QList<QDate> dates;   // of the chosen days
    QStringList judges;
    QList<WebClass> classes;
};

// The days of the open trial with results rows, "1" .. "4". RunOrder and Results must be open.
QStringList daysWithResults(TDmod& dmod);

// The open trial's results of the chosen days (RunOrder and Results open). Within a group:
// per level and class height (catalogue order), placed dogs by place, then the others in armband order.
WebResults gatherWebResults(TDmod& dmod, const QStringList& days);

QString resultsHtml(const WebResults& results);
QString resultsCsv(const WebResults& results);
QStringList csvHeader();

// Writes page and CSV (the same name with .csv), each in one step. Throws AppError.
QString writeResultsWebPage(const WebResults& results, const QString& htmlPath);

} // namespace results
