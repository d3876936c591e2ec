#pragma once

#include "mail/mailmessage.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

// A message as an e-mail file (.eml) that any mail program opens as a draft ready to
// send: for a computer with no mail program set up, or a mail program that failed.

// The file's bytes: headers (From, To, Cc, Bcc, Subject, Date, X-Unsent: 1, MIME), a
// UTF-8 text part with the body and one base64 part per attachment under its display
// name; lines end in CR LF. contents holds each attachment's bytes, by position.
QByteArray buildEml(const MailMessage& message, const QList<QByteArray>& contents, const QDateTime& date,
                    const QByteArray& boundary);

// Reads the attachments, builds the file in a new folder under mailFolder and copies it
// to path with the verified copy. false with a text naming the file on failure.
bool saveEml(const MailMessage& message, const QString& path, const QString& mailFolder, QString* error = nullptr);
