#pragma once

#include <QString>

class TMAPIMail;

// After TMAPIMail::Send, so that nothing meant to go out is lost without the user knowing:
// - handed over with attachments: where the copies are (a plain mailto: handler such as a
//   web mail page drops attachments silently), with "Open Folder";
// - no mail program (code 1) or a failure (the error message first): an offer to save
//   the message with its files as an e-mail file (.eml) that any mail program can send.
// emlName is the proposed file name. Everything is shown through Dialogs::current().
void reportSend(const TMAPIMail& mail, const QString& emlName);

// The save dialog for the e-mail file and the saving; true when a file was written.
bool offerEmlFile(const TMAPIMail& mail, const QString& emlName);

inline const QString kNoMailProgram = QStringLiteral("No mail program is set up on this computer.;"
                                                     "Save the message and its files as an e-mail file?");
inline const QString kSaveAsEmlFile = QStringLiteral("Save the message and its files as an e-mail file?");
inline const QString kCheckAttachments = QStringLiteral("Check that the files are attached in your mail program. "
                                                        "Copies are in:;");
