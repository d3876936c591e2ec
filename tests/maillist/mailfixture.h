/*
 * Test fixture for mailing-list tests with helpers that add Mail records and trial entries,
 * optionally marked deleted, and list the live Mail records for comparison.
 */
#pragma once

#include "data/catalogfixture.h"
#include "platform/system/gendefs.h"

// Trial 12 open with its entries file, and an empty mailing list.
class MailTest : public TrialTest
{
protected:
    // defs comes from folders, which the base fixture set up before this constructor runs.
    MailTest() : defs(folders.gendefs())
    {
        dmod.Trial().open(kTrial, dmod.TzDbf1.path(), QStringLiteral("06/05/2004"));
        dmod.OpenMail();
    }

    // Appends and posts a record, sets the extra fields by name after first and last, marks it
    // deleted only after posting, and returns its record number.
    quint32 person(const QString& first, const QString& last, FieldValues more = {}, bool deleted = false)
    {
        dmod.Mail.append();
        dmod.Mail.setText("first", first);
        dmod.Mail.setText("last", last);
        for (const auto& [field, value] : more)
            dmod.Mail.setText(field, value);
        EXPECT_TRUE(dmod.Mail.post());
        if (deleted)
            dmod.Mail.setDeleted(true);
        return dmod.Mail.recNo();
    }
    quint32 entry(const QString& first, const QString& last, FieldValues more = {}, bool deleted = false)
    {
        dmod.TzDbf1.append();
        dmod.TzDbf1.setText("first", first);
        dmod.TzDbf1.setText("last", last);
        // Entries are tied to the open trial by show_num.
        dmod.TzDbf1.setText("show_num", QString::number(kTrial));
        for (const auto& [field, value] : more)
            dmod.TzDbf1.setText(field, value);
        EXPECT_TRUE(dmod.TzDbf1.post());
        if (deleted)
            dmod.TzDbf1.setDeleted(true);
        return dmod.TzDbf1.recNo();
    }
    // Every live Mail record as "first|last|lastshow|address|email", in NAME order.
    QStringList people() const
    {
        QStringList out;
        xbase::ScanCursor c = dmod.Mail.scan();
        c.setCurrentTag(QStringLiteral("NAME"));
        // Deleted records are left out.
        c.setShowDeleted(false);
        for (c.first(); !c.eof(); c.next())
            out << QStringList{c.trimmed("first"), c.trimmed("last"), c.trimmed("lastshow"), c.trimmed("address"),
                               c.trimmed("email")}
                       .join(QLatin1Char('|'));
        return out;
    }

    GenDefs defs;
};
